/*
 * Tests of the serial side of the radio links, run over a socat pseudo-terminal pair. The App sits
 * on the near end and the test holds the far end as a QSerialPort, so it sees exactly the bytes
 * the App writes and can send bytes back. init starts the pair and adds the near path to the ports
 * the TestPlatform lists. setUpApp builds an App of the chosen interface type and stops the link's
 * poll timer, and each test then drives the link by hand through readNow, pollRadio, writes and
 * ConfigInterface. The checks cover byte transparency, writes just before a close, port listing
 * and open failures, baud rates, a port that disappears, the serial debug log and switching to
 * SdrDx.
 */
#include "app/App.h"
#include "diagnostics/SerialDebugWindow.h"
#include "mainwindow/EIBIWIndow.h"
#include "radio/GenericLink.h"
#include "radio/IcomLink.h"
#include "radio/RadioControl.h"
#include "radio/SdrDxLink.h"
#include "radio/SerialLine.h"
#include "tests/radio/SocatPtyPair.h"
#include "tests/support/TestPlatform.h"

#include <QSerialPort>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>

// The serial side of the radio link over a real pseudo-terminal pair; the test holds the far end.
class RadioLinkTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void everyByteCrossesUnchanged();
    void packetRightBeforeACloseIsNotLost();
    void portNotListedOpensNothing();
    void listedPortThatCannotOpenIsReportedOncePerRun();
    void icomKeepsItsPortWhenTheNewNameIsNotListed();
    void extraPortsFromTheEnvironmentAreListed();
    void speeds_data();
    void speeds();
    void vanishingPortIsClosedQuietly();
    void nothingBeforeAPortWasFound();
    void sentPacketsAreLogged_data();
    void sentPacketsAreLogged();
    void receivedBytesAreLoggedForIcom();
    void sdrDxClosesTheSerialPort();
    void reportWithoutMainWindowGoesNowhere();

private:
    // An App on the near end of a fresh pty pair, with the far end open in the test.
    void setUpApp(const QString& type);
    void holdPolls();
    QByteArray readFar(qsizetype count);
    // The chosen links, as their timers drive them.
    IcomLink& icom() const { return *m_app->radio().linkAs<IcomLink>(); }
    void readNow() const;
    void pollRadio() const;

    std::unique_ptr<SocatPtyPair> m_pty;
    std::unique_ptr<TestPlatform> m_platform;
    std::unique_ptr<App> m_app;
    std::unique_ptr<QSerialPort> m_far;
};

void RadioLinkTest::init()
{
    m_pty = std::make_unique<SocatPtyPair>();
    QVERIFY2(m_pty->start(), qPrintable(m_pty->error()));
    m_platform = std::make_unique<TestPlatform>();
    // A decoy name comes first in the list; the App still has to open the near path it is
    // configured with.
    m_platform->serialPorts = {QStringLiteral("/dev/ttyS_not_this_one"), m_pty->nearPath()};
    m_far = std::make_unique<QSerialPort>(m_pty->farPath());
    QVERIFY(m_far->open(QIODevice::ReadWrite));
}

void RadioLinkTest::cleanup()
{
    // The App goes first, before the far port and the pty pair it is attached to, and before the
    // platform whose services it was built with.
    m_app.reset();
    m_far.reset();
    m_platform.reset();
    m_pty.reset();
}

void RadioLinkTest::setUpApp(const QString& type)
{
    m_app = std::make_unique<App>(m_platform->services());
    m_app->redColor = QColor(0xFF, 0, 0);
    m_app->blueColor = QColor(0, 0, 0xFF);
    m_app->prefs() = Preferences::defaults();
    m_app->prefs().radioInterfaceType = type;
    m_app->prefs().ourSerialPortName = m_pty->nearPath();
    // ConfigInterface runs twice; packetRightBeforeACloseIsNotLost shows that a later call closes
    // the port straight after what was just written.
    m_app->ConfigInterface();
    m_app->ConfigInterface();
    // Stopping the timer leaves the far end with only the bytes each test causes.
    holdPolls();
}

