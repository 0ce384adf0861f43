/*
 * Implements the checks, normalising and column text of a log entry, and the exact text forms of
 * its frequency and UTC time. textField gives the free-text columns one switch, which normalise,
 * text and setText all use. The parsers accept only the fixed forms that the text functions write,
 * so text() and setText() round-trip.
 */
#include "LogEntry.h"

#include <cmath>

namespace {

// SQLite's NOCASE: only A-Z fold.
bool equalNoCase(const QString& a, const QString& b)
{
    // Folding keeps each character one UTF-16 unit, so strings of different length can never
    // match.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a.at(i).unicode();
        char16_t y = b.at(i).unicode();
        if (x >= u'A' && x <= u'Z')
            x += 32;
        if (y >= u'A' && y <= u'Z')
            y += 32;
        if (x != y)
            return false;
    }
    return true;
}

bool allDigits(QStringView s)
{
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    // An empty string is not digits, so a missing part of a number or a date fails.
    return !s.isEmpty();
}

QString* textField(LogEntry& e, LogColumn column)
{
    switch (column) {
    case LogColumn::Station:
        return &e.station;
    case LogColumn::Country:
        return &e.country;
    case LogColumn::Language:
        return &e.language;
    case LogColumn::Target:
        return &e.target;
    case LogColumn::Site:
        return &e.site;
    case LogColumn::Mode:
        return &e.mode;
    case LogColumn::Receiver:
        return &e.receiver;
    case LogColumn::Antenna:
        return &e.antenna;
    case LogColumn::Remarks:
        return &e.remarks;
    // Utc, KHz and Sinpo have no text field and give nullptr; callers handle those three first.
    default:
        return nullptr;
    }
}

} // namespace

bool LogEntry::isValid() const
{
    return utc.isValid() && kHz >= LogFrequency::minKHz && kHz <= LogFrequency::maxKHz &&
           !station.trimmed().isEmpty();
}

void LogEntry::normalise()
{
    // An invalid time is left as it is, so isValid still rejects it.
    if (utc.isValid()) {
        utc = utc.toUTC();
        // Rebuilding the time from hour, minute and second drops the milliseconds, so two entries
        // taken in the same second compare equal.
        utc.setTime(QTime(utc.time().hour(), utc.time().minute(), utc.time().second()));
    }
    kHz = LogFrequency::rounded(kHz);
    for (int c = 0; c < logColumnCount; ++c)
        if (QString* s = textField(*this, LogColumn(c)))
            *s = s->trimmed();
}

bool LogEntry::sameReception(const LogEntry& other) const
{
    return utc == other.utc && kHz == other.kHz && equalNoCase(station, other.station);
}

bool LogEntry::sameFields(const LogEntry& o) const
{
    return utc == o.utc && kHz == o.kHz && station == o.station && country == o.country &&
           language == o.language && target == o.target && site == o.site && mode == o.mode &&
           sinpo == o.sinpo && receiver == o.receiver && antenna == o.antenna &&
           remarks == o.remarks;
}

QString LogEntry::text(LogColumn column) const
{
    switch (column) {
    case LogColumn::Utc:
        return LogTime::text(utc);
    case LogColumn::KHz:
        return LogFrequency::text(kHz);
    case LogColumn::Sinpo:
        return sinpo.text();
    default:
        // The three columns without a text field are handled above, so the pointer is not null
        // here.
        return *textField(const_cast<LogEntry&>(*this), column); // read only
    }
}

bool LogEntry::setText(LogColumn column, const QString& text)
{
    switch (column) {
    case LogColumn::Utc: {
        const QDateTime t = LogTime::parse(text);
        if (!t.isValid())
            return false;
        utc = t;
        return true;
    }
    case LogColumn::KHz: {
        const auto k = LogFrequency::parse(text);
        if (!k)
            return false;
        kHz = *k;
        return true;
    }
    case LogColumn::Sinpo: {
        const auto s = Sinpo::parse(text);
        if (!s)
            return false;
        sinpo = *s;
        return true;
    }
    case LogColumn::Station:
        // A blank station is refused and the old one kept, since it would make the entry invalid.
        if (text.trimmed().isEmpty())
            return false;
        station = text.trimmed();
        return true;
    default:
        *textField(*this, column) = text.trimmed();
        return true;
    }
}

