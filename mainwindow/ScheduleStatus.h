#pragma once

#include "schedule/Season.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

struct Preferences;

// Which schedule the list shows: the one built in, the season Orbelle downloaded, or a file.
struct ListedSchedule {
    enum class Origin {
        BuiltIn,    // the schedule shipped with Orbelle
        Downloaded, // the documents file Orbelle saved, unchanged since
        File,       // any other file: the user's own, or the one beside the application
    };
    Origin origin = Origin::BuiltIn;
    QString path; // the file listed; empty for the built-in schedule
    std::optional<Season> season;
    QDate date; // when it was downloaded (Downloaded), the file's date (File)
    int broadcasts = 0;
    int skippedLines = 0; // lines of the file that are not broadcasts
};

// The status bar's sentence about the listed schedule.
namespace ScheduleStatus {

inline constexpr const char* builtInSeasonFileName = "eibisked.season";

// "EiBi A26, built in, 9,360 broadcasts", "EiBi B26, downloaded 2026-12-13, 9,879 broadcasts",
// "sked.csv.txt from Documents, file date 2026-10-02, 9,880 broadcasts, 2 lines skipped";
// followed by the note that a newer season has begun when the listed season is older than the
// current one.
QString text(const ListedSchedule& listed, const Season& current);
// For the log: "2 lines skipped, not broadcasts: lines 7, 9", the first few named.
QString skippedLinesNote(int skipped, const QList<int>& firstLineNumbers);
// "Season B26 has begun: File > Download Current Season".
QString newSeasonNote(const Season& current);
// "9,879 broadcasts", "1 broadcast".
QString broadcastCount(int broadcasts);
// A season download under way: "Downloading EiBi B26: 45 % (245 of 541 kB)", or
// "Downloading EiBi B26: 245 kB" while the whole size is not known (total < 0). A kB is 1000
// bytes.
QString downloadProgress(const Season& season, qint64 received, qint64 total);

// The built-in schedule, its season read from the text of the file shipped beside it.
ListedSchedule builtIn(const QString& seasonText);
// A schedule file: Orbelle's download while its stamp in the preferences matches the documents
// file, else a file whose season is known when its name tells it ("sked-b26.csv") or, for the
// documents file, while it is still the copy of a file the user opened, whose season is kept in
// the preferences.
ListedSchedule ofFile(const QString& path, const Preferences& prefs,
                      const QString& documentsFolder);

} // namespace ScheduleStatus
