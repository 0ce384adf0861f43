/*
 * Tests how App reads its preferences at start, writes them on quit and after each change, and
 * copes with odd files and failed writes. Each test builds a fresh TestPlatform sandbox,
 * constructs App on its services and calls ReadPrefs first. It then checks app.prefs(), the menu
 * check mark, the bytes at prefsPath or the platform's log. A LocalHttpServer stands in for the
 * network where a change depends on a download. The UTC offset is always expected from the system
 * clock, whatever the file holds.
 */
#include "GoldenPrefs.h"
#include "LocalHttpServer.h"
#include "app/App.h"
#include "app/MainMenuBar.h"
#include "mainwindow/EIBIWIndow.h"
#include "settings/ConfigWindow.h"
#include "settings/PrefsFile.h"
#include "tests/support/TestPlatform.h"
#include "update/ScheduleUpdateCheck.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <ctime>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Yields an empty array when the file cannot be opened, so a missing file compares as empty
// instead of stopping the test.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when every byte was written; callers wrap it in QVERIFY so a setup failure shows at
// once.
bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// offsetFromUtc is in seconds and integer division truncates toward zero: 19800 s (UTC+5:30) gives
// 5, and -12600 s (UTC-3:30) gives -3.
int clockOffsetHours()
{
    return QDateTime::currentDateTime().offsetFromUtc() / 3600;
}

// Resolved from the platform at call time, so tests that change folders.preferences before calling
// it get the path inside the changed folder.
QString prefsPath(const TestPlatform& platform)
{
    return QDir(platform.folders.preferences).filePath(QStringLiteral("Orbelle Prefs"));
}

// The menu item that mirrors autoCheckForNewSked; tests compare its check state with the setting
// read from the file.
bool checkMark(App& app)
{
    return app.menus().item(QStringLiteral("NewSkedCheckItem"))->isChecked();
}

// A one-row schedule, served by the local server and also written as the file that Open Schedule
// picks.
const QByteArray schedule = "kHz;Time\n6005;0000-2400;;D;Always D;G;Eu\n";

// Anchored at the start of the line, so only log lines that begin with this text count as a
// reported write failure.
const QRegularExpression writeFailure(QStringLiteral("^Could not write the preferences file "));

bool loggedWriteFailure(const TestPlatform& platform)
{
    // Searches everything the platform logged since it was created, so one earlier failure is
    // enough to match.
    return std::any_of(platform.logLines.begin(), platform.logLines.end(),
                       [](const QString& line) { return writeFailure.match(line).hasMatch(); });
}

// Files larger than the limit cannot be written while it holds: a full disk, for the test.
class FileSizeLimit
{
public:
    // SIGXFSZ is ignored so that exceeding the limit makes the write fail with an error instead of
    // ending the test process. Only the soft limit changes; the saved pair is put back by the
    // destructor when the scope ends.
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }

private:
    rlimit m_saved{};
};

} // namespace

class PrefsAppTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A fresh platform has no file, so every setting should be its default, and the check mark is
    // expected off.
    void firstStartWithoutAFileUsesTheDefaults()
    {
        TestPlatform platform;
        App app(platform.services());
        app.ReadPrefs();
        Preferences expected = Preferences::defaults();
        expected.UTCoffset = clockOffsetHours();
        QVERIFY(app.prefs() == expected);
        QVERIFY(!checkMark(app));
    }

    // Half-hour zones: the offset in whole hours, the fraction dropped toward zero.
    void utcOffsetComesFromTheClock_data()
    {
        // POSIX TZ strings give the offset west of UTC, so the sign is inverted: XST-5:30 is five
        // and a half hours ahead of UTC.
        QTest::addColumn<QByteArray>("tz");
        QTest::addColumn<int>("hours");
        QTest::newRow("UTC+5:30") << QByteArray("XST-5:30") << 5;
        QTest::newRow("UTC-3:30") << QByteArray("XST+3:30") << -3;
        QTest::newRow("UTC-8") << QByteArray("XST+8") << -8;
    }
    void utcOffsetComesFromTheClock()
    {
        QFETCH(QByteArray, tz);
        QFETCH(int, hours);
        // The previous TZ is kept so it can be restored; tzset makes the C library re-read the
        // variable.
        const QByteArray saved = qgetenv("TZ");
        qputenv("TZ", tz);
        tzset();
        TestPlatform platform;
        // A file is present so the test shows its stored offset loses to the clock.
        QVERIFY(writeAll(prefsPath(platform), PrefsFile::encode(goldenPrefs()))); // holds -5
        App app(platform.services());
        app.ReadPrefs();
        // TZ is restored before the comparison because a failing QCOMPARE returns from the
        // function and would otherwise leave the zone changed for later tests.
        if (saved.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", saved);
        tzset();
        QCOMPARE(app.prefs().UTCoffset, hours);
    }

    void writesTheLayoutAndReadsItBack()
    {
        TestPlatform platform;
        {
            App app(platform.services());
            app.prefs() = goldenPrefs();
            app.WritePrefs();
        }
        // Hex with spaces makes a mismatch print readable bytes.
        QCOMPARE(readAll(prefsPath(platform)).toHex(' '),
                 readAll(QStringLiteral(ORBELLE_TEST_DATA "/prefs-golden.bin")).toHex(' '));

        App app(platform.services());
        app.ReadPrefs();
        Preferences expected = goldenPrefs();
        expected.UTCoffset = clockOffsetHours(); // the stored -5 is never used
        QVERIFY(app.prefs() == expected);
        QVERIFY(checkMark(app));
    }

    void quitWritesTheFile()
    {
        TestPlatform platform;
        App app(platform.services());
        app.ReadPrefs();
        app.prefs().currentVersion = 42;
        // Event_Close is the quit path; decoding the file afterwards shows the value set in memory
        // was written.
        app.Event_Close();
        QCOMPARE(PrefsFile::decode(readAll(prefsPath(platform))).currentVersion, 42);
    }

    // A setting changed outside a window that is still open is on disk at once, so that a hard
    // stop loses nothing; so are the settings of Configuration once OK is pressed.
    void changesAreWrittenAtOnce_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("View > Use Days and Dates") << "days and dates";
        QTest::newRow("View > Set Mode When Tuning") << "set mode";
        QTest::newRow("File > Download New Seasons Automatically") << "automatic seasons";
        QTest::newRow("New Sked Check") << "new sked check";
        QTest::newRow("update version downloaded") << "update version";
        QTest::newRow("season downloaded") << "season download";
        QTest::newRow("File > Open Schedule drops the download record") << "open schedule";
        QTest::newRow("Configuration OK") << "configuration";
    }
    void changesAreWrittenAtOnce()
    {
        QFETCH(QString, change);
        LocalHttpServer server;
        QVERIFY(server.listen());
        // Three answers cover the version check, the latest schedule and the B26 season file; each
        // row uses at most one of them.
        server.setAnswer(QStringLiteral("/iphone/sked_ver.txt"), {200, "EiBi\n7\n"});
        server.setAnswer(QStringLiteral("/iphone/sked.csv"), {200, schedule});
        server.setAnswer(QStringLiteral("/dx/sked-b26.csv"), {200, schedule});
        TestPlatform platform;
        platform.now = QDateTime(QDate(2026, 12, 13), QTime(12, 0), Qt::UTC); // B26
        // The base URLs are pointed at the local server only for the rows that need a download.
        if (change == QLatin1String("update version"))
            platform.updateBaseUrl = server.baseUrl();
        if (change == QLatin1String("season download"))
            platform.eibiBaseUrl = server.baseUrl() + QStringLiteral("/dx/");
        const QString chosen = platform.folders.application + QStringLiteral("/chosen.csv");
        QVERIFY(writeAll(chosen, schedule));
        platform.chosenScheduleFile = chosen;
        App app(platform.services());
        app.ReadPrefs();
        Preferences& prefs = app.prefs();
        if (change == QLatin1String("open schedule"))
            prefs.downloadedSeason = QStringLiteral("B26");
        // No file exists after ReadPrefs alone, so any file found later comes from the change
        // under test.
        QVERIFY(!QFile::exists(prefsPath(platform)));

        if (change == QLatin1String("days and dates")) {
            app.menus().item(QStringLiteral("UseDaysAndDatesItem"))->trigger();
            // Triggering the item flips the setting, so from its starting value it must now be
            // false.
            QVERIFY(!prefs.useDaysAndDates);
        } else if (change == QLatin1String("set mode")) {
            app.menus().item(QStringLiteral("SetModeWhenTuningItem"))->trigger();
            QVERIFY(!prefs.setModeWhenTuning);
        } else if (change == QLatin1String("automatic seasons")) {
            app.menus().item(QStringLiteral("AutoDownloadSeasonsItem"))->trigger();
            QVERIFY(!prefs.autoDownloadSeasons);
        } else if (change == QLatin1String("new sked check")) {
            app.mainWindow()->_NewSkedCheckItem_Action();
            QVERIFY(prefs.autoCheckForNewSked);
        } else if (change == QLatin1String("update version")) {
            app.updateCheck().CheckForNewVersion();
            // The version is set from the asynchronous answer "7", so QTRY_COMPARE waits for the
            // event loop to deliver it.
            QTRY_COMPARE(prefs.currentVersion, 7);
        } else if (change == QLatin1String("season download")) {
            app.checkSeason();
            QTRY_COMPARE(prefs.downloadedSeason, QStringLiteral("B26"));
        } else if (change == QLatin1String("open schedule")) {
            app._OpenScheduleItem_Action();
            QCOMPARE(prefs.downloadedSeason, QString());
        } else {
            app._ConfigurationItem_Action();
            app.openConfigWindow()->TextFieldMaxFreq()->setText(QStringLiteral("30000"));
            QVERIFY(!QFile::exists(prefsPath(platform))); // not while it is being edited
            // Only the click commits the edit: maxFreq becomes 30000 and the file follows.
            app.openConfigWindow()->PushButton1()->click();
            QCOMPARE(prefs.maxFreq, 30000);
        }
        // Writes may follow asynchronous work, so the whole decoded file is polled until it equals
        // the settings in memory.
        QTRY_VERIFY(PrefsFile::decode(readAll(prefsPath(platform))) == prefs);
    }

    void checkMarkFollowsTheFile_data()
    {
        QTest::addColumn<bool>("autoCheck");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void checkMarkFollowsTheFile()
    {
        QFETCH(bool, autoCheck);
        TestPlatform platform;
        Preferences stored = goldenPrefs();
        // Only the stored flag varies; both the setting and the menu mark must follow it.
        stored.autoCheckForNewSked = autoCheck;
        QVERIFY(writeAll(prefsPath(platform), PrefsFile::encode(stored)));
        App app(platform.services());
        app.ReadPrefs();
        QCOMPARE(app.prefs().autoCheckForNewSked, autoCheck);
        QCOMPARE(checkMark(app), autoCheck);
    }

    void shortFileKeepsWhatItHolds()
    {
        TestPlatform platform;
        // Header and the two ports only, and half of the UTC offset.
        QVERIFY(writeAll(prefsPath(platform), PrefsFile::encode(goldenPrefs()).left(42)));
        App app(platform.services());
        app.ReadPrefs();
        Preferences expected = Preferences::defaults();
        expected.prefSdrDxUdpTxPort = 50001;
        expected.prefSdrDxUdpRxPort = 50002;
        expected.UTCoffset = clockOffsetHours();
        QVERIFY(app.prefs() == expected);
    }

    void unreadableFileGivesTheDefaults()
    {
        TestPlatform platform;
        // A folder sits where the file belongs, so reading falls back to the defaults and writing
        // must fail and be logged while the folder stays.
        QVERIFY(QDir(platform.folders.preferences).mkdir(QStringLiteral("Orbelle Prefs")));
        App app(platform.services());
        app.ReadPrefs();
        QCOMPARE(app.prefs().baudRate, 9600);
        QCOMPARE(app.prefs().maxFreq, 90000);
        app.WritePrefs();
        QVERIFY(loggedWriteFailure(platform));
        QVERIFY(QFileInfo(prefsPath(platform)).isDir());
    }

    // Whatever sits where the file belongs, start-up goes on with the defaults and says why.
    void oddFileGivesTheDefaults_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("FIFO") << "fifo"
                              << "it is not a regular file";
        QTest::newRow("link to /dev/zero") << "zero"
                                           << "it is not a regular file";
        QTest::newRow("link to a folder") << "folder"
                                          << "it is a folder";
        QTest::newRow("larger than 1 MiB") << "large"
                                           << "it is larger than 1 MiB";
        QTest::newRow("unreadable") << "unreadable"
                                    << "it cannot be read (Permission denied)";
    }
    void oddFileGivesTheDefaults()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        // A process with effective user id 0 can read the file despite mode 0, so that row cannot
        // fail the read.
        if (kind == QLatin1String("unreadable") && ::geteuid() == 0)
            QSKIP("root reads a file whatever its permissions");
        TestPlatform platform;
        const QString path = prefsPath(platform);
        const QByteArray name = QFile::encodeName(path);
        if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        } else if (kind == QLatin1String("zero")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path + QStringLiteral(".d")));
            QVERIFY(QFile::link(path + QStringLiteral(".d"), path));
        } else if (kind == QLatin1String("large")) {
            QByteArray big = PrefsFile::encode(goldenPrefs());
            // Zeros pad the encoded settings to one byte over 1 MiB, just past the size limit.
            big.resize(1024 * 1024 + 1);
            QVERIFY(writeAll(path, big));
        } else {
            QVERIFY(writeAll(path, PrefsFile::encode(goldenPrefs())));
            // Mode 0 removes every permission from the written file.
            QCOMPARE(::chmod(name.constData(), 0), 0);
        }

        App app(platform.services());
        // QTest fails the test if this warning does not arrive, so it checks the exact reason
        // text; it must be registered before ReadPrefs emits it.
        QTest::ignoreMessage(
            QtWarningMsg,
            qPrintable(
                QStringLiteral("Could not read the preferences file %1: %2").arg(path, reason)));
        app.ReadPrefs();
        Preferences expected = Preferences::defaults();
        expected.UTCoffset = clockOffsetHours();
        QVERIFY(app.prefs() == expected);
        QVERIFY(!checkMark(app));
    }

    void writeCreatesAMissingFolder()
    {
        TestPlatform platform;
        // The appended folders do not exist yet, so WritePrefs has to create them before the file
        // can be written.
        platform.folders.preferences += QStringLiteral("/new/folder");
        App app(platform.services());
        app.ReadPrefs();
        app.WritePrefs();
        QVERIFY(PrefsFile::decode(readAll(prefsPath(platform))) == app.prefs());
    }

    void folderThatCannotBeCreatedIsReported()
    {
        TestPlatform platform;
        const QString blocker = platform.folders.preferences + QStringLiteral("/plain-file");
        QVERIFY(writeAll(blocker, "not a folder"));
        // A regular file sits in the folder chain, so the folder cannot be created; the blocker
        // must keep its content.
        platform.folders.preferences = blocker + QStringLiteral("/prefs");
        App app(platform.services());
        app.ReadPrefs();
        QCOMPARE(app.prefs().civAddress, 4);
        app.WritePrefs();
        QVERIFY(loggedWriteFailure(platform));
        QCOMPARE(readAll(blocker), QByteArray("not a folder"));
    }

    // A write that fails part-way (here: the file size limit, as on a full disk) leaves the old
    // file whole and no half-written file beside it.
    void failedWriteKeepsTheOldFile()
    {
        TestPlatform platform;
        const QByteArray old = PrefsFile::encode(goldenPrefs());
        QVERIFY(writeAll(prefsPath(platform), old));

        App app(platform.services());
        app.ReadPrefs();
        // A 200-character string makes the file longer than the 64-byte limit below, so the write
        // must fail part-way.
        app.prefs().genericOpenCmd = QString(200, u'x');
        {
            FileSizeLimit limit(64);
            app.WritePrefs();
        }
        QVERIFY(loggedWriteFailure(platform));
        QCOMPARE(readAll(prefsPath(platform)), old);
        // Hidden files are listed too, so a leftover temporary file beside the prefs file would
        // fail this.
        QCOMPARE(QDir(platform.folders.preferences).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Orbelle Prefs")});

        app.WritePrefs(); // with room again, the new settings arrive
        QCOMPARE(PrefsFile::decode(readAll(prefsPath(platform))).genericOpenCmd,
                 QString(200, u'x'));
    }
};

// QTEST_MAIN creates the application object that the windows, menus and the QTRY event loop need.
QTEST_MAIN(PrefsAppTest)
#include "tst_prefs_app.moc"
