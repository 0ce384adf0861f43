/*
 * Sends reminder notices to a desktop notification service over D-Bus without blocking, and falls
 * back when the bus is disconnected or the call fails or times out. Each notice the service
 * accepts is kept under its returned id until the service reports it closed. That way an
 * ActionInvoked signal for the id can emit tuneChosen with the notice's frequency and entry. The
 * default fallback's tray icon is created on first use and remembers only the latest notice for
 * its click.
 */
#include "DesktopNotifier.h"

#include <QApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QSystemTrayIcon>
#include <QVariantMap>

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");
const QString tuneAction = QStringLiteral("tune");

} // namespace

DesktopNotifier::DesktopNotifier(const QDBusConnection& bus, QObject* parent)
    : Notifier(parent), m_bus(bus)
{
    // The default fallback captures this; setFallback replaces it, and an empty fallback leaves
    // only the fellBack signal.
    m_fallback = [this](const ReminderNotice& notice) { trayMessage(notice); };
    // Signals are subscribed only on a connected bus, since on a disconnected one show() always
    // falls back.
    if (m_bus.isConnected()) {
        m_bus.connect(service, path, interface, QStringLiteral("ActionInvoked"), this,
                      SLOT(onActionInvoked(uint, QString)));
        m_bus.connect(service, path, interface, QStringLiteral("NotificationClosed"), this,
                      SLOT(onNotificationClosed(uint, uint)));
    }
}

DesktopNotifier::~DesktopNotifier() = default;

void DesktopNotifier::show(const ReminderNotice& notice)
{
    if (!m_bus.isConnected()) {
        fallBack(notice);
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Notify"));
    // The action key comes back in ActionInvoked and is followed by its label; an empty list gives
    // a notice with nothing to choose.
    const QStringList actions =
        notice.offerTune ? QStringList{tuneAction, QStringLiteral("Tune")} : QStringList{};
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("orbelle"));
    // Notify's arguments in order are: application name, replaces-id 0 (a new notification), icon,
    // summary, body, actions, hints, and expire timeout -1 (the server's default).
    call << QStringLiteral("Orbelle") << uint(0) << QStringLiteral("orbelle") << notice.title
         << notice.body << actions << hints << int(-1);
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, replyTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, notice](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                // An error reply, including a timeout after replyTimeoutMs, sends the notice to
                // the fallback.
                const QDBusPendingReply<uint> reply = *w;
                if (reply.isError()) {
                    fallBack(notice);
                    return;
                }
                m_shown.insert(reply.value(), notice);
                Q_EMIT delivered(reply.value());
            });
}

void DesktopNotifier::onActionInvoked(uint id, const QString& action)
{
    const auto it = m_shown.constFind(id);
    // Ids not kept by this object, such as other applications' notifications or closed ones, and
    // actions other than tune are ignored.
    if (it == m_shown.constEnd() || action != tuneAction)
        return;
    Q_EMIT tuneChosen(it->kHz, it->entry);
}

void DesktopNotifier::onNotificationClosed(uint id, uint)
{
    m_shown.remove(id);
}

void DesktopNotifier::fallBack(const ReminderNotice& notice)
{
    if (m_fallback)
        m_fallback(notice);
    Q_EMIT fellBack();
}

void DesktopNotifier::trayMessage(const ReminderNotice& notice)
{
    if (!m_tray) {
        m_tray = new QSystemTrayIcon(QApplication::windowIcon(), this);
        connect(m_tray, &QSystemTrayIcon::messageClicked, this, [this] {
            // A click tunes only when the latest notice offered tuning, and it always uses the
            // latest notice, even if an earlier message was clicked.
            if (m_lastTrayNotice.offerTune)
                Q_EMIT tuneChosen(m_lastTrayNotice.kHz, m_lastTrayNotice.entry);
        });
    }
    m_lastTrayNotice = notice;
    m_tray->show();
    m_tray->showMessage(notice.title, notice.body, QSystemTrayIcon::Information);
}