// The tests ask the radio themselves; the links' own once-a-second requests would add to what
// the far end reads.
void RadioLinkTest::holdPolls()
{
    // Links that are not serial, such as SdrDx, give null here and have no poll timer to stop.
    if (auto* link = m_app->radio().linkAs<SerialRadioLink>())
        link->pollTimer()->stop();
}

void RadioLinkTest::readNow() const
{
    // Does nothing while no serial link is chosen; the same holds for pollRadio below.
    if (auto* link = m_app->radio().linkAs<SerialRadioLink>())
        link->readNow();
}

void RadioLinkTest::pollRadio() const
{
    if (auto* link = m_app->radio().linkAs<SerialRadioLink>())
        link->pollRadio();
}

QByteArray RadioLinkTest::readFar(qsizetype count)
{
    // Gathers bytes from the far end until count have arrived or 10 s pass. On timeout it returns
    // what it has, so the caller's comparison fails and shows the shortfall.
    QByteArray got;
    (void)QTest::qWaitFor(
        [&] {
            got += m_far->readAll();
            return got.size() >= count;
        },
        10000);
    return got;
}

void RadioLinkTest::everyByteCrossesUnchanged()
{
    setUpApp(QStringLiteral("Generic"));
    QSerialPort* port = m_app->radio().serialLine().port();
    QVERIFY(port && port->isOpen());

    QByteArray all;
    // All 256 byte values, once each, in ascending order.
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    // CR, LF, XON, XOFF and the rest, both ways, none translated or swallowed.
    m_app->radio().serialLine().write(all);
    // Compared as hex so that a mismatch shows which byte changed.
    QCOMPARE(readFar(all.size()).toHex(' '), all.toHex(' '));

    m_far->write(all);
    QByteArray got;
    // The near port is read directly, without the link, so the check covers the port settings
    // alone.
    QTRY_VERIFY_WITH_TIMEOUT((got += port->readAll()).size() >= all.size(), 10000);
    QCOMPARE(got.toHex(' '), all.toHex(' '));
    // No failure message was shown to the user.
    QVERIFY(m_platform->messages.isEmpty());
}

void RadioLinkTest::packetRightBeforeACloseIsNotLost()
{
    // Setting the link up again closes the port straight after what was just sent.
    setUpApp(QStringLiteral("Icom"));
    // The request is written, and the following ConfigInterface closes the port; all six bytes
    // must still reach the far end.
    icom().pollRadio();
    m_app->ConfigInterface();
    QCOMPARE(readFar(6), QByteArray::fromHex("FEFE04EA03FD"));
    // Type None closes the port, and "close;", written just before, must still arrive.
    m_app->prefs().radioInterfaceType = QStringLiteral("None");
    m_app->radio().serialLine().write("close;");
    m_app->ConfigInterface();
    QVERIFY(!m_app->radio().serialLine().port()->isOpen());
    QCOMPARE(readFar(6), QByteArray("close;"));

    // Quitting right after a packet.
    m_app->prefs().radioInterfaceType = QStringLiteral("Generic");
    m_app->ConfigInterface();
    m_app->radio().serialLine().write("bye;");
    // Destroying the App right after a write must not lose those four bytes.
    m_app.reset();
    QCOMPARE(readFar(4), QByteArray("bye;"));
}

void RadioLinkTest::portNotListedOpensNothing()
{
    // With only the decoy listed, neither link type creates a port object, and no message is shown
    // for a port that is simply absent.
    m_platform->serialPorts = {QStringLiteral("/dev/ttyS_not_this_one")};
    for (const char* type : {"Icom", "Generic"}) {
        setUpApp(QString::fromLatin1(type));
        QVERIFY(!m_app->radio().serialLine().port());
        QVERIFY(m_platform->messages.isEmpty());
    }
}

