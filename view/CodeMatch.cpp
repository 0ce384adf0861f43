/*
 * Matches a chosen or typed code against schedule fields, and builds the named, sorted rows of the
 * filter pop-ups. For targets, targetPrefixes and withoutPrefixLines split the table into prefixes
 * and areas. targetParts joins each prefix to an area and drops the joins that have lines of their
 * own, and targetChoices turns those parts into rows. codesIn gathers a field's distinct codes,
 * and choices and targetChoices name them. Both pass their rows through alphabeticalOrder, whose
 * keys ignore case and accents, so equal names keep their first order.
 */
#include "CodeMatch.h"

#include <QLocale>
#include <QSet>
#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace {

// "C.." names the prefix "C".
bool isPrefixLine(const QString& code)
{
    // Only one dot pair, at the very end: "C..." and "E.E.." keep a dot after chopping and are not
    // prefix lines, while ".." alone passes with an empty prefix.
    return code.size() >= 2 && code.endsWith(QStringLiteral("..")) &&
           !code.chopped(2).contains(u'.');
}

bool tableHolds(const CodeTable& targets, const QString& code)
{
    // Table codes are trimmed and compared without regard to case; `code` is compared as given, so
    // callers pass it built from a trimmed area.
    return std::any_of(targets.codes.cbegin(), targets.codes.cend(), [&](const QString& c) {
        return c.trimmed().compare(code, Qt::CaseInsensitive) == 0;
    });
}

// The choices in the alphabetical order of their names.
QList<CodeMatch::Choice> sortedChoices(const QList<CodeMatch::Choice>& unsorted,
                                       const QStringList& names)
{
    QList<CodeMatch::Choice> sorted;
    sorted.reserve(unsorted.size());
    // `names` runs parallel to `unsorted`, name k belonging to choice k, so the order of the names
    // reorders the choices.
    for (const int k : CodeMatch::alphabeticalOrder(names))
        sorted.append(unsorted.at(k));
    return sorted;
}

} // namespace

