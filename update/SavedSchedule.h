#pragma once

#include <QByteArray>
#include <QString>

// The downloaded schedule, kept as "sked.csv.txt" in the documents folder where the schedule
// loader looks first.
namespace SavedSchedule {

struct Result {
    bool written = false;
    QString path;  // absolute path of the file (also when it could not be written, if known)
    QString error; // why it was not written
};

// Writes the page followed by one LF, replacing any earlier file only once the new one is
// complete: a failed write leaves the earlier file as it was (LocalFile::writeAtomic; a folder,
// device or FIFO at the path is left alone, a link is written through). The documents folder is
// created when it is missing; an empty folder name saves nothing.
Result save(const QString& documentsFolder, const QByteArray& page);
// The same, the page exactly as received, without the added LF.
Result saveAsReceived(const QString& documentsFolder, const QByteArray& page);
// The path the schedule is saved at; empty for an empty folder name.
QString pathIn(const QString& documentsFolder);

} // namespace SavedSchedule
