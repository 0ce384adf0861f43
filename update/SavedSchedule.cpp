/*
 * Writes the schedule into the documents folder. save and saveAsReceived both go through write and
 * differ only in whether one LF is appended, and pathIn gives the file path that both of them
 * write to.
 */
#include "SavedSchedule.h"

#include "schedule/LocalFile.h"
#include "schedule/ScheduleLocator.h"

#include <QDir>

namespace SavedSchedule {

namespace {

Result write(const QString& documentsFolder, const QByteArray& page, bool addLf)
{
    Result result;
    // With no folder, the result has an error but no path.
    if (documentsFolder.isEmpty()) {
        result.error = QStringLiteral("there is no documents folder");
        return result;
    }
    const QDir folder(documentsFolder);
    result.path = pathIn(documentsFolder);
    // mkpath creates the folder along with any missing parents, and it succeeds when the folder
    // already exists.
    if (!folder.mkpath(QStringLiteral("."))) {
        result.error = QStringLiteral("the folder %1 cannot be created").arg(folder.absolutePath());
        return result;
    }
    // With addLf, the page is written with one '\n' appended to it.
    const LocalFile::Written written =
        LocalFile::writeAtomic(result.path, addLf ? page + '\n' : page);
    if (!written.written) {
        result.error = written.error;
        return result;
    }
    result.written = true;
    return result;
}

} // namespace

Result save(const QString& documentsFolder, const QByteArray& page)
{
    return write(documentsFolder, page, true);
}

Result saveAsReceived(const QString& documentsFolder, const QByteArray& page)
{
    return write(documentsFolder, page, false);
}

QString pathIn(const QString& documentsFolder)
{
    if (documentsFolder.isEmpty())
        return {};
    return QDir(documentsFolder)
        .absoluteFilePath(QString::fromLatin1(ScheduleLocator::scheduleFileName));
}

} // namespace SavedSchedule