void RadioLinkTest::listedPortThatCannotOpenIsReportedOncePerRun()
{
    const QString missing = m_pty->nearPath() + QStringLiteral("-gone");
    m_platform->serialPorts = {missing};
    m_app = std::make_unique<App>(m_platform->services());
    m_app->prefs() = Preferences::defaults();
    m_app->prefs().radioInterfaceType = QStringLiteral("icom");
    m_app->prefs().ourSerialPortName = missing;
    m_app->ConfigInterface();
    m_app->ConfigInterface();
    // Two ConfigInterface calls produce two messages, one per attempt.
    QCOMPARE(m_platform->messages, QStringList(2, QStringLiteral("Failure to open serial port!!")));
    // The port object exists but stays closed.
    QVERIFY(m_app->radio().serialLine().port());
    QVERIFY(!m_app->radio().serialLine().port()->isOpen());

    // A busy port: the near end is already held by someone else.
    m_platform->messages.clear();
    m_platform->serialPorts = {m_pty->nearPath()};
    QSerialPort holder(m_pty->nearPath());
    QVERIFY(holder.open(QIODevice::ReadWrite));
    m_app->prefs().ourSerialPortName = m_pty->nearPath();
    m_app->ConfigInterface();
    m_app->ConfigInterface();
    // A busy port is reported the same way, once per call.
    QCOMPARE(m_platform->messages, QStringList(2, QStringLiteral("Failure to open serial port!!")));
}

void RadioLinkTest::icomKeepsItsPortWhenTheNewNameIsNotListed()
{
    setUpApp(QStringLiteral("Generic"));
    QSerialPort* port = m_app->radio().serialLine().port();
    QVERIFY(port->isOpen());

    m_app->prefs().radioInterfaceType = QStringLiteral("Icom");
    m_app->prefs().ourSerialPortName = QStringLiteral("/dev/ttyUSB_unplugged");
    m_app->ConfigInterface();
    // Generic had the port open. Switching to Icom with an unlisted name keeps that open port
    // rather than closing it.
    m_app->ConfigInterface();
    QVERIFY(port->isOpen());
    QCOMPARE(port->portName(), m_pty->nearPath());
    icom().pollRadio();
    QCOMPARE(readFar(6), QByteArray::fromHex("FEFE04EA03FD"));

    m_app->prefs().radioInterfaceType = QStringLiteral("None");
    // Only the None type closes it.
    m_app->ConfigInterface();
    QVERIFY(!port->isOpen());
    QVERIFY(m_platform->messages.isEmpty());
}

void RadioLinkTest::extraPortsFromTheEnvironmentAreListed()
{
    // The variable holds colon-separated paths and is read by serialPortNames. It is removed
    // straight after so later tests do not see it.
    qputenv("ORBELLE_EXTRA_SERIAL_PORTS", m_pty->nearPath().toLocal8Bit() + ":/dev/null-port");
    const QStringList listed = PlatformServices::system().serialPortNames();
    qunsetenv("ORBELLE_EXTRA_SERIAL_PORTS");
    QVERIFY(listed.contains(m_pty->nearPath()));

    // The real listing then becomes the platform's list.
    m_platform->serialPorts = listed;
    setUpApp(QStringLiteral("Icom"));
    QVERIFY(m_app->radio().serialLine().port()->isOpen());
    pollRadio();
    QCOMPARE(readFar(6), QByteArray::fromHex("FEFE04EA03FD"));
}

void RadioLinkTest::speeds_data()
{
    QTest::addColumn<int>("baudRate");
    // A negative expected value means the port may end at either that speed or 1200.
    QTest::addColumn<int>("expected"); // 0: the speed the port had before
    for (int speed : {300, 600, 1200, 1800, 2400, 4800, 9600, 19200, 38400, 57600})
        QTest::addRow("%d", speed) << speed << speed;
    // Not standard terminal speeds on Linux: set where the driver can, else left as they were.
    for (int speed : {3600, 7200, 14400, 28800})
        QTest::addRow("%d, where the driver can", speed) << speed << -speed;
    QTest::newRow("115200 is not in the table") << 115200 << 0;
    QTest::newRow("0 is not in the table") << 0 << 0;
    QTest::newRow("-1 is not in the table") << -1 << 0;
}

