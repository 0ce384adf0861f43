#pragma once

#include <QByteArray>
#include <QString>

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
    // What happened, as a sentence for the status bar.
    QString message;
};

// Reads the file (a regular file of at most LocalFile::scheduleMaxBytes), checks that it holds
// a schedule and saves a copy as "sked.csv.txt" in the documents folder, replacing the earlier
// file only once the copy is complete. The copy is the user's own file from then on: what
// Orbelle recorded of its own download is cleared. A file that is not a schedule, or cannot be
// read, changes nothing.
Result adopt(const QString& path, const QString& documentsFolder, Preferences& prefs);

} // namespace OpenedSchedule
