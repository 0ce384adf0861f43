/*
 * Looks for the schedule file in the documents folder, then beside the application.
 * LocalFile::inspect checks each without reading it; the first usable one wins. When none is
 * usable the location stays built-in.
 */
#include "ScheduleLocator.h"

#include "LocalFile.h"

#include <QDir>
#include <QFileInfo>

namespace ScheduleLocator {

ScheduleLocation locate(const QString& documentsDir, const QString& applicationDir)
{
    using Kind = ScheduleLocation::Kind;
    ScheduleLocation found;
    for (const auto& [dir, kind] :
         {std::pair{documentsDir, Kind::Documents}, std::pair{applicationDir, Kind::Local}}) {
        // An empty folder name is skipped.
        if (dir.isEmpty())
            continue;
        const QFileInfo info(QDir(dir).filePath(QString::fromLatin1(scheduleFileName)));
        // The path shown and kept uses native separators; inspect gets the path in Qt's form.
        const QString path = QDir::toNativeSeparators(info.absoluteFilePath());
        const LocalFile::Content file =
            LocalFile::inspect(info.absoluteFilePath(), LocalFile::scheduleMaxBytes);
        if (file.ok()) {
            found.kind = kind;
            found.path = path;
            return found;
        }
        // A missing file is expected and adds no message.
        if (file.failure != LocalFile::Failure::Missing)
            found.problems.append(
                QStringLiteral("Could not use the schedule file %1: %2").arg(path, file.reason));
    }
    return found;
}

} // namespace ScheduleLocator
