/*
 * Drives the whole application with the SdrDx UDP interface. When the window tunes, datagrams
 * "freq:<hertz>" go to SdrDx's transmit port, and reports arriving on the receive port move the
 * window's list and frequency label. Each test builds its own App on fresh local ports through
 * SdrDxApp and plays the part of SdrDx with a plain QUdpSocket. Cases cover binding and releasing
 * the receive port, the exact bytes of tuning datagrams, parsing of report fields, and a flood of
 * malformed datagrams that must not block the event loop.
 */
#include "app/App.h"
#include "mainwindow/EIBIWIndow.h"
#include "radio/RadioControl.h"
#include "radio/SdrDxLink.h"
#include "tests/support/TestPlatform.h"
#include "view/ScheduleListModel.h"
#include "view/ScheduleListView.h"

#include <QLabel>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QRandomGenerator>
#include <QUdpSocket>
#include <QtTest>
#include <atomic>
#include <thread>

namespace {

const QHostAddress localhost(QHostAddress::LocalHost);

// A UDP port that nobody uses right now.
quint16 freePort()
{
    // Binding to port 0 lets the system choose a port; the probe closes when it goes out of scope,
    // so the number is only known to have been free; 0 is returned if the bind fails.
    QUdpSocket probe;
    if (!probe.bind(localhost, 0))
        return 0;
    return probe.localPort();
}

// Starts the application with interface type "SdrDx" on the given ports, as a user with that
// preferences file would.
struct SdrDxApp {
    SdrDxApp(quint16 rxPort, quint16 txPort, bool scroll = true)
    {
        Preferences prefs = Preferences::defaults();
        prefs.radioInterfaceType = QStringLiteral("SdrDx");
        prefs.prefSdrDxUdpRxPort = rxPort;
        prefs.prefSdrDxUdpTxPort = txPort;
        prefs.prefsScrollEntriesWhenRadioTuned = scroll;
        // Preferences are stored before the App is built, so the app starts with the SdrDx
        // interface already chosen.
        platform.storePreferences(prefs);
        app = std::make_unique<App>(platform.services());
        app->Event_Open();
        window = app->openMainWindow();
    }

    TestPlatform platform;
    std::unique_ptr<App> app;
    EIBIWIndow* window = nullptr;
};

// The first list row whose Frequency column reads kHz, or -1.
int rowWithFrequency(EIBIWIndow* window, const QString& kHz)
{
    for (int row = 0; row < window->ListCount(); ++row) {
        // Column 1 holds the frequency as displayed and is compared as text, so "77.5" matches
        // only that exact display.
        if (window->Cell(row, 1) == kHz)
            return row;
    }
    return -1;
}

} // namespace

class SdrDxLinkTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opensOnceOnItsReceivePort();
    void doubleClickSendsTuningDatagram_data();
    void doubleClickSendsTuningDatagram();
    void tuningDatagramBytes_data();
    void tuningDatagramBytes();
    void reportsMoveTheList();
    void everyFreqFieldIsHandled();
    void floodLeavesTheWindowResponsive();
};

void SdrDxLinkTest::opensOnceOnItsReceivePort()
{
    const quint16 rx = freePort();
    SdrDxApp s(rx, freePort());
    QVERIFY(s.window);
    SdrDxLink* link = s.app->radio().linkAs<SdrDxLink>();
    QVERIFY(link && link->isOpen());
    QCOMPARE(link->socket()->state(), QAbstractSocket::BoundState);
    QCOMPARE(link->socket()->localPort(), rx);
    const QPointer<QUdpSocket> socket = link->socket();

    s.app->prefs().radioInterfaceType = QStringLiteral("None");
    // Switching to "None" and configuring twice checks that the second call, with no link open,
    // leaves nothing bound.
    s.app->ConfigInterface();
    s.app->ConfigInterface();
    QVERIFY(!s.app->radio().linkAs<SdrDxLink>());
    // The QPointer becomes null if the socket was deleted; either way the socket must no longer be
    // bound.
    QVERIFY(!socket || socket->state() == QAbstractSocket::UnconnectedState);
    // The receive port is free again.
    QUdpSocket again;
    QVERIFY(again.bind(QHostAddress::Any, rx));
}