namespace CodeMatch {

QStringList targetPrefixes(const CodeTable& targets)
{
    QStringList prefixes;
    for (const QString& code : targets.codes) {
        // Trimmed before the test, so " W.. " still names prefix "W"; prefixes keep table order,
        // and that order becomes the order of an area's parts.
        const QString c = code.trimmed();
        if (isPrefixLine(c))
            prefixes.append(c.chopped(2));
    }
    return prefixes;
}

CodeTable withoutPrefixLines(const CodeTable& targets)
{
    CodeTable kept;
    for (int k = 0; k < targets.size(); ++k) {
        if (isPrefixLine(targets.codes.at(k).trimmed()))
            continue;
        kept.codes.append(targets.codes.at(k));
        // names.value(k) gives an empty name where the names list is shorter, so kept.codes and
        // kept.names always stay the same length.
        kept.names.append(targets.names.value(k));
    }
    return kept;
}

QStringList targetParts(const CodeTable& targets, const QString& code)
{
    const QString area = code.trimmed();
    QStringList parts;
    // An empty code or a prefix line has no parts, so "W.." never turns into "CW..", "EW.." and so
    // on.
    if (area.isEmpty() || isPrefixLine(area))
        return parts;
    for (const QString& prefix : targetPrefixes(targets)) {
        const QString part = prefix + area;
        // For area "NE" and prefix "E", "ENE" has its own line and is dropped; for "Eu" and prefix
        // "W", "WEu" has none and becomes a part.
        if (!tableHolds(targets, part))
            parts.append(part);
    }
    return parts;
}

QStringList targetParts(const CodeTable& targets, const QString& code,
                        const QStringList& knownCodes)
{
    QStringList parts;
    for (const QString& part : targetParts(targets, code)) {
        // Filters the full part list rather than the codes, so prefix order survives: knownCodes
        // {"WAf", "CAf"} give {"CAf", "WAf"} for "Af" when C precedes W in the table.
        if (knownCodes.contains(part, Qt::CaseInsensitive))
            parts.append(part);
    }
    return parts;
}

bool targetMatches(const QString& code, const QStringList& parts, const QString& field)
{
    const QString f = field.trimmed();
    // The field and the code are trimmed here; the parts were built from a trimmed area and are
    // compared as they stand.
    return f.compare(code.trimmed(), Qt::CaseInsensitive) == 0 ||
           parts.contains(f, Qt::CaseInsensitive);
}

bool languageMatches(const QString& code, const QString& field)
{
    // Views, not copies: the filter and the search ask this for every entry.
    const QStringView wanted = QStringView(code).trimmed();
    // The whole field equal to the code settles the usual one-language field without tokenizing;
    // an empty code matches only an empty field, since the next test never searches a list for it.
    if (QStringView(field).compare(wanted, Qt::CaseInsensitive) == 0)
        return true;
    if (wanted.isEmpty() || !field.contains(u','))
        return false;
    // Items are trimmed before comparing, so code "E" matches field "D, E".
    for (const QStringView item : QStringView(field).tokenize(u',')) {
        if (item.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

static QString alphabeticalKey(QStringView name)
{
    // The names are English, mostly plain Latin letters: folding case and taking the accents off
    // gives the order an English collation gives them, without loading a collator's tables.
    const QString decomposed = name.trimmed().toString().normalized(QString::NormalizationForm_D);
    QString key;
    key.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            key.append(c.toCaseFolded());
    }
    return key;
}

QList<int> alphabeticalOrder(const QStringList& names)
{
    QList<int> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    // One key per name, made once: the sort compares keys, not texts folded anew.
    QStringList keys;
    keys.reserve(names.size());
    for (const QString& name : names)
        keys.append(alphabeticalKey(name));
    // QString's operator< compares UTF-16 code units; stable_sort keeps equal keys in input order,
    // so names {"b", "A", "a"} give {1, 2, 0}.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return keys.at(a) < keys.at(b); });
    return order;
}

CodeTable sortedByName(const CodeTable& table)
{
    CodeTable sorted;
    QStringList names = table.names;
    // Padding or cutting the names to the number of codes gives every line a name; a line without
    // one gets an empty name, whose empty key sorts it first.
    names.resize(table.codes.size());
    for (const int k : alphabeticalOrder(names)) {
        sorted.codes.append(table.codes.at(k));
        sorted.names.append(names.at(k));
    }
    return sorted;
}

QString targetEntryText(const QString& name, const QStringList& parts)
{
    // Without parts the name comes back as given, untrimmed; with parts it is trimmed before the
    // list is appended.
    if (parts.isEmpty())
        return name;
    return name.trimmed() + QStringLiteral(": also ") + parts.join(QStringLiteral(", "));
}

QStringList codesIn(const QStringList& field, bool splitLists)
{
    // A season holds a few hundred distinct codes among its thousands of entries. The parser
    // shares one string among the entries of a code, so repeats are found by their characters'
    // address, without hashing text: first in a small table indexed by the address, which finds
    // nearly all of them with one read, then in the set of every address seen.
    std::array<const QChar*, 1024> recent{};
    QSet<const QChar*> seen;
    QSet<QString> distinct;
    QStringList codes;
    auto add = [&](const QString& code) {
        // `distinct` catches the repeats that addresses miss, such as equal strings the parser did
        // not share, or list items: with splitLists, "D,E" then "E" yield {"D", "E"}.
        if (!code.isEmpty() && !distinct.contains(code)) {
            distinct.insert(code);
            codes.append(code);
        }
    };
    for (const QString& value : field) {
        const QChar* const characters = value.constData();
        // The slot comes from the address shifted right by four bits, modulo the table's size. A
        // hit means this very string was just handled; a miss overwrites the slot, so an address
        // pushed out of it is still caught by `seen`.
        const QChar*& slot = recent[(quintptr(characters) >> 4) % recent.size()];
        if (slot == characters)
            continue;
        slot = characters;
        if (seen.contains(characters))
            continue;
        seen.insert(characters);
        // The comma test keeps single codes from being tokenized.
        if (splitLists && value.contains(u',')) {
            for (const QStringView item : QStringView(value).tokenize(u','))
                add(item.trimmed().toString());
        } else {
            add(value.trimmed());
        }
    }
    return codes;
}

QList<Choice> choices(const QHash<QString, QString>& names, const QStringList& codes)
{
    QList<Choice> rows;
    QStringList rowNames;
    rows.reserve(codes.size());
    rowNames.reserve(codes.size());
    for (const QString& code : codes) {
        // Names are looked up by the code as given; a code without a name is shown and sorted as
        // the code itself.
        const QString name = names.value(code);
        rowNames.append(name.isEmpty() ? code : name);
        rows.append({code, rowNames.last(), {}});
    }
    return sortedChoices(rows, rowNames);
}

QList<Choice> targetChoices(const CodeTable& targets, const QHash<QString, QString>& countryNames,
                            const QStringList& codes)
{
    // Lower-cased keys make these tests case-insensitive; `covered` collects every code that
    // already has a row or is listed as a part of one.
    QSet<QString> known;
    for (const QString& code : codes)
        known.insert(code.toLower());
    QSet<QString> covered;
    QList<Choice> rows;
    QStringList rowNames;
    const CodeTable areas = withoutPrefixLines(targets);
    for (int k = 0; k < areas.size(); ++k) {
        const QString code = areas.codes.at(k).trimmed();
        const QStringList parts = targetParts(targets, code, codes);
        // First pass, in table order: an area gets a row when it occurs in `codes` or has parts
        // among them, even when it does not occur itself.
        if (!known.contains(code.toLower()) && parts.isEmpty())
            continue;
        // A repeated table line, or an area already listed as a part of an earlier row, gets no
        // second row.
        if (covered.contains(code.toLower()))
            continue;
        covered.insert(code.toLower());
        for (const QString& part : parts)
            covered.insert(part.toLower());
        const QString name = areas.names.value(k).trimmed();
        rowNames.append(name.isEmpty() ? code : name);
        rows.append({code, targetEntryText(rowNames.last(), parts), parts});
    }
    // Second pass, in the order of `codes`: what no area row covers. With "Af" an area of the
    // table and "W" a prefix, codes {"Af", "WAf", "G"} give an "Af" row with part "WAf" and a row
    // for "G", and no row for "WAf".
    for (const QString& code : codes) {
        if (covered.contains(code.toLower()))
            continue;
        covered.insert(code.toLower());
        const QString name = countryNames.value(code);
        rowNames.append(name.isEmpty() ? code : name);
        rows.append({code, rowNames.last(), {}});
    }
    return sortedChoices(rows, rowNames);
}

} // namespace CodeMatch
