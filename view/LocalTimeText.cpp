/*
 * Formats UTC times as the listener's clock reads them, both for the status clock and for a
 * broadcast's start and end. Each goes through QTimeZone, and an invalid zone is treated as UTC.
 */
#include "LocalTimeText.h"

namespace LocalTimeText {

namespace {

bool isUtc(const QTimeZone& zone, const QDateTime& at)
{
    // A zone at offset zero under another abbreviation still gets its local part shown.
    return !zone.isValid() || (zone.offsetFromUtc(at) == 0 && zone.abbreviation(at) == u"UTC");
}

// An HHMM time on the UTC date as a moment; 2400 is the next day's 0000.
QDateTime moment(QDate utcDate, int hhmm)
{
    const int hours = hhmm / 100;
    const int minutes = hhmm % 100;
    if (hhmm < 0 || hours > 24 || minutes > 59 || (hours == 24 && minutes != 0))
        return {};
    // Built as midnight UTC plus seconds, so that 2400 lands on the next day's 0000.
    return QDateTime(utcDate, QTime(0, 0), QTimeZone::utc()).addSecs(hours * 3600 + minutes * 60);
}

QString hoursAndMinutes(const QDateTime& local)
{
    return local.toString(QStringLiteral("HH:mm"));
}

} // namespace

QString clock(const QDateTime& now, const QTimeZone& zone)
{
    const QDateTime utc = now.toUTC();
    const QString text = utc.toString(QStringLiteral("HHmm")) + QStringLiteral(" UTC");
    if (isUtc(zone, utc))
        return text;
    const QDateTime local = utc.toTimeZone(zone);
    return text + QStringLiteral(" · ") + hoursAndMinutes(local) + u' ' + zone.abbreviation(utc);
}

QString broadcast(int start, int end, QDate utcDate, const QTimeZone& zone)
{
    const QDateTime from = moment(utcDate, start);
    QDateTime to = moment(utcDate, end);
    if (!from.isValid() || !to.isValid())
        return {};
    // An end before the start crosses midnight: 2200 to 0100 runs to 01:00 on the next day.
    if (to < from)
        to = to.addDays(1);
    // Only a span of exactly 86400 seconds is all day; 0000 to 0000 is a span of zero.
    if (from.secsTo(to) == 24 * 3600)
        return QStringLiteral("all day");
    const QTimeZone shown = zone.isValid() ? zone : QTimeZone::utc();
    const QString fromZone = shown.abbreviation(from);
    const QString toZone = shown.abbreviation(to);
    // Each end converts at its own moment, so a change of the clocks between them shows in both
    // the time and the abbreviation.
    const QString fromText = hoursAndMinutes(from.toTimeZone(shown));
    const QString toText = hoursAndMinutes(to.toTimeZone(shown)) + u' ' + toZone;
    // The zone is named once when both ends share it, and twice across a change of the clocks.
    if (fromZone == toZone)
        return fromText + u'–' + toText;
    return fromText + u' ' + fromZone + u'–' + toText;
}

} // namespace LocalTimeText
