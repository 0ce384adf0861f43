#pragma once

#include "LogEntry.h"

#include <QByteArray>
#include <QString>

// The reception log as a CSV file: UTF-8, comma separated, a field with a comma, semicolon,
// quote, line end or space at either end in double quotes (RFC 4180), one header line:
//
//   Date(UTC),Time(UTC),kHz,Station,Country,Language,Target,Site,Mode,SINPO,Receiver,Antenna,Remarks
//
// The date is YYYY-MM-DD, the time HH:MM (HH:MM:SS when the seconds are not 0), the frequency
// in kHz with the decimals it has ("7245.5"), SINPO five characters or empty.
//
// Reading is all or nothing: a file without the header, not UTF-8, with a NUL byte, a quote left
// open or a line that makes no entry is malformed, and none of it is taken.
namespace ReceptionLogCsv {

// The file is read only to this size (100,000 entries take about 10 MB).
inline constexpr qint64 maxBytes = 64 * 1024 * 1024;

struct Parsed {
    bool malformed = false;
    // Why, to follow "The file ": "is not UTF-8 text", "line 7: the frequency is not kHz".
    QString error;
    LogEntries entries;
};

QByteArray header();
// Appends the entry as one line.
void appendRecord(QByteArray& out, const LogEntry& entry);
QByteArray write(const LogEntries& entries);
Parsed parse(const QByteArray& bytes);

// "3 entries added, 1 duplicate left out."
QString importSummary(int added, int duplicates);

} // namespace ReceptionLogCsv
