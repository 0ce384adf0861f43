#pragma once

#include "mainwindow/ScheduleStatus.h"
#include "schedule/ScheduleTable.h"

#include <QByteArray>
#include <QStringList>
#include <future>

struct Preferences;

// The schedule listed at start: the documents file, else the file beside the application, else
// the built-in one (whose season is written in a file shipped beside it).
struct DefaultSchedule {
    QByteArray bytes;
    bool found = false;
    ListedSchedule listed;
    // Files passed over and files that could not be read, one sentence each.
    QStringList problems;

    // "Could not read the schedule file <path>: <reason>".
    static QString unreadable(const QString& path, const QString& reason);

    static DefaultSchedule load(const QString& documentsFolder, const QString& applicationFolder,
                                const QString& resourcesFolder, const Preferences& prefs);

    // The same, and the schedule found parsed into table (the bytes are dropped once parsed). Safe
    // to run on a thread of its own: it touches nothing but its arguments and the files.
    static DefaultSchedule loadParsed(const QString& documentsFolder,
                                      const QString& applicationFolder,
                                      const QString& resourcesFolder, const Preferences& prefs);
    // loadParsed on a thread of its own; the settings are copied.
    static std::future<DefaultSchedule> loadParsedAsync(const QString& documentsFolder,
                                                        const QString& applicationFolder,
                                                        const QString& resourcesFolder,
                                                        const Preferences& prefs);
    ScheduleTable table;
    bool parsed = false;
};
