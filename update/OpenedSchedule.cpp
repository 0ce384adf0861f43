/*
 * Adopts a file the user opened. It reads the file and checks that it holds a schedule, then takes
 * the season from the file name or else from the content. Unless the file already is the documents
 * schedule, it saves a copy there, then clears the download record in the preferences and records
 * the opened season and a stamp of the copy. An unreadable file or one that is not a schedule
 * returns early with listable false and the preferences untouched. A failed copy returns listable
 * but not saved, also with the preferences untouched.
 */
#include "OpenedSchedule.h"

#include "schedule/LocalFile.h"
#include "settings/Preferences.h"
#include "update/SavedSchedule.h"
#include "update/ScheduleContent.h"
#include "update/ScheduleFileStamp.h"

#include <QDir>
#include <QFileInfo>

namespace OpenedSchedule {

Result adopt(const QString& path, const QString& documentsFolder, Preferences& prefs)
{
    Result result;
    const QString shown = QDir::toNativeSeparators(path);
    const LocalFile::Content file = LocalFile::readRegular(path, LocalFile::scheduleMaxBytes);
    if (!file.ok()) {
        result.message = QStringLiteral("Could not open %1: %2").arg(shown, file.reason);
        return result;
    }
    if (!ScheduleContent::isSchedule(file.bytes)) {
        result.message =
            QStringLiteral("%1 is not an EiBi schedule: no line holds a broadcast; the list is "
                           "unchanged")
                .arg(shown);
        return result;
    }
    result.listable = true;
    result.bytes = file.bytes;
    // A season in the name, as in "sked-a25.csv", wins over one guessed from the content.
    result.season = Season::parse(QFileInfo(path).fileName());
    if (!result.season)
        result.season = ScheduleContent::season(file.bytes);

    const QString target = SavedSchedule::pathIn(documentsFolder);
    // Qt finds no file by a name that is not UTF-8: such a file has no canonical path.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // Opening the documents schedule itself is not copied onto itself; a path with no canonical
    // form counts as a different file and is copied.
    if (!target.isEmpty() && !canonical.isEmpty() &&
        canonical == QFileInfo(target).canonicalFilePath()) {
        result.saved = true;
    } else {
        const SavedSchedule::Result saved =
            SavedSchedule::saveAsReceived(documentsFolder, file.bytes);
        result.saved = saved.written;
        // Returning here keeps the earlier download record, because the documents file was not
        // replaced.
        if (!saved.written) {
            result.message = QStringLiteral("Listing %1, but could not keep a copy as %2: %3")
                                 .arg(shown, QDir::toNativeSeparators(saved.path), saved.error);
            return result;
        }
    }
    // From now on the documents file is the user's: never replaced without being asked.
    prefs.downloadedSeason.clear();
    prefs.downloadedAt.clear();
    prefs.downloadedLastModified.clear();
    prefs.downloadedFileStamp.clear();
    prefs.openedSeason = result.season ? result.season->code() : QString();
    // The stamp is taken of the target, which after the copy holds the same bytes as the opened
    // file.
    prefs.openedFileStamp = ScheduleFileStamp::of(target);
    result.message = QStringLiteral("Listing %1; it is kept as %2 for the next start")
                         .arg(shown, QDir::toNativeSeparators(target));
    return result;
}

} // namespace OpenedSchedule
