#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The parsed schedule: parallel arrays, one element per broadcast (entry index), in file order.
struct ScheduleTable {
    QStringList csvLine;
    QList<int> freqArray;
    QStringList timeArray;
    QStringList daysArray;
    QStringList langArray;
    QStringList stationArray;
    QStringList ituArray;
    QStringList targetArray;
    QList<int> startTimeArray;
    QList<int> endTimeArray;

    int size() const { return static_cast<int>(csvLine.size()); }
    bool isEmpty() const { return csvLine.isEmpty(); }
    void clear() { *this = ScheduleTable(); }
};
