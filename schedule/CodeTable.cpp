/*
 * Turns the text of three code table files into parallel lists of codes and names, one pair per
 * kept line: country lines split on a tab, target lines on " - ", and language lines are cut at
 * fixed columns. Names are shortened by ZapExtraneousChars and trimTrailingSpaces.
 */
#include "CodeTable.h"

namespace {

// The lines of a code table file: every piece before the last LF.
QStringList linesBeforeLastLineFeed(const QString& text)
{
    QStringList pieces = text.split(QLatin1Char('\n'));
    // The piece after the last LF is dropped whether it is empty or an unterminated line; text
    // with no LF gives no lines.
    pieces.removeLast();
    return pieces;
}

} // namespace

CodeTable CodeTable::readCountries(const QString& text)
{
    CodeTable table;
    for (const QString& line : linesBeforeLastLineFeed(text)) {
        const QStringList pieces = line.split(QLatin1Char('\t'));
        // Lines that do not split into exactly two pieces are skipped, so codes and names stay the
        // same length.
        if (pieces.size() != 2)
            continue;
        // The first three characters of the code piece are dropped.
        table.codes.append(pieces.at(0).mid(3));
        table.names.append(ZapExtraneousChars(pieces.at(1)));
    }
    return table;
}

CodeTable CodeTable::readTargets(const QString& text)
{
    CodeTable table;
    for (const QString& line : linesBeforeLastLineFeed(text)) {
        const QStringList pieces = line.split(QLatin1String(" - "));
        if (pieces.size() != 2)
            continue;
        table.codes.append(trimTrailingSpaces(pieces.at(0).mid(3)));
        table.names.append(pieces.at(1));
    }
    return table;
}

CodeTable CodeTable::readLanguages(const QString& text)
{
    CodeTable table;
    for (const QString& line : linesBeforeLastLineFeed(text)) {
        // Every line is kept here: the code is columns 3 to 5 and the name runs from column 9; a
        // short line gives empty strings.
        table.codes.append(trimTrailingSpaces(line.mid(3, 3)));
        table.names.append(trimTrailingSpaces(ZapExtraneousChars(line.mid(9))));
    }
    return table;
}

QString CodeTable::ZapExtraneousChars(const QString& text)
{
    // The text is cut just before the first of these marks, so "Abc*x" gives "Abc"; text without
    // any comes back whole.
    static const QString marks = QStringLiteral("*([=:");
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (marks.contains(text.at(i)))
            return text.left(i);
    }
    return text;
}

QString CodeTable::trimTrailingSpaces(const QString& text)
{
    qsizetype end = text.size();
    // Only spaces are removed; tabs and other blanks stay.
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}
