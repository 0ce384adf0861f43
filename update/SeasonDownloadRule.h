#pragma once

#include "schedule/Season.h"

#include <QDateTime>
#include <QString>
#include <optional>

struct Preferences;

// When Orbelle downloads the current EiBi season by itself: when the schedule in use is not the
// current season's, or Orbelle fetched it more than seven days ago. A schedule file the user put
// in the documents folder is never replaced without being asked: the user is only told.
namespace SeasonDownloadRule {

inline constexpr qint64 maximumAgeSeconds = 7 * 24 * 60 * 60;

// "sked.csv.txt" in the documents folder, which the schedule loader uses first.
enum class DocumentsFile {
    None,     // there is none: the file beside the application or the built-in one is in use
    Orbelles, // the file Orbelle saved, unchanged since (its stamp matches)
    Users,    // any other file
};

enum class Action {
    None,     // the schedule in use is current
    Download, // download the current season
    TellUser, // the user's own file is not current, or its season is unknown: say so only
};

struct Situation {
    QDateTime now;                      // UTC
    std::optional<Season> loadedSeason; // the season of the schedule in use, when known
    QDateTime downloadedAt;             // when Orbelle fetched it; invalid when unknown
    DocumentsFile documentsFile = DocumentsFile::None;
};

Action decide(const Situation& situation);

// The situation from the stored settings and the documents folder as it is now: the season and
// time of Orbelle's last download count only while the documents file is still Orbelle's.
Situation situation(const Preferences& prefs, const QDateTime& now, const QString& documentsFolder);

// The If-Modified-Since value for a stored Last-Modified text: the text itself when it is one
// line of printable ASCII of at most 64 characters, else empty (no such header is sent).
QByteArray ifModifiedSince(const QString& lastModified);

// The stored download time (ISO 8601, UTC, years 1970 to 9999; anything else is no time) and its
// text.
QDateTime parseTime(const QString& text);
QString timeText(const QDateTime& utc);

} // namespace SeasonDownloadRule
