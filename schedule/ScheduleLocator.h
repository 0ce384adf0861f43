#pragma once

#include <QString>
#include <QStringList>

// Where the schedule comes from: a downloaded file in the documents folder, a file beside the
// application, or the built-in schedule of the resource folder.
struct ScheduleLocation {
    enum class Kind { Documents, Local, BuiltIn };
    Kind kind = Kind::BuiltIn;
    QString path; // absolute path of the file found; empty for BuiltIn
    // One message for each schedule file that is there but was passed over (a folder, a device,
    // a file too large or unreadable), in the order they were looked at.
    QStringList problems;
};

namespace ScheduleLocator {

inline constexpr const char* scheduleFileName = "sked.csv.txt";
inline constexpr const char* builtInFileName = "eibisked.txt";

// The first place holding a schedule file that can be read (a regular file of at most
// LocalFile::scheduleMaxBytes): the documents folder, then the application's folder, then the
// built-in schedule. A file that is there but cannot be used is passed over with a message.
ScheduleLocation locate(const QString& documentsDir, const QString& applicationDir);

} // namespace ScheduleLocator
