#pragma once

#include "FiveSeasons.h"
#include "schedule/ScheduleParser.h"

#include <QFile>

// The A26 season (9,360 broadcasts) and five seasons' size (FiveSeasons.h), read once per program.
inline const ScheduleTable& a26Table()
{
    static const ScheduleTable table = [] {
        QFile file(QStringLiteral(ORBELLE_TEST_DATA "/sked-a26.csv"));
        return file.open(QIODevice::ReadOnly) ? ScheduleParser::parseScheduleBytes(file.readAll())
                                              : ScheduleTable();
    }();
    return table;
}

inline const ScheduleTable& fiveSeasonsTable()
{
    static const ScheduleTable table = ScheduleParser::parseScheduleBytes(fiveSeasonsOfA26());
    return table;
}
