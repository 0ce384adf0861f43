#include "LocationText.h"

#include "Maidenhead.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// One coordinate: degrees (signed, decimal when nothing follows), optional minutes and seconds,
// and a hemisphere letter after the degrees or at the end. A number is never split in two.
const QString coordinatePattern = QStringLiteral(
    R"(([+-]?\d{1,3}(?:\.\d+)?)(?!\d)\s*(?:°|º)?\s*([NSEW])?\s*)"
    R"((?:(\d{1,2}(?:\.\d+)?)(?!\d)\s*['′]?\s*(?:(\d{1,2}(?:\.\d+)?)(?!\d)\s*["″]?)?)?\s*([NSEW])?)");

// Two coordinates, apart by white space, a comma, a semicolon or a slash; or by a hyphen (tried
// second, for a hyphen before a number is first its sign).
QRegularExpression makePairPattern(const QString& separator)
{
    return QRegularExpression(QStringLiteral(R"(^\s*)") + coordinatePattern + separator +
                                  coordinatePattern + QStringLiteral(R"(\s*$)"),
                              QRegularExpression::CaseInsensitiveOption);
}

const QRegularExpression& pairPattern(int which)
{
    static const QRegularExpression patterns[2] = {
        makePairPattern(QStringLiteral(R"(\s*[,;/]?\s*)")),
        makePairPattern(QStringLiteral(R"(\s*-\s*)"))};
    return patterns[which];
}

// One coordinate from the captures first..first+4: degrees, letter, minutes, seconds, letter.
// axisLetters "NS" or "EW"; limit 90 or 180.
std::optional<double> coordinate(const QRegularExpressionMatch& m, int first,
                                 const QString& axisLetters, double limit)
{
    const QString degreesText = m.captured(first);
    const QString letterAfterDegrees = m.captured(first + 1).toUpper();
    const QString minutesText = m.captured(first + 2);
    const QString secondsText = m.captured(first + 3);
    const QString letterAtEnd = m.captured(first + 4).toUpper();
    if (!letterAfterDegrees.isEmpty() && !letterAtEnd.isEmpty())
        return std::nullopt;
    const QString letter = letterAfterDegrees.isEmpty() ? letterAtEnd : letterAfterDegrees;
    if (!letter.isEmpty() && !axisLetters.contains(letter))
        return std::nullopt;
    const bool signed_ = degreesText.startsWith(u'-') || degreesText.startsWith(u'+');
    if (signed_ && !letter.isEmpty())
        return std::nullopt;
    // Minutes need whole degrees, seconds whole minutes.
    if (!minutesText.isEmpty() && degreesText.contains(u'.'))
        return std::nullopt;
    if (!secondsText.isEmpty() && minutesText.contains(u'.'))
        return std::nullopt;
    const double degrees = std::abs(degreesText.toDouble());
    const double minutes = minutesText.toDouble();
    const double seconds = secondsText.toDouble();
    if (minutes >= 60 || seconds >= 60)
        return std::nullopt;
    double value = degrees + minutes / 60 + seconds / 3600;
    if (value > limit)
        return std::nullopt;
    if (degreesText.startsWith(u'-') || letter == axisLetters.right(1))
        value = -value;
    return value;
}

bool isLocationCharacter(QChar c)
{
    static const QString others = QStringLiteral(" .,;/+-°º'′\"″NSEWnsew");
    return c.isDigit() || others.contains(c);
}

} // namespace

namespace LocationText {

std::optional<LatLon> parse(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (const auto locator = Maidenhead::toLatLon(trimmed))
        return locator;
    for (int which = 0; which < 2; ++which) {
        const QRegularExpressionMatch m = pairPattern(which).match(trimmed.toString());
        if (!m.hasMatch())
            continue;
        const auto lat = coordinate(m, 1, QStringLiteral("NS"), 90);
        const auto lon = coordinate(m, 6, QStringLiteral("EW"), 180);
        if (lat && lon)
            return LatLon{*lat, *lon};
    }
    return std::nullopt;
}

State validate(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty() || parse(trimmed))
        return State::Acceptable;
    if (Maidenhead::canBecomeValid(trimmed))
        return State::Intermediate;
    if (trimmed.size() > 40)
        return State::Invalid;
    for (QChar c : trimmed) {
        if (!isLocationCharacter(c))
            return State::Invalid;
    }
    return State::Intermediate;
}

QString format(LatLon point)
{
    const auto part = [](double value, QChar positive, QChar negative) {
        const int totalMinutes = int(std::lround(std::abs(value) * 60));
        return QStringLiteral("%1°%2′%3")
            .arg(totalMinutes / 60)
            .arg(totalMinutes % 60, 2, 10, QChar(u'0'))
            .arg(value < 0 ? negative : positive);
    };
    return part(point.lat, u'N', u'S') + u' ' + part(point.lon, u'E', u'W');
}

} // namespace LocationText
