/*
 * Runs RigctlLink against a real rigctld started by RigctldProcess with its dummy rig, checking
 * tuning in both directions and reconnection. The Link helper records every frequency report,
 * status note and state text. Tests wait on those lists with QTRY macros while the event loop
 * delivers the link's signals. Any status note at all counts as a failure.
 */
#include "RigctldProcess.h"
#include "radio/RigctlLink.h"

#include <QtTest>

using namespace std::chrono_literals;

namespace {

// The link at its real poll interval and answer time-out, retrying quickly.
struct Link {
    Link()
    {
        // Only the retry delays are shortened, so a restarted rigctld is found within the tests'
        // waits.
        RigctlLink::Timing timing;
        timing.firstRetryDelay = 100ms;
        timing.maxRetryDelay = 400ms;
        link = std::make_unique<RigctlLink>(timing);
        // The lambdas capture this, so the recorded lists belong to this Link object for as long
        // as the link exists.
        QObject::connect(link.get(), &RadioLink::frequencyReported,
                         [this](double kHz) { reports.append(kHz); });
        QObject::connect(link.get(), &RadioLink::statusNote,
                         [this](const QString& text) { problems.append(text); });
        QObject::connect(link.get(), &RadioLink::stateText,
                         [this](const QString& text) { states.append(text); });
    }

    void open(quint16 port)
    {
        // Default preferences except the port; the tests expect reports to start after this call
        // alone.
        Preferences prefs = Preferences::defaults();
        prefs.rigPort = port;
        link->applySettings(prefs);
    }

    std::unique_ptr<RigctlLink> link;
    QList<double> reports;
    QStringList problems;
    QStringList states;
};

} // namespace

class RigctldTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tuningMovesTheDummy_data();
    void tuningMovesTheDummy();
    void followsAnotherClientsTuning();
    void reconnectsWhenRigctldComesBack();
};

void RigctldTest::tuningMovesTheDummy_data()
{
    QTest::addColumn<double>("kHz");
    QTest::addColumn<QByteArray>("hertz");

    QTest::newRow("half kHz") << 7245.5 << QByteArray("7245500");
    QTest::newRow("whole kHz") << 9650.0 << QByteArray("9650000");
    // 15770.0006 kHz is 15770000.6 Hz, which rounds to 15770001, and the link then reports back
    // the rounded value, 15770.001.
    QTest::newRow("rounded to the hertz") << 15770.0006 << QByteArray("15770001");
}

void RigctldTest::tuningMovesTheDummy()
{
    QFETCH(double, kHz);
    QFETCH(QByteArray, hertz);

    RigctldProcess rigctld;
    QVERIFY2(rigctld.start(), qPrintable(rigctld.error()));
    Link l;
    l.open(rigctld.port());
    // The dummy starts at 145 MHz.
    QTRY_COMPARE(l.reports, QList<double>{145000.0});
    l.link->tune(kHz);
    // ask reads the frequency directly from rigctld as a second client, independent of the link's
    // own view.
    QTRY_COMPARE(rigctld.ask("f"), hertz);
    QTRY_COMPARE(l.reports.size(), 2);
    QCOMPARE(l.reports[1], hertz.toDouble() / 1000);
    QVERIFY(l.problems.isEmpty());
}

void RigctldTest::followsAnotherClientsTuning()
{
    RigctldProcess rigctld;
    QVERIFY2(rigctld.start(), qPrintable(rigctld.error()));
    Link l;
    l.open(rigctld.port());
    QTRY_COMPARE(l.reports, QList<double>{145000.0});

    QCOMPARE(rigctld.ask("F 9650000"), QByteArray("RPRT 0"));
    QTRY_COMPARE(l.reports, (QList<double>{145000.0, 9650.0}));
    // Four reads a second of the same frequency report nothing more.
    QTest::qWait(1000);
    QCOMPARE(l.reports, (QList<double>{145000.0, 9650.0}));

    QCOMPARE(rigctld.ask("F 6000000"), QByteArray("RPRT 0"));
    QTRY_COMPARE(l.reports, (QList<double>{145000.0, 9650.0, 6000.0}));
    QVERIFY(l.problems.isEmpty());
    QVERIFY(l.link->isConnected());
}

void RigctldTest::reconnectsWhenRigctldComesBack()
{
    RigctldProcess rigctld;
    QVERIFY2(rigctld.start(), qPrintable(rigctld.error()));
    Link l;
    l.open(rigctld.port());
    QTRY_COMPARE(l.reports, QList<double>{145000.0});

    const quint16 port = rigctld.port();
    rigctld.kill();
    QTRY_VERIFY(!l.link->isConnected());
    QTRY_VERIFY(l.states.last().contains(QStringLiteral("trying again")));

    // A new rigctld on the same port starts again at 145 MHz: that is reported again.
    RigctldProcess again;
    QVERIFY2(again.start(port), qPrintable(again.error()));
    // Longer than the default five-second wait, to cover the new rigctld starting up and the
    // link's retries.
    QTRY_VERIFY_WITH_TIMEOUT(l.reports == (QList<double>{145000.0, 145000.0}), 10000);
    QCOMPARE(again.ask("F 11765000"), QByteArray("RPRT 0"));
    QTRY_COMPARE(l.reports.last(), 11765.0);
    QVERIFY(l.problems.isEmpty());
}

// A core application supplies the event loop for sockets and signals without any widgets.
QTEST_GUILESS_MAIN(RigctldTest)
#include "tst_rigctl_rigctld.moc"
