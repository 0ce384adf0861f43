/*
 * Writes log entries as UTF-8 comma-separated text and reads them back, with the columns list
 * giving the field order both ways. header joins the column titles, appendRecord formats each
 * entry's fields in that order, quoting any that need it, and write chains the two. parse lets
 * CsvText check the header and split the records, then readRecord turns each record into a
 * LogEntry. The first record that fails discards everything read so far, and its line number goes
 * into the error.
 */
#include "ReceptionLogCsv.h"

#include "schedule/CsvText.h"

#include <QStringList>

namespace {

const QStringList columns = {
    QStringLiteral("Date(UTC)"), QStringLiteral("Time(UTC)"), QStringLiteral("kHz"),
    QStringLiteral("Station"),   QStringLiteral("Country"),   QStringLiteral("Language"),
    QStringLiteral("Target"),    QStringLiteral("Site"),      QStringLiteral("Mode"),
    QStringLiteral("SINPO"),     QStringLiteral("Receiver"),  QStringLiteral("Antenna"),
    QStringLiteral("Remarks"),
};

// A field is quoted when it holds a separator, quote or line end, or starts or ends with
// whitespace. Inner quotes are doubled, so `say "hi"` is written as `"say ""hi"""`.
void appendField(QString& line, const QString& field)
{
    const bool quote = field.contains(u',') || field.contains(u';') || field.contains(u'"') ||
                       field.contains(u'\n') || field.contains(u'\r') ||
                       (!field.isEmpty() && (field.front().isSpace() || field.back().isSpace()));
    if (!quote) {
        line += field;
        return;
    }
    QString q = field;
    q.replace(u'"', QStringLiteral("\"\""));
    line += u'"' + q + u'"';
}

// The entry of a record, or why it is none.
QString readRecord(const QStringList& r, LogEntry& e)
{
    // Every record must have exactly as many fields as the header, in its order. On failure e may
    // be partly filled; the caller drops it.
    if (r.size() != columns.size())
        return QStringLiteral("it has %1 fields, not %2").arg(r.size()).arg(columns.size());
    e.utc = LogTime::parse(r.at(0), r.at(1));
    if (!e.utc.isValid())
        return QStringLiteral("the date or time is not YYYY-MM-DD and HH:MM");
    const auto kHz = LogFrequency::parse(r.at(2));
    if (!kHz)
        return QStringLiteral("the frequency is not kHz");
    e.kHz = *kHz;
    e.station = r.at(3);
    e.country = r.at(4);
    e.language = r.at(5);
    e.target = r.at(6);
    e.site = r.at(7);
    e.mode = r.at(8);
    const auto sinpo = Sinpo::parse(r.at(9));
    if (!sinpo)
        return QStringLiteral("SINPO is not five digits 1 to 5 (or - for one left out)");
    e.sinpo = *sinpo;
    e.receiver = r.at(10);
    e.antenna = r.at(11);
    e.remarks = r.at(12);
    // normalise runs before the station check, so a station that is empty after normalising is
    // rejected.
    e.normalise();
    if (e.station.isEmpty())
        return QStringLiteral("the station is empty");
    return QString();
}

} // namespace

QByteArray ReceptionLogCsv::header()
{
    return columns.join(u',').toUtf8() + "\r\n";
}

void ReceptionLogCsv::appendRecord(QByteArray& out, const LogEntry& e)
{
    // Converted to UTC so the Date and Time columns are UTC whatever time spec the entry holds.
    const QDateTime t = e.utc.toUTC();
    QString line;
    line.reserve(128);
    // Seconds are written only when they are not zero: 17:27:00 becomes "17:27" and 17:27:05
    // becomes "17:27:05". Anything below a second is not written.
    const QString fields[] = {
        t.toString(QStringLiteral("yyyy-MM-dd")),
        t.toString(t.time().second() == 0 ? QStringLiteral("HH:mm") : QStringLiteral("HH:mm:ss")),
        LogFrequency::text(e.kHz),
        e.station,
        e.country,
        e.language,
        e.target,
        e.site,
        e.mode,
        e.sinpo.text(),
        e.receiver,
        e.antenna,
        e.remarks,
    };
    bool first = true;
    for (const QString& f : fields) {
        if (!first)
            line += u',';
        first = false;
        appendField(line, f);
    }
    out += line.toUtf8();
    out += "\r\n";
}

QByteArray ReceptionLogCsv::write(const LogEntries& entries)
{
    QByteArray out = header();
    for (const LogEntry& e : entries)
        appendRecord(out, e);
    return out;
}

ReceptionLogCsv::Parsed ReceptionLogCsv::parse(const QByteArray& bytes)
{
    Parsed parsed;
    auto malformed = [&](const QString& why) {
        // Resetting parsed drops the entries of earlier good lines, which makes a bad line reject
        // the whole file.
        parsed = Parsed();
        parsed.malformed = true;
        parsed.error = why;
        return parsed;
    };
    const CsvText::Read read =
        CsvText::readAfterHeader(bytes, columns, QStringLiteral("a reception log"));
    if (!read.error.isEmpty())
        return malformed(read.error);
    const QList<CsvText::Record>& records = read.records;
    parsed.entries.reserve(records.size());
    for (const CsvText::Record& record : records) {
        LogEntry e;
        const QString why = readRecord(record.fields, e);
        if (!why.isEmpty())
            return malformed(QStringLiteral("line %1: %2").arg(record.line).arg(why));
        parsed.entries.append(e);
    }
    return parsed;
}

QString ReceptionLogCsv::importSummary(int added, int duplicates)
{
    // Chooses singular or plural for each count. (3, 1) gives "3 entries added, 1 duplicate left
    // out.", and (0, 0) gives "0 entries added, 0 duplicates left out."
    const QString a = added == 1 ? QStringLiteral("1 entry added")
                                 : QStringLiteral("%1 entries added").arg(added);
    const QString d = duplicates == 1 ? QStringLiteral("1 duplicate left out")
                                      : QStringLiteral("%1 duplicates left out").arg(duplicates);
    return a + QStringLiteral(", ") + d + u'.';
}
