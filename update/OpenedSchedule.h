#pragma once

#include "schedule/Season.h"

#include <QByteArray>
#include <QString>
#include <optional>

struct Preferences;

// A schedule file the user opened or dropped on the window: checked, then kept as the documents
// schedule so that it is the one listed at the next start.
namespace OpenedSchedule {

struct Result {
    // The file holds a schedule and can be listed; bytes holds it.
    bool listable = false;
    // It was also saved as the documents schedule.
    bool saved = false;
    QByteArray bytes;
    // Its season, from its name ("sked-a25.csv") or else its content.
    std::optional<Season> season;
    // What happened, as a sentence for the status bar.
    QString message;
};

// Reads the file (a regular file of at most LocalFile::scheduleMaxBytes), checks that it holds
// a schedule and saves a copy as "sked.csv.txt" in the documents folder, replacing the earlier
// file only once the copy is complete. The copy is the user's own file from then on: what
// Orbelle recorded of its own download is cleared, and the file's season is recorded with a
// stamp of the copy (openedSeason, openedFileStamp). A file that is not a schedule, or cannot be
// read, changes nothing.
Result adopt(const QString& path, const QString& documentsFolder, Preferences& prefs);

} // namespace OpenedSchedule
