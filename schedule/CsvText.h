#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Reading comma-separated text as the listener's own files are written (favourites, the reception
// log): UTF-8, an optional byte order mark, fields quoted with '"' where they hold a comma, a
// quote or a line end, records ending in LF, CR LF or CR; blank lines are no records.
namespace CsvText {

struct Record {
    int line = 0; // where it begins, from 1
    QStringList fields;
};

struct Read {
    QList<Record> records;
    // Why the bytes are no such text ("is not UTF-8 text"); empty when they are.
    QString error;
};

Read read(const QByteArray& bytes);

// The records after a header line of these columns (the same names, trimmed, in any case); the
// error names the kind of file ("a reception log") when the text does not begin with that line.
Read readAfterHeader(const QByteArray& bytes, const QStringList& columns, const QString& kind);

} // namespace CsvText
