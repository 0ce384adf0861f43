#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

struct ScheduleTable;

// What a favourite does at the start of its broadcasts.
struct ReminderSettings {
    bool remind = false;
    int minutesBefore = 5;
    bool tuneAtStart = false;

    bool isActive() const { return remind || tuneAtStart; }
    bool operator==(const ReminderSettings&) const = default;
};

// One favourite of the listener: a broadcast (this station on this frequency in this time window
// on these days) or a whole station (every entry of that name, in any season). The language and
// target of a broadcast are kept for showing it when it matches nothing.
struct Favourite {
    enum class Kind { Broadcast = 0, Station = 1 };

    qint64 id = 0; // the database row; 0 before it is stored. Lower ids were marked first.
    Kind kind = Kind::Broadcast;
    QString station;
    double kHz = 0;    // Broadcast only
    int startTime = 0; // HHMM, Broadcast only
    int endTime = 0;
    QString days;
    QString language;
    QString target;
    ReminderSettings reminder;
    QDateTime created; // UTC

    static Favourite broadcastOf(const ScheduleTable& table, int entry);
    static Favourite stationOf(const ScheduleTable& table, int entry);

    bool isStation() const { return kind == Kind::Station; }
    // Whether two favourites name the same thing (what the database keeps once).
    bool sameAs(const Favourite& other) const;
    // Whether the fields make a favourite: a station name, and for a broadcast a frequency
    // above 0 and times of day 0000 to 2400.
    bool isValid() const;
    // "BBC 5875 kHz 1800-1900" or "BBC (station)", for lists and messages.
    QString describe() const;
};

using Favourites = QList<Favourite>;

// The frequency as the list writes it: "5875", "7245.5".
QString kHzText(double kHz);
// HHMM with leading zeros: "0030".
QString hhmmText(int hhmm);
