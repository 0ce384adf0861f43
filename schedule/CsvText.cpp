/*
 * Turns the bytes of a CSV file into records. read drops a UTF-8 byte order mark, turns away bytes
 * holding NUL or not valid UTF-8, then has splitRecords walk the text one character at a time.
 * readAfterHeader runs read, takes off the first record and keeps the rest only when that record
 * names the expected columns. On every failure the records are empty and error says why.
 */
#include "CsvText.h"

#include <QStringDecoder>
#include <algorithm>

namespace {

// Splits the text into records of fields; false when a quoted field is left open.
bool splitRecords(const QString& text, QList<CsvText::Record>& records)
{
    CsvText::Record record;
    QString field;
    bool inQuotes = false;
    bool any = false; // the record has something
    int line = 1;
    record.line = 1;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            if (c == u'"') {
                // A doubled quote inside quotes is one quote: "a""b" gives a"b.
                if (i + 1 < n && text.at(i + 1) == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                if (c == u'\n')
                    ++line;
                field += c;
            }
            continue;
        }
        // A quote opens quoting anywhere in a field and counts as content, so a line holding only
        // "" is a record of one empty field.
        if (c == u'"') {
            inQuotes = true;
            any = true;
        } else if (c == u',') {
            record.fields.append(field);
            field.clear();
            any = true;
        } else if (c == u'\n' || c == u'\r') {
            // CR LF is one line end, not two.
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            // A blank line gives no record but still advances the line count.
            if (any || !field.isEmpty()) {
                record.fields.append(field);
                records.append(record);
            }
            ++line;
            record = CsvText::Record();
            record.line = line;
            field.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    if (inQuotes)
        return false;
    // The last record is kept even without a line end after it.
    if (any || !field.isEmpty()) {
        record.fields.append(field);
        records.append(record);
    }
    return true;
}

} // namespace

CsvText::Read CsvText::read(const QByteArray& bytes)
{
    Read read;
    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    // Checked before decoding, since NUL decodes as valid UTF-8.
    if (body.contains('\0')) {
        read.error = QStringLiteral("is not text");
        return read;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(body);
    if (decoder.hasError()) {
        read.error = QStringLiteral("is not UTF-8 text");
        return read;
    }
    if (!splitRecords(text, read.records)) {
        read.records.clear();
        read.error = QStringLiteral("has a quoted field that is never closed");
        return read;
    }
    if (read.records.isEmpty())
        read.error = QStringLiteral("is empty");
    return read;
}

CsvText::Read CsvText::readAfterHeader(const QByteArray& bytes, const QStringList& columns,
                                       const QString& kind)
{
    Read read = CsvText::read(bytes);
    // With no error there is at least one record, so takeFirst has one to take.
    if (!read.error.isEmpty())
        return read;
    const QStringList head = read.records.takeFirst().fields;
    // Only the header fields are trimmed; " FREQ " matches a column "freq", but a header with one
    // field more or less never matches.
    const bool isHeader = head.size() == columns.size() &&
                          std::equal(head.cbegin(), head.cend(), columns.cbegin(),
                                     [](const QString& h, const QString& c) {
                                         return h.trimmed().compare(c, Qt::CaseInsensitive) == 0;
                                     });
    if (!isHeader) {
        read.records.clear();
        read.error = QStringLiteral("does not begin with the header line of ") + kind;
    }
    return read;
}
