#include "SavedSchedule.h"

#include "schedule/ScheduleLocator.h"

#include <QDir>
#include <QSaveFile>

namespace SavedSchedule {

Result save(const QString& documentsFolder, const QByteArray& page)
{
    Result result;
    if (documentsFolder.isEmpty()) {
        result.error = QStringLiteral("there is no documents folder");
        return result;
    }
    const QDir folder(documentsFolder);
    result.path = folder.absoluteFilePath(QString::fromLatin1(ScheduleLocator::scheduleFileName));
    if (!folder.mkpath(QStringLiteral("."))) {
        result.error = QStringLiteral("the folder %1 cannot be created").arg(folder.absolutePath());
        return result;
    }
    QSaveFile file(result.path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = file.errorString();
        return result;
    }
    if (file.write(page) != page.size() || file.write("\n", 1) != 1) {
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

} // namespace SavedSchedule
