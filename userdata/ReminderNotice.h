#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>

// One reminder or tune at start as the listener is told of it.
struct ReminderNotice {
    QString title; // "BBC 5875 kHz at 1800"
    QString body;  // "English, starts in 5 min"
    qint64 favouriteId = 0;
    int entry = -1; // the schedule entry
    double kHz = 0; // what "Tune" tunes to
    bool offerTune = true;
};

Q_DECLARE_METATYPE(ReminderNotice)