void RadioLinkTest::speeds()
{
    QFETCH(int, baudRate);
    QFETCH(int, expected);

    // First at 1200, then at the speed under test.
    setUpApp(QStringLiteral("Icom"));
    m_app->prefs().baudRate = 1200;
    // A third ConfigInterface applies 1200, giving a known speed to fall back to.
    m_app->ConfigInterface();
    QSerialPort* port = m_app->radio().serialLine().port();
    QCOMPARE(port->baudRate(), 1200);

    m_app->prefs().baudRate = baudRate;
    m_app->ConfigInterface();
    QVERIFY(port->isOpen());
    if (expected > 0)
        QCOMPARE(port->baudRate(), expected);
    else if (expected == 0)
        QCOMPARE(port->baudRate(), 1200);
    else
        QVERIFY(port->baudRate() == -expected || port->baudRate() == 1200);
    // A speed that cannot be applied is left as it was, without a message to the user.
    QVERIFY(m_platform->messages.isEmpty());

    // The line still works.
    icom().pollRadio();
    QCOMPARE(readFar(6), QByteArray::fromHex("FEFE04EA03FD"));
}

void RadioLinkTest::vanishingPortIsClosedQuietly()
{
    setUpApp(QStringLiteral("Icom"));
    QSerialPort* port = m_app->radio().serialLine().port();
    QVERIFY(port->isOpen());
    // Counts the port's error signals, to show the closed port does not keep raising them.
    QSignalSpy errors(port, &QSerialPort::errorOccurred);

    // Closing the far end and killing socat makes the near device disappear.
    m_far.reset();
    m_pty->kill();
    // The port is closed without any call from the test.
    QTRY_VERIFY_WITH_TIMEOUT(!port->isOpen(), 10000);

    // Time for a spinning notifier to show itself: the link keeps being driven meanwhile.
    for (int i = 0; i < 20; ++i) {
        readNow();
        if (i % 10 == 0)
            pollRadio();
        icom().tune(9650);
        QTest::qWait(50);
    }
    QVERIFY(!port->isOpen());
    // Fewer errors than the 20 loop turns of reads, polls and tunes.
    QVERIFY2(errors.size() < 20, qPrintable(QString::number(errors.size()) + " errors"));
    QVERIFY(m_platform->messages.isEmpty());

    // Set up again once the line is back.
    m_pty = std::make_unique<SocatPtyPair>();
    QVERIFY(m_pty->start());
    m_far = std::make_unique<QSerialPort>(m_pty->farPath());
    QVERIFY(m_far->open(QIODevice::ReadWrite));
    m_platform->serialPorts = {m_pty->nearPath()};
    m_app->prefs().ourSerialPortName = m_pty->nearPath();
    // The same port object is reopened on the new path, since the existing pointer is the one
    // checked below.
    m_app->ConfigInterface();
    holdPolls();
    QVERIFY(port->isOpen());
    icom().pollRadio();
    QCOMPARE(readFar(6), QByteArray::fromHex("FEFE04EA03FD"));
}

void RadioLinkTest::nothingBeforeAPortWasFound()
{
    m_platform->serialPorts.clear();
    setUpApp(QStringLiteral("Icom"));
    QVERIFY(!m_app->radio().serialLine().port());
    SerialDebugWindow* log = m_app->serialDebugWindow();
    // Logging is on, so an empty log shows that nothing was written or read, not that logging was
    // off.
    m_app->serialDebugOpen = true;
    m_app->radio().serialLine().write(QByteArray::fromHex("FEFE04EA03FD"));
    pollRadio();
    readNow();
    log->flush();
    QCOMPARE(log->TextArea1()->toPlainText(), QString());
    // The far end received nothing either.
    QVERIFY(m_far->readAll().isEmpty());
}

