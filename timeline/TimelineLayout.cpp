#include "TimelineLayout.h"

#include "BarSpans.h"

#include <algorithm>

namespace {

struct Placed {
    double kHz;
    int entry;
    MinuteSpan span;
};

} // namespace

void TimelineLayout::build(const ScheduleTable& table, const QList<int>& entries,
                           const AiringDay* hideNotAiring)
{
    *this = TimelineLayout();
    QList<Placed> placed;
    placed.reserve(entries.size() + entries.size() / 8);
    for (const int entry : entries) {
        if (entry < 0 || entry >= table.size())
            continue;
        for (const MinuteSpan& span :
             BarSpans::of(table.startTimeArray.at(entry), table.endTimeArray.at(entry))) {
            if (hideNotAiring && !hideNotAiring->airs(table, entry, span.beganDayBefore))
                continue;
            placed.append({table.freqArray.at(entry), entry, span});
        }
    }
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        if (a.kHz != b.kHz)
            return a.kHz < b.kHz;
        if (a.span.from != b.span.from)
            return a.span.from < b.span.from;
        if (a.span.to != b.span.to)
            return a.span.to < b.span.to;
        return a.entry < b.entry;
    });

    // Each lane's bars go into rows, first fit; rows then laid out lane by lane.
    QList<int> rowEnds;
    QList<QList<TimelineBar>> laneRows;
    m_bars.reserve(placed.size());
    auto closeLane = [&] {
        for (QList<TimelineBar>& rowBars : laneRows) {
            const int row = static_cast<int>(m_rowLane.size());
            m_rowLane.append(laneCount() - 1);
            m_rowFirstBar.append(static_cast<int>(m_bars.size()));
            for (TimelineBar& b : rowBars) {
                b.row = row;
                m_bars.append(b);
            }
        }
        laneRows.clear();
        rowEnds.clear();
    };
    for (qsizetype i = 0; i < placed.size(); ++i) {
        const Placed& p = placed.at(i);
        if (i == 0 || p.kHz != placed.at(i - 1).kHz) {
            closeLane();
            m_laneFrequency.append(p.kHz);
            m_laneFirstRow.append(static_cast<int>(m_rowLane.size()));
        }
        int row = 0;
        while (row < rowEnds.size() && rowEnds.at(row) > p.span.from)
            ++row;
        if (row == rowEnds.size()) {
            rowEnds.append(0);
            laneRows.append(QList<TimelineBar>());
        }
        rowEnds[row] = p.span.to;
        laneRows[row].append({p.entry, 0, p.span.from, p.span.to, p.span.beganDayBefore});
    }
    closeLane();
    m_rowFirstBar.append(static_cast<int>(m_bars.size()));

    m_entryBars.reserve(m_bars.size());
    for (int b = 0; b < barCount(); ++b)
        m_entryBars.append({m_bars.at(b).entry, b});
    std::sort(m_entryBars.begin(), m_entryBars.end());
}

void TimelineLayout::judge(const ScheduleTable& table, const OnAirRule& now, const AiringDay& day)
{
    m_states.resize(m_bars.size());
    const int hhmm = now.timeOfDay();
    const int minute = hhmm / 100 * 60 + hhmm % 100;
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
    const auto first = std::partition_point(
        begin, end, [from](const TimelineBar& b) { return b.to <= from; });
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
    const auto it = std::partition_point(
        begin, end, [minute](const TimelineBar& b) { return b.to <= minute; });
    if (it == end || it->from > minute)
        return -1;
    return static_cast<int>(it - m_bars.cbegin());
}

QList<int> TimelineLayout::barsOf(int entry) const
{
    QList<int> found;
    auto it = std::lower_bound(m_entryBars.cbegin(), m_entryBars.cend(), std::pair{entry, -1});
    for (; it != m_entryBars.cend() && it->first == entry; ++it)
        found.append(it->second);
    std::sort(found.begin(), found.end(),
              [this](int a, int b) { return m_bars.at(a).from < m_bars.at(b).from; });
    return found;
}

int TimelineLayout::previousInRow(int bar) const
{
    if (bar <= 0 || bar >= barCount())
        return -1;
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
    const double middle = (to.from + to.to) / 2.0;
    int best = -1;
    double bestDistance = 0;
    for (int b = m_rowFirstBar.at(row); b < m_rowFirstBar.at(row + 1); ++b) {
        const TimelineBar& c = m_bars.at(b);
        const double distance = middle < c.from ? c.from - middle : middle >= c.to ? middle - c.to + 1 : 0;
        if (best < 0 || distance < bestDistance) {
            best = b;
            bestDistance = distance;
        }
    }
    return best;
}
