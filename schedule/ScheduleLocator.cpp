#include "ScheduleLocator.h"

#include <QDir>
#include <QFileInfo>

namespace ScheduleLocator {

ScheduleLocation locate(const QString& documentsDir, const QString& applicationDir)
{
    using Kind = ScheduleLocation::Kind;
    for (const auto& [dir, kind] :
         {std::pair{documentsDir, Kind::Documents}, std::pair{applicationDir, Kind::Local}}) {
        if (dir.isEmpty())
            continue;
        const QFileInfo info(QDir(dir).filePath(QString::fromLatin1(scheduleFileName)));
        if (info.exists())
            return {kind, QDir::toNativeSeparators(info.absoluteFilePath())};
    }
    return {Kind::BuiltIn, {}};
}

} // namespace ScheduleLocator
