#pragma once

#include "ReminderNotice.h"

#include <QObject>

// Shows reminders to the listener; the application passes one in (tests pass their own).
class Notifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void show(const ReminderNotice& notice) = 0;

Q_SIGNALS:
    // The listener chose "Tune" on the notice of that entry.
    void tuneChosen(double kHz, int entry);
};
