/*
 * Checks PlatformServices::system() against a real environment inside a temporary HOME. Before
 * each test, init makes a new temporary folder, points HOME at it, clears the configuration,
 * documents and extra-port variables, and sets the schedule server variable to an empty value. The
 * tests then read the derived folders, the serial port list and the server base URL. They also
 * start a real App on these services and confirm it lists a schedule placed in HOME's Documents
 * folder.
 */
#include "app/App.h"
#include "mainwindow/EIBIWIndow.h"
#include "mainwindow/ScheduleStatusBar.h"
#include "platform/PlatformServices.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

// The real machine's folders and ports, seen from a temporary HOME.
class PlatformServicesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void foldersFollowHome();
    void extraSerialPortsAreListedAfterTheSystemOnes();
    void downloadedScheduleInHomeDocumentsIsUsed();
    void eibiServerFromTheEnvironment();

private:
    // Replaced in each init. The previous QTemporaryDir is removed along with its folder when the
    // pointer is reset.
    std::unique_ptr<QTemporaryDir> m_home;
};

void PlatformServicesTest::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    qputenv("HOME", m_home->path().toLocal8Bit());
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DOCUMENTS_DIR");
    qunsetenv("ORBELLE_EXTRA_SERIAL_PORTS");
    // No application made here may reach EiBi's server; an empty value names none.
    qputenv("ORBELLE_EIBI_URL", "");
}

void PlatformServicesTest::foldersFollowHome()
{
    const PlatformServices services = PlatformServices::system();
    QCOMPARE(services.folders.documents, m_home->filePath("Documents"));
    QCOMPARE(services.folders.preferences, m_home->filePath(".config"));
    QCOMPARE(QDir(services.folders.application), QDir(QStringLiteral(ORBELLE_BIN_DIR)));
    QCOMPARE(QDir(services.folders.resources), QDir(QStringLiteral(ORBELLE_RESOURCE_DIR)));

    qputenv("XDG_CONFIG_HOME", m_home->filePath("elsewhere").toLocal8Bit());
    // XDG_CONFIG_HOME, once set, replaces HOME/.config as the preferences folder.
    QCOMPARE(PlatformServices::system().folders.preferences, m_home->filePath("elsewhere"));
}

void PlatformServicesTest::extraSerialPortsAreListedAfterTheSystemOnes()
{
    const QStringList system = PlatformServices::system().serialPortNames();
    qputenv("ORBELLE_EXTRA_SERIAL_PORTS", "/tmp/radio-a:/tmp/radio-b");
    const QStringList expected = system + QStringList{"/tmp/radio-a", "/tmp/radio-b"};
    // The extra ports come from a colon-separated list, in the order given, after whatever the
    // system reports.
    QCOMPARE(PlatformServices::system().serialPortNames(), expected);
}

void PlatformServicesTest::downloadedScheduleInHomeDocumentsIsUsed()
{
    QVERIFY(QDir(m_home->path()).mkpath("Documents"));
    QFile file(m_home->filePath("Documents/sked.csv.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("kHz;Time\n9420;0000-2400;;GRC;Downloaded;G;Eu\n");
    file.close();

    PlatformServices services = PlatformServices::system();
    QStringList messages;
    services.showMessage = [&messages](const QString& text) { messages.append(text); };
    App app(services);
    app.Event_Open();
    // No message may be shown: finding and reading the schedule in Documents is not treated as an
    // error.
    QVERIFY(messages.isEmpty());
    const QLabel* status = app.openMainWindow()->scheduleStatusBar()->label();
    QVERIFY(status->text().startsWith("sked.csv.txt from Documents, file date "));
    QCOMPARE(status->toolTip(), m_home->filePath("Documents/sked.csv.txt"));
    QCOMPARE(app.openMainWindow()->ListCount(), 1);
    QCOMPARE(app.openMainWindow()->Cell(0, 0), QStringLiteral("Downloaded"));
}

void PlatformServicesTest::eibiServerFromTheEnvironment()
{
    // An empty value gives an empty base URL, not the default.
    QCOMPARE(PlatformServices::system().eibiBaseUrl, QString());
    qputenv("ORBELLE_EIBI_URL", "http://127.0.0.1:8000/dx/");
    QCOMPARE(PlatformServices::system().eibiBaseUrl, QStringLiteral("http://127.0.0.1:8000/dx/"));
    qunsetenv("ORBELLE_EIBI_URL");
    // Only an unset variable falls back to the built-in address.
    QCOMPARE(PlatformServices::system().eibiBaseUrl, QStringLiteral("http://www.eibispace.de/dx/"));
    // Puts back the empty value init set, so nothing made after this point can reach the server.
    qputenv("ORBELLE_EIBI_URL", "");
}

QTEST_MAIN(PlatformServicesTest)
#include "tst_platform_services.moc"