void SdrDxLinkTest::doubleClickSendsTuningDatagram_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<int>("lastSetFreq");
    // The datagram is "freq:" followed by the frequency in hertz and a trailing NUL: 12 characters
    // plus the NUL for 9420 kHz.
    QTest::newRow("9420") << "9420" << QByteArray("freq:9420000\0", 13) << 9420;
    // The built-in season lists DCF77 on 77.5 kHz: it is tuned exactly.
    QTest::newRow("77.5") << "77.5" << QByteArray("freq:77500\0", 11) << 77;
}

void SdrDxLinkTest::doubleClickSendsTuningDatagram()
{
    QFETCH(QString, shown);
    QUdpSocket sdrDx;
    QVERIFY(sdrDx.bind(localhost, 0));
    SdrDxApp s(freePort(), sdrDx.localPort());
    QVERIFY(QTest::qWaitForWindowExposed(s.window));

    const int row = rowWithFrequency(s.window, shown);
    QVERIFY(row >= 0);
    ScheduleListView* view = s.window->Listbox1();
    const QModelIndex index = s.window->listModel()->index(row, 0);
    view->scrollTo(index);
    const QPoint cell = view->visualRect(index).center();
    // A single click precedes the double click, as it would for a user.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);

    QTRY_VERIFY(sdrDx.hasPendingDatagrams());
    const QNetworkDatagram datagram = sdrDx.receiveDatagram();
    QTEST(datagram.data(), "datagram");
    QTEST(s.window->lastSetKHz(), "lastSetFreq");
    QCOMPARE(s.window->LabelFreq()->text(), shown + QStringLiteral(" kHz"));
}

void SdrDxLinkTest::tuningDatagramBytes_data()
{
    QTest::addColumn<double>("kHz");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("lastSetFreq");

    QTest::newRow("9420") << 9420.0 << QByteArray("freq:9420000\0", 13) << 9420;
    QTest::newRow("7255.5") << 7255.5 << QByteArray("freq:7255500\0", 13) << 7255;
}

void SdrDxLinkTest::tuningDatagramBytes()
{
    QFETCH(double, kHz);
    QFETCH(QByteArray, bytes);
    QFETCH(int, lastSetFreq);

    QUdpSocket sdrDx;
    QVERIFY(sdrDx.bind(localhost, 0));
    SdrDxApp s(freePort(), freePort());
    // The transmit port is read at every send.
    s.app->prefs().prefSdrDxUdpTxPort = sdrDx.localPort();
    s.window->SetRadioFreq(kHz);

    QTRY_VERIFY(sdrDx.hasPendingDatagrams());
    const QNetworkDatagram datagram = sdrDx.receiveDatagram();
    QCOMPARE(datagram.data(), bytes);
    // Tuning datagrams are sent from the link's bound receive socket, not from a separate socket.
    QCOMPARE(datagram.senderPort(), s.app->radio().linkAs<SdrDxLink>()->socket()->localPort());
    QCOMPARE(s.window->lastSetKHz(), lastSetFreq);
    // One tuning call sends exactly one datagram.
    QVERIFY(!sdrDx.hasPendingDatagrams());
}

void SdrDxLinkTest::reportsMoveTheList()
{
    const quint16 rx = freePort();
    SdrDxApp s(rx, freePort());
    QUdpSocket sdrDx;

    sdrDx.writeDatagram(QByteArray("freq:7255000"), localhost, rx);
    QTRY_COMPARE(s.window->LabelFreq()->text(), QStringLiteral("7255 kHz"));
    QCOMPARE(s.window->lastSetKHz(), 7255);
    QVERIFY(s.window->followsRadio());
    const int top = s.window->ScrollPosition();
    // With scrolling on, the top row is the first whose frequency is at least 7255, and the row
    // above it, if any, is lower.
    QVERIFY(s.window->Cell(top, 1).toInt() >= 7255);
    QVERIFY(top == 0 || s.window->Cell(top - 1, 1).toInt() < 7255);

    // Fields are split by '|', the field name matches in any case, and a trailing NUL is
    // tolerated: 28 characters plus the NUL make 29 bytes.
    sdrDx.writeDatagram(QByteArray("mode:AM|FREQ:9420000|bw:6000\0", 29), localhost, rx);
    QTRY_COMPARE(s.window->LabelFreq()->text(), QStringLiteral("9420 kHz"));
    QCOMPARE(s.window->lastSetKHz(), 9420);

    // Reports without a "freq" field change nothing; the next real one still arrives.
    sdrDx.writeDatagram(QByteArray("frequency:6000000"), localhost, rx);
    sdrDx.writeDatagram(QByteArray("|||"), localhost, rx);
    sdrDx.writeDatagram(QByteArray(), localhost, rx);
    sdrDx.writeDatagram(QByteArray("freq:15000000"), localhost, rx);
    QTRY_COMPARE(s.window->LabelFreq()->text(), QStringLiteral("15000 kHz"));
}

