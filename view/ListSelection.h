#pragma once

#include "schedule/OnAirRule.h"
#include "schedule/ScheduleTable.h"
#include "view/CodeNames.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

// Which schedule entries the list shows: pure functions of the schedule table, the state of the
// controls and the moment that decides what is on the air (an OnAirRule: the UTC date and time,
// and whether days and dates count). The main window only shows their result.

// One row of the list: the entry index and its mark (bold: on the air at the time of listing).
struct ListedEntry {
    int entry = 0;
    bool bold = false;
    bool operator==(const ListedEntry&) const = default;
};

// The search kinds, in the order of the search pop-up menu's rows.
enum class SearchKind { Station, Freq, Time, Country, Target, Language, Distance };
inline constexpr int searchKindCount = 7;

// A search: what to look for and in which field (see ListSelection::search).
struct ListSearch {
    SearchKind kind = SearchKind::Station;
    QString text;
    // The names of the codes, so that Country and Language find names as well; none: codes only.
    const CodeNames* names = nullptr;
    // Each entry's distance from the listener in km (NaN: not known), for a Distance search
    // ("within N km"); none finds nothing.
    const QList<float>* km = nullptr;
};

// What narrows a rebuilt list. A code without a value leaves its field unfiltered.
struct ListFilter {
    bool onNowButtonDown = false;
    std::optional<QString> countryCode;
    std::optional<QString> targetCode;
    // The parts of the chosen target area that match as well ("WAf" for "Af"; see CodeMatch).
    QStringList targetParts;
    std::optional<QString> languageCode;
    // Both inclusive, compared with the exact frequency: 77.5 kHz is above a limit of 77.
    int minFreq = 0;
    int maxFreq = 0;
    // A search narrows the list further, within everything above; none lists all that passes.
    std::optional<ListSearch> search;
    // Keeps only the entries it accepts (the Favourites button, Show Only Unheard); none keeps
    // all.
    std::function<bool(int entry)> keep;
};

struct RebuiltList {
    QList<ListedEntry> rows;
    // The row to show at the top: the row of the last listed entry whose index is at most the
    // entry asked for, else 0.
    int topRow = 0;
};

namespace ListSelection {

bool isOnNow(const ScheduleTable& table, int entry, const OnAirRule& now);
// The same for one entry at a UTC date and time; with useDaysAndDates false by the time of day.
bool isOnNow(const ScheduleTable& table, int entry, const QDateTime& utc, bool useDaysAndDates);

// The list that a rebuild shows: every entry, in entry order, that passes the On Now button, the
// three codes (compared without regard to case; the target also by its parts, the language also
// within a list of languages), both frequency limits (inclusive) and the search, if any; topRow
// for scrolling back to goToEntry.
RebuiltList rebuild(const ScheduleTable& table, const ListFilter& filter, const OnAirRule& now,
                    int goToEntry);

// The entries a search finds, in entry order: Station, Country and Target find the text anywhere
// in the field, Language needs the whole code or one whole item of a list of languages ("E" finds
// "D,E") (all without regard to case), Freq compares the
// whole number at the start of the text with the whole-kHz part of the frequency, Time finds the
// windows holding the time of day that searchTime reads (none for a text it refuses). Given the
// names, Country and Language also find the codes whose names match the text (see nameMatches).
// An empty text occurs in every field. With the On Now button down only entries on the air are
// kept.
QList<ListedEntry> search(const ScheduleTable& table, SearchKind kind, const QString& text,
                          bool onNowButtonDown, const OnAirRule& now,
                          const CodeNames* names = nullptr);

// The time of day a Time search looks for, as HHMM: the text is "HHMM" or "HH:MM" (the hour may
// be one digit before a colon; spaces around are ignored), from 00:00 to 23:59. None for any other
// text: "25:99", "930", "11.30".
std::optional<int> searchTime(const QString& text);

// Whether a search text finds a code by its name: the text (spaces around ignored) begins a word
// of the name, without regard to case ("ger" finds "Germany", "kingdom" "United Kingdom", but not
// "Algeria"). A text of one character finds no name: one letter is how EiBi writes the codes of
// the biggest countries and languages (D, E, F), and a search for "e" means English, not every
// name with a word beginning with e.
bool nameMatches(QStringView name, QStringView text);

// The entries within 1 kHz of kHz (kHz - 1 to kHz + 1, exact frequencies), in entry order; with
// the On Now button down only those on the air.
QList<ListedEntry> nearFrequency(const ScheduleTable& table, int kHz, bool onNowButtonDown,
                                 const OnAirRule& now);

// The first row, in the order given, whose frequency is kHz or more; -1 when there is none.
int firstRowAtOrAbove(const QList<double>& rowFrequencies, double kHz);
// The same over rows of the table.
int firstRowAtOrAbove(const QList<ListedEntry>& rows, const ScheduleTable& table, double kHz);

// The row the list scrolls to when it follows the radio on kHz (exact, as reported), in the order
// given: the first row of the listed frequency nearest to kHz (the lower of two as near); -1 for
// an empty list. A radio on 77.5 kHz shows the 77.5 kHz row, a radio 50 Hz off 9650 kHz the
// 9650 kHz row, whatever column the list is sorted by.
int followRow(const QList<double>& rowFrequencies, double kHz);

// The same over rowCount rows whose frequencies frequencyOfRow(row) gives.
template <typename FrequencyOfRow>
int followRow(int rowCount, const FrequencyOfRow& frequencyOfRow, double kHz)
{
    int found = -1;
    double nearest = std::numeric_limits<double>::infinity();
    double foundKHz = nearest;
    for (int row = 0; row < rowCount; ++row) {
        const double f = frequencyOfRow(row);
        const double distance = std::abs(f - kHz);
        if (distance < nearest || (distance == nearest && f < foundKHz)) {
            found = row;
            nearest = distance;
            foundKHz = f;
        }
    }
    return found;
}

} // namespace ListSelection
