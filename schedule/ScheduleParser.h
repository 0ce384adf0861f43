#pragma once

#include "ScheduleTable.h"

#include <QByteArray>
#include <QStringList>
#include <QStringView>

// Turns schedule text (a header line, then one ";"-separated broadcast per line) into the table.
namespace ScheduleParser {

// How many skipped lines a table names by their line number.
inline constexpr int namedSkippedLines = 5;

// The entry lines of a schedule text: lines end at LF, CR LF or CR; the first line (the header) is
// skipped, and so is every line that is empty or holds only white space. Linear in the text's size.
// blankLineNumbers, when given, receives the line numbers of the blank lines skipped (the header
// is line 1).
QStringList splitEntryLines(const QString& text, QList<int>* blankLineNumbers = nullptr);

// Whether an entry line is a broadcast: it reaches the target (field 7) and its frequency is a
// number above 0.
bool isBroadcast(QStringView entryLine);

// Fills every array of the table from the entry lines that are broadcasts; the others are left
// out and counted (see ScheduleTable), entry line i named as line i + 2 (after the header).
ScheduleTable parseEntries(const QStringList& entryLines);

// Decode, split and parse in one go, the lines read where they stand in the decoded text.
ScheduleTable parseScheduleBytes(const QByteArray& bytes);

} // namespace ScheduleParser
