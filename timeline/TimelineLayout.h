#pragma once

#include "AiringDay.h"
#include "schedule/OnAirRule.h"
#include "schedule/ScheduleTable.h"

#include <QList>
#include <array>

// One bar of the timeline: a broadcast, or one of the two parts of a window across midnight.
struct TimelineBar {
    int entry = 0;
    int row = 0;  // the row of the timeline it is drawn in
    int from = 0; // minutes of the UTC day, from included, to excluded
    int to = 0;
    bool beganDayBefore = false;
};

// How a bar is drawn: strong when on the air now, faint when it does not air today.
enum class BarState : quint8 { NotToday, Today, OnAirNow };

// What the timeline draws for a set of entries: one lane per distinct frequency, lowest first;
// within a lane as many rows as overlapping bars need (each bar in the first row where it fits,
// bars that only touch share a row); the bars of each row in time order. Rows are numbered from the
// top across all lanes, so that a row's place follows from its number alone.
class TimelineLayout
{
public:
    // hideNotAiring: parts that do not air on that day are left out (and lanes left with no bar).
    void build(const ScheduleTable& table, const QList<int>& entries,
               const AiringDay* hideNotAiring = nullptr);
    // Judges every bar at a moment: on the air now (OnAirRule, within the part that holds the
    // minute), airing on the day, or not.
    void judge(const ScheduleTable& table, const OnAirRule& now, const AiringDay& day);

    int laneCount() const { return static_cast<int>(m_laneFrequency.size()); }
    int rowCount() const { return static_cast<int>(m_rowLane.size()); }
    int barCount() const { return static_cast<int>(m_bars.size()); }
    double laneFrequency(int lane) const { return m_laneFrequency.at(lane); }
    int laneFirstRow(int lane) const { return m_laneFirstRow.at(lane); }
    int laneRowCount(int lane) const;
    int rowLane(int row) const { return m_rowLane.at(row); }
    const TimelineBar& bar(int index) const { return m_bars.at(index); }
    BarState state(int index) const
    {
        return m_states.isEmpty() ? BarState::Today : m_states.at(index);
    }
    // The lane of a frequency; -1 when no lane has it.
    int laneOf(double kHz) const;

    // The bars (indexes, in time order) of a row that reach into the minutes from..to: the ones
    // painted when that stretch of the day is shown.
    std::pair<int, int> barsInRow(int row, double from, double to) const;
    // The bar of the row that covers the minute, -1 when none.
    int barAt(int row, double minute) const;
    // The bars of an entry (one, or two for a window across midnight), in time order.
    QList<int> barsOf(int entry) const;

    // Keyboard moves from a bar: the one before or after it in its row, and the one in the row
    // above or below that is nearest to it in time; -1 when there is none.
    int previousInRow(int bar) const;
    int nextInRow(int bar) const;
    int nearestInRow(int row, const TimelineBar& to) const;

private:
    QList<double> m_laneFrequency;
    QList<int> m_laneFirstRow;
    QList<int> m_rowLane;
    QList<int> m_rowFirstBar; // rowCount() + 1 offsets into m_bars
    QList<TimelineBar> m_bars;
    QList<BarState> m_states;
    // By entry: its first and second bar, -1 for none.
    QList<std::array<int, 2>> m_barsOfEntry;
};
