#include "ColourKeys.h"

#include <algorithm>

QString ColourKeys::codeOf(const ScheduleTable& table, int entry, ColourBy by)
{
    switch (by) {
    case ColourBy::Language:
        return table.langArray.at(entry).trimmed();
    case ColourBy::Target:
        return table.targetArray.at(entry).trimmed();
    case ColourBy::Country:
        return table.ituArray.at(entry).trimmed();
    }
    return {};
}

void ColourKeys::assign(const ScheduleTable& table, const QList<int>& entries, ColourBy by)
{
    m_by = by;
    m_colourOfCode.clear();
    m_legend.clear();
    QHash<QString, int> counts;
    for (const int entry : entries)
        if (entry >= 0 && entry < table.size())
            ++counts[codeOf(table, entry, by)];
    QList<LegendItem> items;
    items.reserve(counts.size());
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        items.append({it.key(), other, it.value()});
    std::sort(items.begin(), items.end(), [](const LegendItem& a, const LegendItem& b) {
        return a.bars != b.bars ? a.bars > b.bars : a.code < b.code;
    });
    int otherBars = 0;
    for (LegendItem item : items) {
        if (m_legend.size() < qsizetype(colours.size()) && !item.code.isEmpty()) {
            item.colour = static_cast<int>(m_legend.size());
            m_colourOfCode.insert(item.code, item.colour);
            m_legend.append(item);
        } else {
            otherBars += item.bars;
        }
    }
    if (otherBars > 0)
        m_legend.append({QString(), other, otherBars});
}

int ColourKeys::colourOf(const ScheduleTable& table, int entry) const
{
    return m_colourOfCode.value(codeOf(table, entry, m_by), other);
}
