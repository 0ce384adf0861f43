#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <iterator>

// One text field of every entry of a schedule. A season holds a few thousand distinct texts among
// its ten thousand entries: each distinct text is kept once, and an entry holds its number (4
// bytes where a string would take 24). Reads like a QStringList.
class TextColumn
{
public:
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = QString;
        using difference_type = qsizetype;
        using pointer = const QString*;
        using reference = const QString&;

        const_iterator() = default;
        const_iterator(const TextColumn* column, qsizetype i) : m_column(column), m_i(i) {}
        const QString& operator*() const { return m_column->at(m_i); }
        const QString* operator->() const { return &m_column->at(m_i); }
        const_iterator& operator++()
        {
            ++m_i;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_i;
            return before;
        }
        bool operator==(const const_iterator& other) const { return m_i == other.m_i; }

    private:
        const TextColumn* m_column = nullptr;
        qsizetype m_i = 0;
    };

    TextColumn() = default;
    TextColumn(std::initializer_list<QString> texts);

    qsizetype size() const { return m_numbers.size(); }
    bool isEmpty() const { return m_numbers.isEmpty(); }
    const QString& at(qsizetype i) const { return m_texts.at(m_numbers.at(i)); }
    QString value(qsizetype i) const { return i >= 0 && i < size() ? at(i) : QString(); }
    const QString& first() const { return at(0); }
    const QString& last() const { return at(size() - 1); }
    qsizetype indexOf(QStringView text) const;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // The entries' texts, one each, as a plain list.
    QStringList toList() const { return {begin(), end()}; }
    // Every text the column holds, each once in the order first added (appended ones may repeat).
    const QStringList& texts() const { return m_texts; }
    // The number of an entry's text: equal numbers, equal texts.
    quint32 textNumber(qsizetype i) const { return m_numbers.at(i); }

    void reserve(qsizetype entries) { m_numbers.reserve(entries); }
    // An entry with a text of its own.
    void append(const QString& text);
    // Adds a text for entries to share, and returns its number for appendNumber.
    quint32 addText(const QString& text);
    void appendNumber(quint32 number) { m_numbers.append(number); }

private:
    QStringList m_texts;
    QList<quint32> m_numbers;
};
