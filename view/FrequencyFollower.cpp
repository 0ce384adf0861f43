#include "FrequencyFollower.h"

#include "schedule/FrequencyText.h"
#include "schedule/ScheduleTable.h"
#include "view/FrequencyFollowing.h"

void FrequencyFollower::tunedFromList(double kHz)
{
    m_tunedFromList = kHz;
    m_held.reset();
}

void FrequencyFollower::tunedWithoutReadBack(double kHz)
{
    m_lastSetKHz = FrequencyFollowing::truncatedKHz(kHz);
}

std::optional<double> FrequencyFollower::takeHeld()
{
    return std::exchange(m_held, std::nullopt);
}

QString FrequencyFollower::labelText(double kHz)
{
    return FrequencyText::fromKHz(kHz) + QStringLiteral(" kHz");
}

FrequencyFollower::Decision FrequencyFollower::report(double kHz, const List& list)
{
    Decision decision;
    // Rows moving between the two clicks of a double-click would tune another broadcast.
    if (list.pointerBusy) {
        m_held = kHz;
        return decision;
    }
    // The label shows every report, the same as before or not: it may have said where a refused
    // tune went, or what the link was doing; only the list waits for a change.
    decision.label = labelText(kHz);
    decision.action = Decision::Action::LabelOnly;
    // Compared rounded but remembered truncated: a report of 9649.7 acts every time it comes.
    const int k = FrequencyFollowing::roundedKHz(kHz);
    if (k == m_lastSetKHz)
        return decision;
    m_lastSetKHz = FrequencyFollowing::truncatedKHz(kHz);
    // The radio confirms the double-click: the row stays under the pointer.
    if (m_tunedFromList && FrequencyFollowing::confirms(kHz, *m_tunedFromList))
        return decision;
    m_tunedFromList.reset();
    m_holdsList = true;
    if (!list.table || !list.rows)
        return decision;
    if (list.scrollToRow) {
        // The exact frequency decides: a radio on 77.5 kHz shows the 77.5 kHz row, not 78.
        const QList<double>& freq = list.table->freqArray;
        const QList<ListedEntry>& rows = *list.rows;
        const int row = ListSelection::followRow(
            int(rows.size()), [&](int r) { return freq.at(rows.at(r).entry); }, kHz);
        if (row >= 0) {
            decision.action = Decision::Action::ScrollTo;
            decision.row = row;
        }
        return decision;
    }
    decision.action = Decision::Action::Refill;
    decision.rows = ListSelection::nearFrequency(*list.table, k, list.onNowButtonDown,
                                                 OnAirRule(list.moment, list.useDaysAndDates));
    return decision;
}
