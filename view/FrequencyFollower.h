#pragma once

#include "schedule/OnAirRule.h"
#include "view/ListSelection.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

struct ScheduleTable;

// How the list follows the frequency the radio reports, decided without widgets: it keeps the
// last frequency set and the one the list tuned, holds a report while the pointer is at work on
// the list, and says for each report what the label shows and what the list does.
class FrequencyFollower
{
public:
    // What the list looks like when a report comes.
    struct List {
        const ScheduleTable* table = nullptr;
        // The rows in the order shown.
        const QList<ListedEntry>* rows = nullptr;
        // Scroll to the nearest row (the setting), or refill the list around the frequency.
        bool scrollToRow = true;
        bool onNowButtonDown = false;
        // What decides the bold and On Now of refilled rows: the moment and whether days and
        // dates count (an OnAirRule is made of them only for a refill).
        QDateTime moment;
        bool useDaysAndDates = true;
        // A click or a press on the list is under way: rows must not move under it.
        bool pointerBusy = false;
    };

    struct Decision {
        enum class Action {
            Hold,      // the pointer is at work: nothing changes until it is done
            LabelOnly, // the label shows the report; the list stays as it is
            ScrollTo,  // the label shows the report; the list scrolls to row and selects it
            Refill,    // the label shows the report; the list holds rows
        };
        Action action = Action::Hold;
        QString label;
        int row = -1;
        QList<ListedEntry> rows;
    };

    // A double-click tuned kHz: the radio confirming it leaves the list where it is, and what
    // the radio said during the double-click came before it.
    void tunedFromList(double kHz);
    // A link that cannot read its radio back tuned kHz: its own tuning counts as the last
    // frequency set, so that its echo does not refill the list.
    void tunedWithoutReadBack(double kHz);
    Decision report(double kHz, const List& list);
    // The report held while the pointer was busy, taken.
    std::optional<double> takeHeld();
    // Update (or Clear) rebuilt the list: the minute refresh may rebuild it again.
    void release() { m_holdsList = false; }

    // The last frequency set, in whole kHz (truncated), 0 before any.
    int lastSetKHz() const { return m_lastSetKHz; }
    // Whether the list shows where the radio went, so that the minute refresh leaves it alone.
    bool holdsList() const { return m_holdsList; }

    // "77.5 kHz": the exact frequency, as the Frequency column shows it.
    static QString labelText(double kHz);

private:
    int m_lastSetKHz = 0;
    std::optional<double> m_tunedFromList;
    std::optional<double> m_held;
    bool m_holdsList = false;
};
