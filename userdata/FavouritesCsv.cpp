/*
 * Writes favourites as CSV bytes and reads them back. write emits the header, then one record per
 * favourite, quoting fields where needed and leaving the broadcast-only fields empty for stations.
 * parse lets CsvText check the header and split the records, then readRecord turns each record
 * into a Favourite. A record that fails adds to unreadable instead of rejecting the file.
 * importSummary turns the import's counts into one sentence.
 */
#include "FavouritesCsv.h"

#include "schedule/CsvText.h"

#include <QStringList>

namespace {

// readRecord reads fields by position in this order (0 Kind through 9 Tune at start). The same
// list is handed to CsvText as the expected header, so reordering it changes both the format and
// the reader.
const QStringList columns = {
    QStringLiteral("Kind"),          QStringLiteral("kHz"),     QStringLiteral("Time(UTC)"),
    QStringLiteral("Days"),          QStringLiteral("Station"), QStringLiteral("Language"),
    QStringLiteral("Target"),        QStringLiteral("Remind"),  QStringLiteral("Minutes before"),
    QStringLiteral("Tune at start"),
};

// A field with a comma, quote or line end is wrapped in quotes, with inner quotes doubled. For
// example, a"b is written as "a""b".
QString quoted(const QString& field)
{
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n') &&
        !field.contains(u'\r'))
        return field;
    QString q = field;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QString yesNo(bool b)
{
    return b ? QStringLiteral("yes") : QStringLiteral("no");
}

std::optional<bool> readYesNo(const QString& field)
{
    const QString f = field.trimmed().toLower();
    if (f == u"yes" || f == u"1" || f == u"true")
        return true;
    // An empty field reads as no, so the flag columns may be left blank. Any other word makes the
    // record unreadable.
    if (f == u"no" || f == u"0" || f == u"false" || f.isEmpty())
        return false;
    return std::nullopt;
}

std::optional<int> readHhmm(QStringView text)
{
    // Exactly four digits are required. "930" is refused, while "0930" gives 930. 2400 passes, but
    // 2360 fails.
    if (text.size() != 4)
        return std::nullopt;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const int v = text.toInt();
    if (v > 2400 || v % 100 >= 60)
        return std::nullopt;
    return v;
}

std::optional<Favourite> readRecord(const QStringList& r)
{
    // A record with more or fewer than ten fields is unreadable.
    if (r.size() != columns.size())
        return std::nullopt;
    Favourite f;
    const QString kind = r.at(0).trimmed().toLower();
    if (kind == u"broadcast")
        f.kind = Favourite::Kind::Broadcast;
    else if (kind == u"station")
        f.kind = Favourite::Kind::Station;
    else
        return std::nullopt;
    f.station = r.at(4).trimmed();
    // Station records ignore the kHz, time, days, language and target columns, so those may hold
    // anything.
    if (f.kind == Favourite::Kind::Broadcast) {
        bool ok = false;
        f.kHz = r.at(1).trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
        const QString time = r.at(2).trimmed();
        // The time must have the form HHMM-HHMM: nine characters, with the dash at index 4, as in
        // "1800-1900".
        if (time.size() != 9 || time.at(4) != u'-')
            return std::nullopt;
        const auto start = readHhmm(QStringView(time).left(4));
        const auto end = readHhmm(QStringView(time).mid(5));
        if (!start || !end)
            return std::nullopt;
        f.startTime = *start;
        f.endTime = *end;
        f.days = r.at(3).trimmed();
        f.language = r.at(5).trimmed();
        f.target = r.at(6).trimmed();
    }
    const auto remind = readYesNo(r.at(7));
    const auto tune = readYesNo(r.at(9));
    bool ok = true;
    const QString minutesField = r.at(8).trimmed();
    // Empty minutes fall back to 5, the ReminderSettings default. The accepted range of 0 to 1440
    // matches the dialog's spin box.
    const int minutes = minutesField.isEmpty() ? 5 : minutesField.toInt(&ok);
    if (!remind || !tune || !ok || minutes < 0 || minutes > 24 * 60)
        return std::nullopt;
    f.reminder = {*remind, minutes, *tune};
    // This checks the parts not tested above: a non-empty station name and, for broadcasts, a
    // frequency above 0 and below 1e7.
    if (!f.isValid())
        return std::nullopt;
    return f;
}

} // namespace

QByteArray FavouritesCsv::header()
{
    return columns.join(u',').toUtf8() + "\r\n";
}

QByteArray FavouritesCsv::write(const Favourites& favourites)
{
    QByteArray out = header();
    for (const Favourite& f : favourites) {
        const bool broadcast = !f.isStation();
        const QStringList fields = {
            broadcast ? QStringLiteral("broadcast") : QStringLiteral("station"),
            broadcast ? kHzText(f.kHz) : QString(),
            broadcast ? hhmmText(f.startTime) + u'-' + hhmmText(f.endTime) : QString(),
            broadcast ? f.days : QString(),
            f.station,
            broadcast ? f.language : QString(),
            broadcast ? f.target : QString(),
            yesNo(f.reminder.remind),
            QString::number(f.reminder.minutesBefore),
            yesNo(f.reminder.tuneAtStart),
        };
        QStringList q;
        for (const QString& field : fields)
            q.append(quoted(field));
        out += q.join(u',').toUtf8() + "\r\n";
    }
    return out;
}

FavouritesCsv::Parsed FavouritesCsv::parse(const QByteArray& bytes)
{
    Parsed parsed;
    // Returns a fresh Parsed that has only the malformed flag and the error set, so no favourite
    // is taken.
    auto malformed = [&](const QString& why) {
        parsed = Parsed();
        parsed.malformed = true;
        parsed.error = why;
        return parsed;
    };
    const CsvText::Read read =
        CsvText::readAfterHeader(bytes, columns, QStringLiteral("a favourites file"));
    if (!read.error.isEmpty())
        return malformed(read.error);
    const QList<CsvText::Record>& records = read.records;
    for (const CsvText::Record& record : records) {
        if (const auto f = readRecord(record.fields))
            parsed.favourites.append(*f);
        else
            ++parsed.unreadable;
    }
    return parsed;
}

QString FavouritesCsv::importSummary(int added, int alreadyPresent, int unreadable)
{
    auto count = [](int n, const char* one, const char* many) {
        // Only exactly 1 takes the singular, so 0 reads "0 favourites added". The already-present
        // count is never pluralised.
        return n == 1 ? QString::fromLatin1(one) : QString::fromLatin1(many).arg(n);
    };
    QString s = count(added, "1 favourite added", "%1 favourites added");
    s += QStringLiteral(", %1 already present").arg(alreadyPresent);
    s += QStringLiteral(", ") + count(unreadable, "1 unreadable line", "%1 unreadable lines");
    return s + u'.';
}
