#pragma once

#include "schedule/ScheduleTable.h"

#include <QHash>
#include <QList>
#include <QString>
#include <array>

// What the timeline's colours tell apart.
enum class ColourBy { Language, Target, Country };

// The colours of the timeline's bars: the codes of one field (language, target or country) that
// the most bars have get a colour each, the rest share a grey. The colours are Paul Tol's "muted"
// qualitative scheme, made to stay apart for colour-blind readers and to carry black or white text;
// they are mid-tones, so they stand out on a light and on a dark background alike.
class ColourKeys
{
public:
    static constexpr std::array<quint32, 9> colours = {
        0xCC6677, 0x332288, 0xDDCC77, 0x117733, 0x88CCEE, 0x882255, 0x44AA99, 0x999933, 0xAA4499};
    // Every other code.
    static constexpr quint32 otherColour = 0xBBBBBB;
    static constexpr int other = -1;

    struct LegendItem {
        QString code; // empty for the grey of every other code
        int colour = other;
        int bars = 0;
    };

    static QStringView codeOf(const ScheduleTable& table, int entry, ColourBy by);

    // Counts the codes of the entries (one count per entry given) and gives colours to the most
    // frequent ones; a tie goes to the code that sorts first.
    void assign(const ScheduleTable& table, const QList<int>& entries, ColourBy by);
    ColourBy colourBy() const { return m_by; }
    // The colour (an index into colours) of an entry's code, or other; asked of the table the
    // colours were assigned from, unchanged since.
    int colourOf(const ScheduleTable& table, int entry) const;
    static quint32 rgb(int colour) { return colour >= 0 ? colours.at(colour) : otherColour; }
    // The coloured codes, most frequent first, then the grey when any entry has it.
    const QList<LegendItem>& legend() const { return m_legend; }

private:
    ColourBy m_by = ColourBy::Language;
    static const QString& fieldOf(const ScheduleTable& table, int entry, ColourBy by);

    // The schedule's strings are shared between equal fields (the parser keeps one copy of each),
    // so the codes are counted by where their text lies, and hashed as text only once each.
    QHash<const QChar*, int> m_colourOfText;
    QHash<QString, int> m_colourOfCode;
    QList<LegendItem> m_legend;
};
