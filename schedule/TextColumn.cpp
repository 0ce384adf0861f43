/*
 * Fills and searches a column of entry numbers into its distinct texts: append gives an entry a
 * text of its own, while addText returns a number for entries to share.
 */
#include "TextColumn.h"

TextColumn::TextColumn(std::initializer_list<QString> texts)
{
    reserve(qsizetype(texts.size()));
    for (const QString& text : texts)
        append(text);
}

qsizetype TextColumn::indexOf(QStringView text) const
{
    for (qsizetype i = 0; i < size(); ++i) {
        if (at(i) == text)
            return i;
    }
    return -1;
}

void TextColumn::append(const QString& text)
{
    appendNumber(addText(text));
}

quint32 TextColumn::addText(const QString& text)
{
    m_texts.append(text);
    return quint32(m_texts.size() - 1);
}
