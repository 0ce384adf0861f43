#pragma once

#include "ScheduleTable.h"

#include <QByteArray>
#include <QStringList>
#include <QStringView>

// Turns schedule text (a header line, then one ";"-separated broadcast per line) into the table.
namespace ScheduleParser {

// The entry lines of a schedule text: lines end at LF, CR LF or CR; the first line (the header) is
// skipped, and so is every line that is empty or holds only white space. Linear in the text's size.
QStringList splitEntryLines(const QString& text);

// Fills every array of the table from its entry lines.
ScheduleTable parseEntries(QStringList entryLines);

// Decode, split and parse in one go.
ScheduleTable parseScheduleBytes(const QByteArray& bytes);

} // namespace ScheduleParser
