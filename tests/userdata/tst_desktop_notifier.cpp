/*
 * Tests DesktopNotifier against a notification service of its own on a private D-Bus session bus.
 * PrivateBus starts dbus-daemon with a generated config and hands out named connections to it.
 * FakeNotifications is registered on one connection as org.freedesktop.Notifications; it records
 * each Notify call and lets the test emit ActionInvoked and NotificationClosed. The notifier uses
 * a second connection, so every call passes through the daemon. The tests cover a delivered notice
 * and its tune action, the fallback when no service owns the name, and the fallback when the
 * connection is not connected.
 */
#include "userdata/DesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A bus of the test's own: a session bus with nothing to start on demand, so that no
// notification service of the machine can answer.
class PrivateBus
{
public:
    // If the config cannot be written or the daemon does not start, m_address stays empty; each
    // test checks for that and fails with a message.
    PrivateBus()
    {
        QFile config(m_dir.filePath("bus.conf"));
        if (!config.open(QIODevice::WriteOnly))
            return;
        // The config listens on a unix socket inside the temporary folder and lets any connection
        // own names and send to any destination.
        config.write(
            QStringLiteral(
                "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">"
                "<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                "<auth>EXTERNAL</auth><policy context=\"default\">"
                "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>")
                .arg(m_dir.path())
                .toUtf8());
        config.close();
        // --print-address makes the daemon write its address as one line on stdout; --nofork keeps
        // it the child process that QProcess can terminate.
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--config-file=") + config.fileName(),
                        QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        if (!m_daemon.waitForStarted(5000))
            return;
        // Waits until a whole line is buffered, or until a 5 second wait brings nothing.
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(5000)) {
        }
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    // Connections are dropped before the daemon stops; members are destroyed after this body in
    // reverse order, so the temporary folder holding the socket goes last.
    ~PrivateBus()
    {
        for (const QString& name : m_connections)
            QDBusConnection::disconnectFromBus(name);
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }
    QString address() const { return m_address; }
    // Each name is remembered so the destructor can disconnect it.
    QDBusConnection connect(const QString& name)
    {
        m_connections.append(name);
        return QDBusConnection::connectToBus(m_address, name);
    }

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
    QStringList m_connections;
};

} // namespace

// The notification service of the tests: records what it is asked to show and invokes actions
// when told.
class FakeNotifications : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Call {
        QString app, summary, body;
        QStringList actions;
    };
    QList<Call> calls;

public Q_SLOTS:
    // The signature follows the Notify method of org.freedesktop.Notifications, and the unnamed
    // arguments are ignored. The returned ids run 41, 42, and so on, as the number of calls plus
    // 40.
    uint Notify(const QString& app, uint, const QString&, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap&, int)
    {
        calls.append({app, summary, body, actions});
        return uint(calls.size()) + 40;
    }

Q_SIGNALS:
    // Emitted by the test in the service's place; they reach the bus because the object is
    // registered with ExportAllSignals.
    void ActionInvoked(uint id, const QString& action);
    void NotificationClosed(uint id, uint reason);
};

class TestDesktopNotifier : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void notifiesAndTunes()
    {
        PrivateBus bus;
        QVERIFY2(!bus.address().isEmpty(), "dbus-daemon did not start");
        QDBusConnection serviceBus = bus.connect("service");
        FakeNotifications service;
        QVERIFY(serviceBus.registerObject("/org/freedesktop/Notifications", &service,
                                          QDBusConnection::ExportAllSlots |
                                              QDBusConnection::ExportAllSignals));
        QVERIFY(serviceBus.registerService("org.freedesktop.Notifications"));

        DesktopNotifier notifier(bus.connect("client"));
        int fellBack = 0;
        // The fallback must not run while a service answers; this is checked at the end.
        notifier.setFallback([&](const ReminderNotice&) { ++fellBack; });
        QSignalSpy delivered(&notifier, &DesktopNotifier::delivered);
        QSignalSpy tune(&notifier, &Notifier::tuneChosen);

        ReminderNotice notice;
        notice.title = "BBC 5875 kHz at 1800";
        notice.body = "English, starts in 5 min";
        notice.kHz = 5875;
        notice.entry = 7;
        notifier.show(notice);
        QVERIFY(delivered.wait(5000));
        QCOMPARE(service.calls.size(), 1);
        QCOMPARE(service.calls.at(0).app, QStringLiteral("Orbelle"));
        QCOMPARE(service.calls.at(0).summary, notice.title);
        QCOMPARE(service.calls.at(0).body, notice.body);
        // Actions go as identifier and label pairs: "tune" shown as "Tune".
        QCOMPARE(service.calls.at(0).actions, (QStringList{"tune", "Tune"}));
        // The first argument of delivered serves as the notification id in the signals below.
        const uint id = delivered.at(0).at(0).toUInt();

        // Another action, or another notification, tunes nothing; "tune" does.
        Q_EMIT service.ActionInvoked(id, "default");
        Q_EMIT service.ActionInvoked(id + 100, "tune");
        Q_EMIT service.ActionInvoked(id, "tune");
        QVERIFY(tune.wait(5000));
        QCOMPARE(tune.count(), 1);
        QCOMPARE(tune.at(0).at(0).toDouble(), 5875.0);
        QCOMPARE(tune.at(0).at(1).toInt(), 7);

        // Closed, it is forgotten.
        Q_EMIT service.NotificationClosed(id, 2);
        Q_EMIT service.ActionInvoked(id, "tune");
        // With offerTune false, the second notice must carry no actions.
        notice.offerTune = false;
        notifier.show(notice); // a round trip, so that the signals before it have arrived
        QVERIFY(delivered.wait(5000));
        QCOMPARE(tune.count(), 1);
        QCOMPARE(service.calls.at(1).actions, QStringList());
        QCOMPARE(fellBack, 0);
    }

    // Only a client connects, so no one owns the notifications name. The notifier must then emit
    // fellBack and hand the notice to the fallback with its title intact.
    void fallsBackWhenNoServiceAnswers()
    {
        PrivateBus bus;
        QVERIFY2(!bus.address().isEmpty(), "dbus-daemon did not start");
        DesktopNotifier notifier(bus.connect("client"));
        QList<ReminderNotice> fallen;
        notifier.setFallback([&](const ReminderNotice& n) { fallen.append(n); });
        QSignalSpy fellBack(&notifier, &DesktopNotifier::fellBack);
        ReminderNotice notice;
        notice.title = "RRI 7325 kHz at 2000";
        notifier.show(notice);
        QVERIFY(fellBack.wait(5000));
        QCOMPARE(fallen.size(), 1);
        QCOMPARE(fallen.at(0).title, notice.title);
    }

    void fallsBackWithoutABus()
    {
        // A connection never opened under that name is not connected. The fallback must run within
        // show itself, since nothing waits before the count is compared.
        DesktopNotifier notifier(QDBusConnection(QStringLiteral("no such connection")));
        int fellBack = 0;
        notifier.setFallback([&](const ReminderNotice&) { ++fellBack; });
        notifier.show({});
        QCOMPARE(fellBack, 1);
    }
};

QTEST_GUILESS_MAIN(TestDesktopNotifier)
#include "tst_desktop_notifier.moc"