void SdrDxLinkTest::everyFreqFieldIsHandled()
{
    const quint16 rx = freePort();
    // With scrolling off, following the radio refills the list with entries near the tuned
    // frequency instead of scrolling it.
    SdrDxApp s(rx, freePort(), /*scroll=*/false);
    QUdpSocket sdrDx;

    sdrDx.writeDatagram(QByteArray("freq:9420000"), localhost, rx);
    QTRY_COMPARE(s.window->lastSetKHz(), 9420);
    s.window->PushButtonAll()->click();

    // Alone, a report of 9420 would change nothing now; after 6000 it refills the list again.
    s.window->ClearList();
    // Both fields are applied in order, so 9420 comes last, and the refilled list then holds only
    // rows within 1 kHz of 9420.
    sdrDx.writeDatagram(QByteArray("freq:6000000|freq:9420000"), localhost, rx);
    QTRY_VERIFY(s.window->followsRadio());
    QCOMPARE(s.window->lastSetKHz(), 9420);
    QCOMPARE(s.window->LabelFreq()->text(), QStringLiteral("9420 kHz"));
    QVERIFY(s.window->ListCount() > 0);
    for (int row = 0; row < s.window->ListCount(); ++row)
        QVERIFY(qAbs(s.window->Cell(row, 1).toInt() - 9420) <= 1);
}

void SdrDxLinkTest::floodLeavesTheWindowResponsive()
{
    const quint16 rx = freePort();
    // Refill mode: every report that acts goes through the whole schedule.
    SdrDxApp s(rx, freePort(), /*scroll=*/false);

    // A mix of valid, multi-field, empty and overlong reports: thirty 7s is far beyond any band,
    // and a 60 KiB run of 9s fills most of a datagram.
    QList<QByteArray> reports{
        "freq:7255000", "freq:9420000|freq:6000000",   "|||",
        QByteArray(),   "freq:" + QByteArray(30, '7'), QByteArray(60 * 1024, '9')};
    QByteArray manyFields;
    for (int i = 0; manyFields.size() < 60 * 1024; ++i)
        manyFields += "freq:" + QByteArray::number((i % 2 ? 9420 : 7255) * 1000) + '|';
    reports.append(manyFields);
    // The fixed seed 99 keeps the random datagrams the same on every run.
    QRandomGenerator random(99);
    for (int i = 0; i < 4; ++i) {
        QByteArray bytes(int(random.bounded(1, 4000)), Qt::Uninitialized);
        for (char& c : bytes)
            c = char(random.bounded(256));
        reports.append(bytes);
    }

    std::atomic<bool> stop = false;
    std::atomic<int> sent = 0;
    // The sender runs on its own thread so the main thread's event loop stays free to read; apart
    // from the read-only list, only stop and sent are shared, and both are atomic.
    std::thread flood([&] {
        QUdpSocket socket;
        for (int i = 0; !stop; ++i) {
            if (socket.writeDatagram(reports[i % reports.size()], localhost, rx) >= 0)
                ++sent;
        }
    });

    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    // A 20 ms timer counts event-loop turns; 25 ticks means timers kept firing through at least
    // half a second of flood.
    ticker.start(20);
    // The flood goes on while the window's timers and events keep being served.
    QTRY_VERIFY_WITH_TIMEOUT(sent >= 5000 && ticks >= 25, 60000);
    stop = true;
    flood.join();
    // What the flood left waiting is read; then the next report gets through.
    QTRY_VERIFY_WITH_TIMEOUT(!s.app->radio().linkAs<SdrDxLink>()->socket()->hasPendingDatagrams(),
                             60000);
    // After the socket is drained, the label still shows a frequency in kHz, from whichever report
    // acted last.
    QVERIFY(s.window->LabelFreq()->text().endsWith(QStringLiteral(" kHz")));

    QUdpSocket sdrDx;
    sdrDx.writeDatagram(QByteArray("freq:15000000"), localhost, rx);
    QTRY_COMPARE_WITH_TIMEOUT(s.window->LabelFreq()->text(), QStringLiteral("15000 kHz"), 30000);
}

// A full application object is needed because the window's widgets require one.
QTEST_MAIN(SdrDxLinkTest)
#include "tst_sdrdx_link.moc"
