#pragma once

#include "ActiveSeasons.h"
#include "BroadcastDates.h"
#include "BroadcastDays.h"
#include "BroadcastMode.h"
#include "TextColumn.h"

#include <QList>
#include <QString>
#include <QStringList>

// The parsed schedule: parallel arrays, one element per broadcast (entry index), in file order.
struct ScheduleTable {
    // The frequency in kHz as written: 77.5, 7245.5, 9410.
    QList<double> freqArray;
    TextColumn timeArray;
    TextColumn daysArray;
    TextColumn langArray;
    TextColumn stationArray;
    TextColumn ituArray;
    TextColumn targetArray;
    QList<int> startTimeArray;
    QList<int> endTimeArray;
    // Read from fields 3, 8, 9, 10 and 11 once, when the schedule is parsed.
    QList<BroadcastDays> dayMaskArray;
    QList<BroadcastDates> datesArray;
    QList<ActiveSeasons> activeSeasonsArray; // from the persistence code
    TextColumn siteArray;                    // field 8, the transmitter site, as written
    // Lines that are not broadcasts (cut before the target, or without a frequency above 0),
    // left out of the arrays: how many, and the line numbers in the file (the header is line 1)
    // of the first few.
    int skippedLines = 0;
    QList<int> firstSkippedLines;

    int size() const { return static_cast<int>(freqArray.size()); }
    // The entry's mode (see BroadcastModes::of), worked out when asked for.
    BroadcastMode mode(int entry) const
    {
        return BroadcastModes::of(daysArray.value(entry), stationArray.value(entry),
                                  siteArray.value(entry),
                                  activeSeasonsArray.value(entry).isUtility());
    }
    bool isEmpty() const { return freqArray.isEmpty(); }
    void clear() { *this = ScheduleTable(); }
};
