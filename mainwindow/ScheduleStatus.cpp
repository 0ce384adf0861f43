/*
 * Builds the status bar's English texts about the listed schedule, a season download and skipped
 * lines, and works out a ListedSchedule for the built-in schedule or a file. Counts go through one
 * fixed locale, so digit grouping never follows the machine. text joins origin, season, date and
 * counts with commas and appends the new-season note when the listed season starts before the
 * current one. ofFile chooses Downloaded or File from the documents folder's saved path and the
 * stamps kept in the preferences.
 */
#include "ScheduleStatus.h"

#include "schedule/LocalFile.h"
#include "settings/Preferences.h"
#include "update/SavedSchedule.h"
#include "update/ScheduleFileStamp.h"
#include "update/SeasonDownloadRule.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>

namespace ScheduleStatus {

namespace {

// Always the same grouping, whatever the machine's language: "9,360".
const QLocale& english()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// "1 broadcast", "9,360 broadcasts".
QString counted(int n, const QString& one, const QString& many)
{
    // Only exactly 1 takes the singular; 0 gives "0 broadcasts".
    return english().toString(n) + u' ' + (n == 1 ? one : many);
}

QString skippedCount(int skipped)
{
    return counted(skipped, QStringLiteral("line skipped"), QStringLiteral("lines skipped"));
}

QString isoDate(const QDate& date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QStringLiteral("unknown");
}

} // namespace

QString broadcastCount(int broadcasts)
{
    return counted(broadcasts, QStringLiteral("broadcast"), QStringLiteral("broadcasts"));
}

QString downloadProgress(const Season& season, qint64 received, qint64 total)
{
    const QString what = QStringLiteral("Downloading EiBi ") + season.code() + QStringLiteral(": ");
    // Rounded to the nearest kB: 245499 bytes give 245, 245500 give 246.
    const auto kB = [](qint64 bytes) { return english().toString((bytes + 500) / 1000); };
    // Any total of zero or less counts as unknown, not just -1, which also keeps the division
    // below from dividing by zero.
    if (total <= 0)
        return what + kB(received) + QStringLiteral(" kB");
    // Received is clamped to 0..total so the percentage stays within 0..100; it truncates, so
    // 245,000 of 541,000 bytes shows 45 %.
    received = std::clamp<qint64>(received, 0, total);
    return what + QString::number(received * 100 / total) + QStringLiteral(" % (") + kB(received) +
           QStringLiteral(" of ") + kB(total) + QStringLiteral(" kB)");
}

QString newSeasonNote(const Season& current)
{
    return QStringLiteral("Season %1 has begun: File > Download Current Season")
        .arg(current.code());
}

QString text(const ListedSchedule& listed, const Season& current)
{
    QStringList parts;
    // Empty when the season is unknown: built-in and downloaded then fall back to plain "EiBi",
    // while a file names only itself.
    const QString season =
        listed.season ? QStringLiteral("EiBi ") + listed.season->code() : QString();
    switch (listed.origin) {
    case ListedSchedule::Origin::BuiltIn:
        parts << (season.isEmpty() ? QStringLiteral("EiBi") : season) << QStringLiteral("built in");
        break;
    case ListedSchedule::Origin::Downloaded:
        parts << (season.isEmpty() ? QStringLiteral("EiBi") : season)
              << QStringLiteral("downloaded ") + isoDate(listed.date);
        break;
    case ListedSchedule::Origin::File: {
        const QFileInfo file(listed.path);
        if (!season.isEmpty())
            parts << season;
        // The file's name and its folder's last part: /data/Documents/sked.csv.txt gives
        // "sked.csv.txt from Documents".
        parts << file.fileName() + QStringLiteral(" from ") + file.dir().dirName()
              << QStringLiteral("file date ") + isoDate(listed.date);
        break;
    }
    }
    parts << broadcastCount(listed.broadcasts);
    if (listed.skippedLines > 0)
        parts << skippedCount(listed.skippedLines);
    QString sentence = parts.join(QStringLiteral(", "));
    // The note needs both seasons: an unknown listed season or an invalid current one never adds
    // it.
    if (listed.season && current.isValid() && listed.season->firstDay() < current.firstDay())
        sentence += QStringLiteral(". ") + newSeasonNote(current);
    return sentence;
}

QString skippedLinesNote(int skipped, const QList<int>& firstLineNumbers)
{
    QStringList numbers;
    for (const int number : firstLineNumbers)
        numbers << QString::number(number);
    QString note = skippedCount(skipped) + QStringLiteral(", not broadcasts: ") +
                   (numbers.size() == 1 ? QStringLiteral("line ") : QStringLiteral("lines ")) +
                   numbers.join(QStringLiteral(", "));
    if (skipped > numbers.size())
        note += QStringLiteral(" and %1 more").arg(skipped - numbers.size());
    return note;
}

ListedSchedule builtIn(const QString& seasonText)
{
    ListedSchedule listed;
    listed.origin = ListedSchedule::Origin::BuiltIn;
    listed.season = Season::parse(seasonText);
    return listed;
}

ListedSchedule ofFile(const QString& path, const Preferences& prefs, const QString& documentsFolder)
{
    ListedSchedule listed;
    listed.path = path;
    const QFileInfo file(path);
    const QString saved = SavedSchedule::pathIn(documentsFolder);
    const bool isSaved =
        !saved.isEmpty() && file.absoluteFilePath() == QFileInfo(saved).absoluteFilePath();
    // Downloaded only while the path is the documents file and its stamp still matches the one
    // stored at download; a changed or replaced file falls through to File.
    if (isSaved && ScheduleFileStamp::matches(prefs.downloadedFileStamp, path)) {
        listed.origin = ListedSchedule::Origin::Downloaded;
        listed.season = Season::parse(prefs.downloadedSeason);
        listed.date = SeasonDownloadRule::parseTime(prefs.downloadedAt).date();
        return listed;
    }
    listed.origin = ListedSchedule::Origin::File;
    // A season in the file name comes first; the opened file's stored season applies only when the
    // name gives none.
    listed.season = Season::parse(file.fileName());
    // The copy of a file the user opened keeps the season that file had.
    if (!listed.season && isSaved && ScheduleFileStamp::matches(prefs.openedFileStamp, path))
        listed.season = Season::parse(prefs.openedSeason);
    listed.date = LocalFile::lastModified(path).toUTC().date();
    return listed;
}

} // namespace ScheduleStatus
