#pragma once

#include "Notifier.h"

#include <QDBusConnection>
#include <QHash>
#include <functional>

class QDBusPendingCallWatcher;
class QSystemTrayIcon;

// Reminders as desktop notifications: org.freedesktop.Notifications on the bus given (the
// session bus in the application), with a "Tune" action. When no notification service answers,
// the notice goes to the fallback instead: by default a message of a tray icon of its own.
class DesktopNotifier : public Notifier
{
    Q_OBJECT
public:
    using Fallback = std::function<void(const ReminderNotice&)>;

    explicit DesktopNotifier(const QDBusConnection& bus, QObject* parent = nullptr);
    ~DesktopNotifier() override;

    // Replaces the tray icon (tests record what falls back).
    void setFallback(Fallback fallback) { m_fallback = std::move(fallback); }
    void show(const ReminderNotice& notice) override;

    // How long a notification service has to answer before the fallback is used.
    static constexpr int replyTimeoutMs = 3000;

Q_SIGNALS:
    // Delivered (the service returned its id) or fallen back; for tests and the debug log.
    void delivered(uint id);
    void fellBack();

private Q_SLOTS:
    void onActionInvoked(uint id, const QString& action);
    void onNotificationClosed(uint id, uint reason);

private:
    void fallBack(const ReminderNotice& notice);
    void trayMessage(const ReminderNotice& notice);

    QDBusConnection m_bus;
    QHash<uint, ReminderNotice> m_shown;
    Fallback m_fallback;
    QSystemTrayIcon* m_tray = nullptr;
    ReminderNotice m_lastTrayNotice;
};
