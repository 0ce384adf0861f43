/*
 * Reads the version number at the start of the second LF-terminated line; readVersion reduces
 * read()'s result to an optional value.
 */
#include "VersionFile.h"

#include "schedule/NumericText.h"

#include <QString>
#include <cmath>
#include <limits>

namespace VersionFile {

Reading read(const QByteArray& content)
{
    const qsizetype firstLf = content.indexOf('\n');
    // Without both a first and a second LF, the default Reading, TooFewLines with version 0, is
    // returned.
    if (firstLf < 0)
        return {};
    const qsizetype secondLf = content.indexOf('\n', firstLf + 1);
    if (secondLf < 0)
        return {};
    const QByteArray second = content.mid(firstLf + 1, secondLf - firstLf - 1);
    // Clamping a larger number to the Int32 range would make it a version no later one exceeds.
    const double number = std::trunc(NumericText::leadingNumber(QString::fromLatin1(second)));
    // The comparison is done in double, so a value such as 3000000000 is reported as TooLarge
    // before the cast to int could overflow.
    if (number > std::numeric_limits<int>::max() || number < std::numeric_limits<int>::min())
        return {Reading::Kind::TooLarge, 0};
    return {Reading::Kind::Version, static_cast<int>(number)};
}

std::optional<int> readVersion(const QByteArray& content)
{
    const Reading reading = read(content);
    if (reading.kind != Reading::Kind::Version)
        return std::nullopt;
    return reading.version;
}

} // namespace VersionFile
