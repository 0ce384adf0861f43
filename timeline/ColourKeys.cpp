/*
 * Counts how many of the given entries share each code of one field, gives a colour to each of the
 * most common non-empty codes while colours last, and gives grey to the rest. It also records the
 * colour of each distinct string buffer it saw. colourOf can then find a colour by pointer and
 * only falls back to the trimmed text for buffers it has not seen.
 */
#include "ColourKeys.h"

#include <algorithm>

const QString& ColourKeys::fieldOf(const ScheduleTable& table, int entry, ColourBy by)
{
    switch (by) {
    case ColourBy::Target:
        return table.targetArray.at(entry);
    case ColourBy::Country:
        return table.ituArray.at(entry);
    case ColourBy::Language:
        break;
    }
    return table.langArray.at(entry);
}

QStringView ColourKeys::codeOf(const ScheduleTable& table, int entry, ColourBy by)
{
    return QStringView(fieldOf(table, entry, by)).trimmed();
}

void ColourKeys::assign(const ScheduleTable& table, const QList<int>& entries, ColourBy by)
{
    m_by = by;
    m_colourOfText.clear();
    m_colourOfCode.clear();
    m_legend.clear();
    // Keyed by where the text lies, so equal texts in separate buffers get separate keys; they are
    // merged by text below.
    QHash<const QChar*, qsizetype> textIndex;
    QList<std::pair<QString, int>> texts; // each text found, and how many entries have it
    for (const int entry : entries) {
        if (entry < 0 || entry >= table.size())
            continue;
        const QString& field = fieldOf(table, entry, by);
        auto it = textIndex.find(field.constData());
        if (it == textIndex.end()) {
            it = textIndex.insert(field.constData(), texts.size());
            texts.append({field, 0});
        }
        ++texts[*it].second;
    }
    QHash<QString, int> counts;
    // Trimming here lets a code with and without surrounding spaces share one count, and each
    // distinct buffer is hashed as text only once.
    for (auto& [text, n] : texts) {
        text = text.trimmed();
        counts[text] += n;
    }
    QList<std::pair<QString, int>> items;
    items.reserve(counts.size());
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        items.append({it.key(), it.value()});
    // Most entries first, then by code, so the same entries always give the same colours.
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    int otherBars = 0;
    for (const auto& [code, bars] : items) {
        // An empty code never gets a colour; it and every code past the last colour add to the
        // grey item's count.
        if (m_legend.size() < qsizetype(colours.size()) && !code.isEmpty()) {
            const int colour = static_cast<int>(m_legend.size());
            m_colourOfCode.insert(code, colour);
            m_legend.append({code, colour, bars});
        } else {
            otherBars += bars;
        }
    }
    if (otherBars > 0)
        m_legend.append({QString(), other, otherBars});
    // Each buffer seen takes its trimmed code's colour, or other.
    for (auto it = textIndex.cbegin(); it != textIndex.cend(); ++it)
        m_colourOfText.insert(it.key(), m_colourOfCode.value(texts.at(*it).first, other));
}

int ColourKeys::colourOf(const ScheduleTable& table, int entry) const
{
    const QString& field = fieldOf(table, entry, m_by);
    if (const auto it = m_colourOfText.constFind(field.constData()); it != m_colourOfText.cend())
        return *it;
    // A buffer not seen by assign, such as one of an entry that was left out, is looked up by its
    // trimmed text.
    return m_colourOfCode.value(codeOf(table, entry, m_by).toString(), other);
}
