/*
 * Builds the timeline's lanes, rows and bars from schedule entries, and later judges each bar's
 * state at a moment. build() splits entries into minute spans, sorts them by frequency and then
 * time, and packs each lane first fit. It then stores the bars row by row behind offsets, so each
 * row's bars are a contiguous, time-ordered range that the lookups binary search. judge() sizes
 * its states to the bars, so it must follow build().
 */
#include "TimelineLayout.h"

#include "BarSpans.h"

#include <algorithm>

namespace {

// A bar before it is stored: its frequency and span drive the sort and the packing.
struct Placed {
    double kHz;
    int entry;
    MinuteSpan span;
    int row = 0; // within its lane, then across all lanes
};

} // namespace

void TimelineLayout::build(const ScheduleTable& table, const QList<int>& entries,
                           const AiringDay* hideNotAiring)
{
    *this = TimelineLayout();
    QList<Placed> placed;
    // Extra room for second parts of windows across midnight, guessed at one in eight entries.
    placed.reserve(entries.size() + entries.size() / 8);
    for (const int entry : entries) {
        if (entry < 0 || entry >= table.size())
            continue;
        MinuteSpan parts[2];
        const int n =
            BarSpans::of(table.startTimeArray.at(entry), table.endTimeArray.at(entry), parts);
        for (int k = 0; k < n; ++k) {
            // The two parts of one entry are judged apart, so one can stay while the other is
            // hidden.
            if (hideNotAiring && !hideNotAiring->airs(table, entry, parts[k].beganDayBefore))
                continue;
            placed.append({table.freqArray.at(entry), entry, parts[k]});
        }
    }
    // By frequency first: a list in the file's order or sorted by frequency is in that order
    // already, or made of a few runs in it, which a merge sort takes in its stride; then each
    // lane, a few bars, by time.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.kHz < b.kHz; });
    for (auto lane = placed.begin(); lane != placed.end();) {
        const auto end = std::find_if(lane, placed.end(),
                                      [kHz = lane->kHz](const Placed& p) { return p.kHz != kHz; });
        // Start, then end, then entry fully orders a lane, so the layout does not depend on the
        // order the entries came in.
        std::sort(lane, end, [](const Placed& a, const Placed& b) {
            if (a.span.from != b.span.from)
                return a.span.from < b.span.from;
            if (a.span.to != b.span.to)
                return a.span.to < b.span.to;
            return a.entry < b.entry;
        });
        lane = end;
    }

    // Each lane's bars into rows, first fit; then numbered across the lanes.
    QList<int> rowEnds;
    QList<int> barsInRow;
    for (qsizetype i = 0; i < placed.size(); ++i) {
        Placed& p = placed[i];
        if (i == 0 || p.kHz != placed.at(i - 1).kHz) {
            m_laneFrequency.append(p.kHz);
            m_laneFirstRow.append(static_cast<int>(m_rowLane.size()));
            rowEnds.clear();
        }
        int row = 0;
        // First fit: the first row whose last bar ends by this bar's start; since ends are
        // excluded, a bar from 60 fits after one ending at 60.
        while (row < rowEnds.size() && rowEnds.at(row) > p.span.from)
            ++row;
        // No row fits, so a new row is numbered after every row so far.
        if (row == rowEnds.size()) {
            rowEnds.append(0);
            m_rowLane.append(laneCount() - 1);
            barsInRow.append(0);
        }
        rowEnds[row] = p.span.to;
        p.row = m_laneFirstRow.constLast() + row;
        ++barsInRow[p.row];
    }
    // The bars row by row; within a row they keep their order in time.
    m_rowFirstBar.resize(rowCount() + 1);
    m_rowFirstBar[0] = 0;
    for (int row = 0; row < rowCount(); ++row)
        m_rowFirstBar[row + 1] = m_rowFirstBar.at(row) + barsInRow.at(row);
    m_bars.resize(placed.size());
    // Each row's next free slot; placed is in lane and time order, so each row fills in time
    // order.
    QList<int> next(m_rowFirstBar.cbegin(), m_rowFirstBar.cend() - 1);
    // Sized by the table, so barsOf expects the table the layout was built from.
    m_barsOfEntry.fill({-1, -1}, table.size());
    for (const Placed& p : placed)
        m_bars[next[p.row]++] = {p.entry, p.row, p.span.from, p.span.to, p.span.beganDayBefore};
    for (int b = 0; b < barCount(); ++b) {
        std::array<int, 2>& of = m_barsOfEntry[m_bars.at(b).entry];
        // An entry's first bar by index takes slot 0, its second slot 1; two midnight parts can
        // sit in different rows, so slot order need not be time order.
        of[of[0] < 0 ? 0 : 1] = b;
    }
}

