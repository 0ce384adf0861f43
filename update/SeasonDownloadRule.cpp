#include "SeasonDownloadRule.h"

#include "settings/Preferences.h"
#include "update/SavedSchedule.h"
#include "update/ScheduleFileStamp.h"

#include <QFileInfo>

namespace SeasonDownloadRule {

Action decide(const Situation& s)
{
    const Season current = Season::of(s.now.toUTC().date());
    const bool currentSeason = s.loadedSeason && *s.loadedSeason == current;
    switch (s.documentsFile) {
    case DocumentsFile::Users:
        // Its age is not known; only its season, when known, can say it is current.
        return currentSeason ? Action::None : Action::TellUser;
    case DocumentsFile::Orbelles: {
        if (!currentSeason || !s.downloadedAt.isValid())
            return Action::Download;
        const qint64 age = s.downloadedAt.secsTo(s.now);
        // A download time in the future means the clock was set back: fetch again.
        return age < 0 || age > maximumAgeSeconds ? Action::Download : Action::None;
    }
    case DocumentsFile::None:
        break;
    }
    // The file beside the application or the built-in one: never fetched by Orbelle.
    return Action::Download;
}

Situation situation(const Preferences& prefs, const QDateTime& now, const QString& documentsFolder)
{
    Situation s;
    s.now = now;
    const QString path = SavedSchedule::pathIn(documentsFolder);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        s.documentsFile = DocumentsFile::None;
    } else if (ScheduleFileStamp::matches(prefs.downloadedFileStamp, path)) {
        s.documentsFile = DocumentsFile::Orbelles;
        s.loadedSeason = Season::parse(prefs.downloadedSeason);
        s.downloadedAt = parseTime(prefs.downloadedAt);
    } else {
        s.documentsFile = DocumentsFile::Users;
    }
    return s;
}

QByteArray ifModifiedSince(const QString& lastModified)
{
    constexpr qsizetype longest = 64;
    const QString text = lastModified.trimmed();
    if (text.isEmpty() || text.size() > longest)
        return {};
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return {};
    }
    return text.toLatin1();
}

QDateTime parseTime(const QString& text)
{
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid())
        time = QDateTime::fromString(text, Qt::ISODate);
    if (!time.isValid())
        return {};
    // Only times that can be written back as they were read.
    time = time.toUTC();
    return time.date().year() >= 1970 && time.date().year() <= 9999 ? time : QDateTime();
}

QString timeText(const QDateTime& utc)
{
    return utc.toUTC().toString(Qt::ISODate);
}

} // namespace SeasonDownloadRule