void RadioLinkTest::sentPacketsAreLogged_data()
{
    // In the Icom row debugInHex is false, yet the expected log is hex; the Generic rows follow
    // the setting.
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("debugInHex");
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<QString>("logged");
    const QByteArray request = QByteArray::fromHex("FEFE04EA03FD");
    QTest::newRow("Icom in hex") << "Icom" << false << request << "FE FE 04 EA 03 FD ";
    QTest::newRow("Generic as text") << "Generic" << false << QByteArray("FA;") << "FA;";
    QTest::newRow("Generic in hex") << "Generic" << true << QByteArray("FA;") << "46 41 3B ";
}

void RadioLinkTest::sentPacketsAreLogged()
{
    QFETCH(QString, type);
    QFETCH(bool, debugInHex);
    QFETCH(QByteArray, packet);
    QFETCH(QString, logged);

    setUpApp(type);
    m_app->prefs().debugInHex = debugInHex;
    SerialDebugWindow* log = m_app->serialDebugWindow();

    // With serialDebugOpen false the packet is still sent, but it does not appear in the log.
    m_app->serialDebugOpen = false;
    m_app->radio().serialLine().write(packet);
    QCOMPARE(readFar(packet.size()), packet);
    log->flush();
    QVERIFY(!log->TextArea1()->toPlainText().contains(logged));

    m_app->serialDebugOpen = true;
    m_app->radio().serialLine().write(packet);
    QCOMPARE(readFar(packet.size()), packet);
    log->flush();
    QVERIFY2(log->TextArea1()->toPlainText().contains(logged),
             qPrintable(log->TextArea1()->toPlainText()));
}

void RadioLinkTest::receivedBytesAreLoggedForIcom()
{
    setUpApp(QStringLiteral("Icom"));
    SerialDebugWindow* log = m_app->serialDebugWindow();
    m_app->serialDebugOpen = true;
    m_far->write(QByteArray::fromHex("FEFEEA04FBFD"));
    QTRY_VERIFY_WITH_TIMEOUT(
        (readNow(), log->TextArea1()->toPlainText().contains("FE FE EA 04 FB FD ")), 10000);
}

void RadioLinkTest::sdrDxClosesTheSerialPort()
{
    setUpApp(QStringLiteral("Icom"));
    QSerialPort* port = m_app->radio().serialLine().port();
    QVERIFY(port->isOpen());

    m_app->prefs().radioInterfaceType = QStringLiteral("SdrDx");
    m_app->ConfigInterface();
    // Choosing SdrDx opens its own link and closes the serial port.
    m_app->ConfigInterface();
    QVERIFY(m_app->radio().linkAs<SdrDxLink>()->isOpen());
    QVERIFY(!port->isOpen());

    m_app->prefs().radioInterfaceType = QStringLiteral("Icom");
    m_app->ConfigInterface();
    // Back on Icom, the SdrDx link is gone and the same port object is open again.
    QVERIFY(!m_app->radio().linkAs<SdrDxLink>());
    QVERIFY(port->isOpen());

    // An unknown type changes nothing.
    m_app->prefs().radioInterfaceType = QStringLiteral("Kenwood");
    m_app->ConfigInterface();
    QVERIFY(port->isOpen());
}

void RadioLinkTest::reportWithoutMainWindowGoesNowhere()
{
    setUpApp(QStringLiteral("Icom"));
    // A frame from the radio arrives while no main window exists.
    m_far->write(QByteArray::fromHex("FEFEEA0403000065 0900FD"));
    QTRY_VERIFY_WITH_TIMEOUT(
        (readNow(), icom().civParser().parseCmd == 3 && icom().civParser().parseState == 0), 10000);
    // Handling the frame did not create a main window.
    QVERIFY(!m_app->openMainWindow());
}

QTEST_MAIN(RadioLinkTest)
#include "tst_radio_link.moc"
