/*
 * Finds the schedule to list at start through ScheduleLocator, takes its bytes from a file or from
 * the resource folder, and gathers what went wrong as sentences in problems. load only fetches the
 * bytes and the listing status. loadParsed adds parsing, and loadParsedAsync runs loadParsed on a
 * thread of its own, returning a future for the result.
 */
#include "DefaultSchedule.h"

#include "schedule/LocalFile.h"
#include "schedule/ResourceText.h"
#include "schedule/ScheduleLocator.h"
#include "schedule/ScheduleParser.h"
#include "settings/Preferences.h"

#include <QDir>

QString DefaultSchedule::unreadable(const QString& path, const QString& reason)
{
    return QStringLiteral("Could not read the schedule file ") + QDir::toNativeSeparators(path) +
           QStringLiteral(": ") + reason;
}

DefaultSchedule DefaultSchedule::load(const QString& documentsFolder,
                                      const QString& applicationFolder,
                                      const QString& resourcesFolder, const Preferences& prefs)
{
    DefaultSchedule result;
    const ScheduleLocation location = ScheduleLocator::locate(documentsFolder, applicationFolder);
    // The locator's notes on passed-over files come first; a read failure is appended after them.
    result.problems = location.problems;
    QString path = location.path;
    if (location.kind != ScheduleLocation::Kind::BuiltIn) {
        result.listed = ScheduleStatus::ofFile(path, prefs, documentsFolder);
    } else {
        ResourceText resources(resourcesFolder);
        result.listed = ScheduleStatus::builtIn(QString::fromLatin1(
            resources.bytes(QString::fromLatin1(ScheduleStatus::builtInSeasonFileName))));
        // The built-in schedule is listed from the resource folder as it stands (an empty or
        // missing resource lists nothing).
        result.bytes = resources.bytes(QString::fromLatin1(ScheduleLocator::builtInFileName));
        // found is set whatever the resource bytes hold, so nothing is appended to problems for
        // the built-in schedule.
        result.found = true;
        return result;
    }
    // On failure found stays false and bytes stay empty, so loadParsed parses nothing.
    const LocalFile::Content file = LocalFile::readRegular(path, LocalFile::scheduleMaxBytes);
    if (!file.ok()) {
        // The same sentence that unreadable builds.
        result.problems.append(QStringLiteral("Could not read the schedule file ") +
                               QDir::toNativeSeparators(path) + QStringLiteral(": ") + file.reason);
        return result;
    }
    result.found = true;
    result.bytes = file.bytes;
    return result;
}

DefaultSchedule DefaultSchedule::loadParsed(const QString& documentsFolder,
                                            const QString& applicationFolder,
                                            const QString& resourcesFolder,
                                            const Preferences& prefs)
{
    DefaultSchedule result = load(documentsFolder, applicationFolder, resourcesFolder, prefs);
    if (result.found) {
        result.table = ScheduleParser::parseScheduleBytes(result.bytes);
        result.bytes = QByteArray();
        // parsed tells a caller that table, not bytes, holds the schedule; it stays false when
        // nothing was found.
        result.parsed = true;
    }
    return result;
}

std::future<DefaultSchedule> DefaultSchedule::loadParsedAsync(const QString& documentsFolder,
                                                              const QString& applicationFolder,
                                                              const QString& resourcesFolder,
                                                              const Preferences& prefs)
{
    // Every argument is captured by value, so the thread keeps no reference to the caller's
    // strings or preferences; std::launch::async starts the work on a new thread at once instead
    // of deferring it to get().
    return std::async(std::launch::async, [documentsFolder, applicationFolder, resourcesFolder,
                                           settings = prefs] {
        return loadParsed(documentsFolder, applicationFolder, resourcesFolder, settings);
    });
}
