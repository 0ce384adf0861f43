#pragma once

#include "schedule/CodeTable.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// How a code chosen in a filter pop-up, or typed into a search, meets the code fields of the
// schedule, and how the pop-ups order and describe the code tables.
//
// Target areas: the target table's lines "C..", "E..", "N..", "S.." and "W.." are not areas but
// prefixes (Central, East, North, South, West) that make a part of an area: "WAf" is West Africa.
// An area code X therefore also matches prefix + X ("CEu", "EEu", "NEu", "SEu", "WEu" for "Eu"),
// unless prefix + X has a line of its own in the table: then it is an area of its own, as "ENE"
// (East-northeast) is not a part of "NE" (Northeast). Only prefixed codes that occur in the
// schedule, or that the caller lists, are offered as parts.
//
// Languages: a language field may list several languages ("D,E"); a language code matches a
// field that is the code or a list holding it.
namespace CodeMatch {

// The prefix letters that the table's "P.." lines name ("C", "E", ...), in table order.
QStringList targetPrefixes(const CodeTable& targets);

// The table without its prefix lines: only codes that a broadcast can be aimed at.
CodeTable withoutPrefixLines(const CodeTable& targets);

// The parts of the area `code` that the prefixes make of it, among `knownCodes` (the target codes
// of the schedule), in prefix order; codes compared without regard to case. Empty for a code that
// has no parts there or whose prefixed forms have lines of their own.
QStringList targetParts(const CodeTable& targets, const QString& code,
                        const QStringList& knownCodes);

// The same for every prefix: the area's parts whatever the schedule holds ("CAf", ..., "WAf").
QStringList targetParts(const CodeTable& targets, const QString& code);

// Whether a target field is the chosen code or one of its parts (without regard to case).
bool targetMatches(const QString& code, const QStringList& parts, const QString& field);

// Whether a language field is the code or a comma-separated list holding it (without regard to
// case, spaces around the list's items ignored).
bool languageMatches(const QString& code, const QString& field);

// The order in which a pop-up lists the names: indices into `names`, alphabetical without regard
// to case and accents, ties in table order.
QList<int> alphabeticalOrder(const QStringList& names);

// The table with its lines in the alphabetical order of their names.
CodeTable sortedByName(const CodeTable& table);

// What a target pop-up row shows: the area's name, then its parts when it has any
// ("Africa: also CAf, EAf, NAf, SAf, WAf").
QString targetEntryText(const QString& name, const QStringList& parts);

// The distinct codes of a schedule field (its element for each entry), trimmed, without the empty
// one, in the order first met; with splitLists each item of a list ("D,E") counts on its own.
QStringList codesIn(const QStringList& field, bool splitLists = false);

// One row of a filter pop-up: the code it chooses, the text it shows and, for a target area, the
// parts of it that match as well.
struct Choice {
    QString code;
    QString text;
    QStringList parts;
};

// The rows for the codes: each with its name (the code itself when it has none), alphabetically by
// name. The names by code as CodeNames::table makes them.
QList<Choice> choices(const QHash<QString, QString>& names, const QStringList& codes);

// The target rows for the codes: each area of the table (prefix lines left out) that is one of the
// codes or has parts among them, with those parts; then every other code that is not such a part,
// a broadcast aimed at one country, named by the country table (or by itself); all alphabetically
// by name. Codes are compared without regard to case.
QList<Choice> targetChoices(const CodeTable& targets, const QHash<QString, QString>& countryNames,
                            const QStringList& codes);

} // namespace CodeMatch