QString logColumnTitle(LogColumn column)
{
    static const char* const titles[logColumnCount] = {
        "UTC",  "kHz",  "Station", "Country",  "Language", "Target",
        "Site", "Mode", "SINPO",   "Receiver", "Antenna",  "Remarks",
    };
    // The titles follow the enum's order, so the column's number indexes them.
    return QString::fromLatin1(titles[int(column)]);
}

double LogFrequency::rounded(double kHz)
{
    // 7245.5004 kHz becomes 7245500.4 Hz, rounds to 7245500 and returns 7245.5.
    return std::round(kHz * 1000.0) / 1000.0;
}

QString LogFrequency::text(double kHz)
{
    QString s = QString::number(rounded(kHz), 'f', 3);
    // 5875 starts as "5875.000", loses its zeros and then the dot; 7245.5 ends as "7245.5".
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s;
}

std::optional<double> LogFrequency::parse(QStringView text)
{
    const QStringView t = text.trimmed();
    const qsizetype dot = t.indexOf(u'.');
    const QStringView whole = dot < 0 ? t : t.left(dot);
    const QStringView decimals = dot < 0 ? QStringView() : t.mid(dot + 1);
    // Checking the characters first rejects signs, exponents, inner spaces and a dot without
    // digits on both sides ("7245." or ".5"); at most nine whole digits pass before the range is
    // checked.
    if (!allDigits(whole) || (dot >= 0 && !allDigits(decimals)) || whole.size() > 9)
        return std::nullopt;
    bool ok = false;
    const double k = rounded(t.toDouble(&ok));
    if (!ok || k < minKHz || k > maxKHz)
        return std::nullopt;
    return k;
}

QString LogTime::text(const QDateTime& utc)
{
    if (!utc.isValid())
        return QString();
    const QDateTime t = utc.toUTC();
    return t.toString(t.time().second() == 0 ? QStringLiteral("yyyy-MM-dd HH:mm")
                                             : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime LogTime::parse(QStringView date, QStringView time)
{
    const QStringView d = date.trimmed();
    const QStringView t = time.trimmed();
    // Only the fixed widths pass: "2026-11-02" with "18:05" or "18:05:30".
    if (d.size() != 10 || d.at(4) != u'-' || d.at(7) != u'-' || !allDigits(d.left(4)) ||
        !allDigits(d.mid(5, 2)) || !allDigits(d.mid(8, 2)))
        return QDateTime();
    if ((t.size() != 5 && t.size() != 8) || t.at(2) != u':' || !allDigits(t.left(2)) ||
        !allDigits(t.mid(3, 2)) || (t.size() == 8 && (t.at(5) != u':' || !allDigits(t.mid(6)))))
        return QDateTime();
    const QDate day(d.left(4).toInt(), d.mid(5, 2).toInt(), d.mid(8, 2).toInt());
    const QTime clock(t.left(2).toInt(), t.mid(3, 2).toInt(), t.size() == 8 ? t.mid(6).toInt() : 0);
    // QDate and QTime reject what the digits allow but the calendar does not, such as 2026-02-30
    // or 24:00.
    if (!day.isValid() || !clock.isValid())
        return QDateTime();
    return QDateTime(day, clock, Qt::UTC);
}

QDateTime LogTime::parse(QStringView dateTime)
{
    QStringView t = dateTime.trimmed();
    // A trailing Z is dropped, and the eleventh character (index 10) must be the space or T
    // between the date and the time.
    if (t.endsWith(u'Z'))
        t.chop(1);
    if (t.size() < 11 || (t.at(10) != u' ' && t.at(10) != u'T'))
        return QDateTime();
    return parse(t.left(10), t.mid(11));
}
