#include "SavedSchedule.h"

#include "schedule/ScheduleLocator.h"

#include <QDir>
#include <QSaveFile>

namespace SavedSchedule {

namespace {

Result write(const QString& documentsFolder, const QByteArray& page, bool addLf)
{
    Result result;
    if (documentsFolder.isEmpty()) {
        result.error = QStringLiteral("there is no documents folder");
        return result;
    }
    const QDir folder(documentsFolder);
    result.path = pathIn(documentsFolder);
    if (!folder.mkpath(QStringLiteral("."))) {
        result.error = QStringLiteral("the folder %1 cannot be created").arg(folder.absolutePath());
        return result;
    }
    QSaveFile file(result.path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = file.errorString();
        return result;
    }
    // The explicit flush matters: commit() does not notice a write that fails while it flushes.
    if (file.write(page) != page.size() || (addLf && file.write("\n", 1) != 1) || !file.flush()) {
        result.error = file.errorString();
        file.cancelWriting();
        return result;
    }
    if (!file.commit()) {
        result.error = file.errorString();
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
