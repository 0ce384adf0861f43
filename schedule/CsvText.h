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

// Takes the first record off (there is one in a read without error) and says whether it is the
// header line of these columns: the same names, trimmed, in any case.
bool takeHeader(QList<Record>& records, const QStringList& columns);

} // namespace CsvText