void TimelineLayout::judge(const ScheduleTable& table, const OnAirRule& now, const AiringDay& day)
{
    m_states.resize(m_bars.size());
    const int hhmm = now.timeOfDay();
    // HHMM to minutes: 1430 gives 870.
    const int minute = hhmm / 100 * 60 + hhmm % 100;
    // A bar is strong only when its own part holds the minute, ends included, and OnAirRule says
    // the entry is on the air; otherwise the day decides.
    for (qsizetype i = 0; i < m_bars.size(); ++i) {
        const TimelineBar& b = m_bars.at(i);
        // The judge includes a window's last minute: 0100-0200 is on the air at 02:00.
        if (b.from <= minute && minute <= b.to && now.isOnAir(table, b.entry))
            m_states[i] = BarState::OnAirNow;
        else if (day.airs(table, b.entry, b.beganDayBefore))
            m_states[i] = BarState::Today;
        else
            m_states[i] = BarState::NotToday;
    }
}

int TimelineLayout::laneRowCount(int lane) const
{
    const int next = lane + 1 < laneCount() ? m_laneFirstRow.at(lane + 1) : rowCount();
    return next - m_laneFirstRow.at(lane);
}

int TimelineLayout::laneOf(double kHz) const
{
    // Lanes rise in frequency, so a binary search finds an exact match.
    const auto it = std::lower_bound(m_laneFrequency.cbegin(), m_laneFrequency.cend(), kHz);
    if (it == m_laneFrequency.cend() || *it != kHz)
        return -1;
    return static_cast<int>(it - m_laneFrequency.cbegin());
}

std::pair<int, int> TimelineLayout::barsInRow(int row, double from, double to) const
{
    if (row < 0 || row >= rowCount())
        return {0, 0};
    // The bars of a row do not overlap, so they are in order of their ends as well.
    const auto begin = m_bars.cbegin() + m_rowFirstBar.at(row);
    const auto end = m_bars.cbegin() + m_rowFirstBar.at(row + 1);
    // From the first bar ending after from up to the first starting at or after to; bars that only
    // touch the stretch are left out.
    const auto first =
        std::partition_point(begin, end, [from](const TimelineBar& b) { return b.to <= from; });
    const auto last =
        std::partition_point(first, end, [to](const TimelineBar& b) { return b.from < to; });
    return {static_cast<int>(first - m_bars.cbegin()), static_cast<int>(last - m_bars.cbegin())};
}

int TimelineLayout::barAt(int row, double minute) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    const auto begin = m_bars.cbegin() + m_rowFirstBar.at(row);
    const auto end = m_bars.cbegin() + m_rowFirstBar.at(row + 1);
    const auto it =
        std::partition_point(begin, end, [minute](const TimelineBar& b) { return b.to <= minute; });
    // The bar found ends after the minute; it covers the minute only if it starts at or before it.
    if (it == end || it->from > minute)
        return -1;
    return static_cast<int>(it - m_bars.cbegin());
}

QList<int> TimelineLayout::barsOf(int entry) const
{
    if (entry < 0 || entry >= m_barsOfEntry.size() || m_barsOfEntry.at(entry)[0] < 0)
        return {};
    const auto [first, second] = m_barsOfEntry.at(entry);
    if (second < 0)
        return {first};
    // An after-midnight part starts at 0, so it is first in time even when its index is higher.
    if (m_bars.at(second).from < m_bars.at(first).from)
        return {second, first};
    return {first, second};
}

int TimelineLayout::previousInRow(int bar) const
{
    if (bar <= 0 || bar >= barCount())
        return -1;
    // Neighbouring indexes are neighbours in time only within one row.
    return m_bars.at(bar - 1).row == m_bars.at(bar).row ? bar - 1 : -1;
}

int TimelineLayout::nextInRow(int bar) const
{
    if (bar < 0 || bar + 1 >= barCount())
        return -1;
    return m_bars.at(bar + 1).row == m_bars.at(bar).row ? bar + 1 : -1;
}

int TimelineLayout::nearestInRow(int row, const TimelineBar& to) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    // Distance from the bar's middle to each bar of the row, 0 inside it; past an end it counts
    // from the last included minute, so middle 100 and a bar to 90 give 11.
    const double middle = (to.from + to.to) / 2.0;
    int best = -1;
    double bestDistance = 0;
    for (int b = m_rowFirstBar.at(row); b < m_rowFirstBar.at(row + 1); ++b) {
        const TimelineBar& c = m_bars.at(b);
        const double distance = middle < c.from  ? c.from - middle
                                : middle >= c.to ? middle - c.to + 1
                                                 : 0;
        // Strictly less keeps the earlier bar on a tie.
        if (best < 0 || distance < bestDistance) {
            best = b;
            bestDistance = distance;
        }
    }
    return best;
}
