#pragma once

#include <QDateTime>
#include <QString>

// A stamp of the schedule file Orbelle saved ("<size>:<modification time in ms since 1970>"),
// kept in the preferences, that tells whether the file is still the one Orbelle wrote or has been
// replaced or edited since.
namespace ScheduleFileStamp {

QString make(qint64 size, const QDateTime& modified);
// The stamp of the file as it is now; empty when there is no such file.
QString of(const QString& path);
// Whether the file is still the one the stored stamp was made of (an empty stamp matches none).
bool matches(const QString& storedStamp, const QString& path);

} // namespace ScheduleFileStamp
