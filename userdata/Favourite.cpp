/*
 * Builds favourites from a row of a schedule table, and compares, checks and describes them. A
 * broadcast favourite copies the entry's frequency, times, days, language and target, while a
 * station favourite keeps only the name. For that reason sameAs and isValid look past the station
 * name only for broadcasts.
 */
#include "Favourite.h"

#include "schedule/ScheduleTable.h"

#include <QLocale>

#include <cmath>

namespace {

bool sameKHz(double a, double b)
{
    // Frequencies count as equal within half a hertz. For example, 5875 and 5875.0004 match, but
    // 5875 and 5875.001 do not.
    return std::abs(a - b) < 0.0005;
}

bool validTime(int hhmm)
{
    // 2400 passes, so a broadcast can end at midnight. 1260 fails because its minutes part is 60.
    return hhmm >= 0 && hhmm <= 2400 && hhmm % 100 < 60;
}

} // namespace

Favourite Favourite::broadcastOf(const ScheduleTable& table, int entry)
{
    Favourite f;
    f.kind = Kind::Broadcast;
    // at() expects entry to be a valid row of the table, so callers must check the range first.
    f.station = table.stationArray.at(entry);
    f.kHz = table.freqArray.at(entry);
    f.startTime = table.startTimeArray.at(entry);
    f.endTime = table.endTimeArray.at(entry);
    f.days = table.daysArray.at(entry);
    f.language = table.langArray.at(entry);
    f.target = table.targetArray.at(entry);
    return f;
}

Favourite Favourite::stationOf(const ScheduleTable& table, int entry)
{
    Favourite f;
    f.kind = Kind::Station;
    f.station = table.stationArray.at(entry);
    return f;
}

bool Favourite::sameAs(const Favourite& other) const
{
    if (kind != other.kind || station != other.station)
        return false;
    if (kind == Kind::Station)
        return true;
    // Language and target are left out, so a broadcast listed again with another language is still
    // the same favourite.
    return sameKHz(kHz, other.kHz) && startTime == other.startTime && endTime == other.endTime &&
           days == other.days;
}

bool Favourite::isValid() const
{
    if (station.trimmed().isEmpty())
        return false;
    if (kind == Kind::Station)
        return true;
    return std::isfinite(kHz) && kHz > 0 && kHz < 1e7 && validTime(startTime) && validTime(endTime);
}

QString Favourite::describe() const
{
    if (kind == Kind::Station)
        return QStringLiteral("%1 (station)").arg(station);
    return QStringLiteral("%1 %2 kHz %3-%4")
        .arg(station, kHzText(kHz), hhmmText(startTime), hhmmText(endTime));
}

QString kHzText(double kHz)
{
    return QString::number(kHz, 'f', QLocale::FloatingPointShortest);
}

QString hhmmText(int hhmm)
{
    return QStringLiteral("%1").arg(hhmm, 4, 10, QLatin1Char('0'));
}
