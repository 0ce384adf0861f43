/*
 * Helpers that build test inputs from short text: scheduleOf parses semicolon lines into a
 * ScheduleTable under a fixed header, and favouriteOf and favouritesOf turn colon lines into
 * Favourites.
 */
#pragma once

#include "schedule/ScheduleParser.h"
#include "userdata/Favourite.h"

#include <QByteArray>
#include <QStringList>

// A schedule of the lines given ("kHz;Time;Days;ITU;Station;Lng;Target;Remarks;P;Start;Stop").
inline ScheduleTable scheduleOf(const QStringList& lines)
{
    // The header row comes first, so each given line can become one entry; every line ends in LF
    // only.
    QByteArray bytes = "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;"
                       "Remarks:135;P:35;Start:60;Stop:60;\n";
    for (const QString& line : lines)
        bytes += line.toUtf8() + '\n';
    return ScheduleParser::parseScheduleBytes(bytes);
}

// "b:BBC:5875:1800-1900:Sa" a broadcast, "s:BBC" a station.
inline Favourite favouriteOf(const QString& line)
{
    // p.value gives an empty string for a missing field, so short lines give empty or zero values;
    // p.at(0) is safe because split always returns at least one item.
    const QStringList p = line.split(u':');
    Favourite f;
    f.station = p.value(1);
    if (p.at(0) == u"s") {
        f.kind = Favourite::Kind::Station;
        return f;
    }
    f.kHz = p.value(2).toDouble();
    // "1800-1900" gives start 1800 from the first four characters and end 1900 from the four after
    // the dash.
    f.startTime = p.value(3).left(4).toInt();
    f.endTime = p.value(3).mid(5, 4).toInt();
    f.days = p.value(4);
    return f;
}

inline Favourites favouritesOf(const QStringList& lines)
{
    Favourites list;
    for (const QString& line : lines) {
        list.append(favouriteOf(line));
        // Ids run 1, 2, 3 in list order, each set to the list's size right after its append.
        list.last().id = list.size();
    }
    return list;
}
