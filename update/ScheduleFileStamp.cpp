/*
 * Builds a text stamp from a file's size and its modification time in milliseconds, and compares a
 * stored stamp with the file as it is now.
 */
#include "ScheduleFileStamp.h"

#include <QFileInfo>

namespace ScheduleFileStamp {

QString make(qint64 size, const QDateTime& modified)
{
    return QStringLiteral("%1:%2").arg(size).arg(modified.toMSecsSinceEpoch());
}

QString of(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return {};
    return make(info.size(), info.lastModified());
}

bool matches(const QString& storedStamp, const QString& path)
{
    // An empty stored stamp must not count as a match for the empty stamp that a missing file
    // gives.
    return !storedStamp.isEmpty() && storedStamp == of(path);
}

} // namespace ScheduleFileStamp
