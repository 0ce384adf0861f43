#pragma once

#include <QString>

// Where the schedule comes from: a downloaded file in the documents folder, a file beside the
// application, or the built-in schedule of the resource folder.
struct ScheduleLocation {
    enum class Kind { Documents, Local, BuiltIn };
    Kind kind = Kind::BuiltIn;
    QString path; // absolute path of the file found; empty for BuiltIn
};

namespace ScheduleLocator {

inline constexpr const char* scheduleFileName = "sked.csv.txt";
inline constexpr const char* builtInFileName = "eibisked.txt";

ScheduleLocation locate(const QString& documentsDir, const QString& applicationDir);

} // namespace ScheduleLocator
