#include "VersionFile.h"

#include "schedule/NumericText.h"

#include <QString>

namespace VersionFile {

std::optional<int> readVersion(const QByteArray& content)
{
    const qsizetype firstLf = content.indexOf('\n');
    if (firstLf < 0)
        return std::nullopt;
    const qsizetype secondLf = content.indexOf('\n', firstLf + 1);
    if (secondLf < 0)
        return std::nullopt;
    const QByteArray second = content.mid(firstLf + 1, secondLf - firstLf - 1);
    return NumericText::leadingInt(QString::fromLatin1(second));
}

} // namespace VersionFile
