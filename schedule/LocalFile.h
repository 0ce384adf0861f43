#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Reads and writes a file of this machine without trusting what sits at its path. Only a regular
// file (after following links) is read, never more than a given number of bytes, and nothing ever
// waits: a FIFO, a device, a socket or a folder is turned down, not read. Every file the program
// writes goes through writeAtomic, which likewise leaves anything but a regular file alone.
namespace LocalFile {

// A season is about 0.5 MB; the update server sends at most this much.
inline constexpr qint64 scheduleMaxBytes = 16 * 1024 * 1024;
// The preferences file is a few hundred bytes.
inline constexpr qint64 preferencesMaxBytes = 1024 * 1024;

enum class Failure {
    None,
    Missing,    // nothing at the path (a link to nothing included)
    NotRegular, // a folder, FIFO, device or socket
    TooLarge,   // more than the bytes allowed
    Unreadable, // no permission, an input/output error, ...
};

struct Content {
    QByteArray bytes;
    Failure failure = Failure::None;
    // Why the file was not read, to follow "the file ... ": "it is a folder"; empty when it was.
    QString reason;

    bool ok() const { return failure == Failure::None; }
};

// A file name of this machine as text, and back. A name is bytes; Qt reads them as UTF-8 and has
// no text for a name that is not UTF-8 (a Latin-1 "caf\xE9.csv", say), so such a file could not be
// found again from its QString. decodeName reads what is UTF-8 as QFile::decodeName does and keeps
// each other byte b as the lone surrogate U+DC00 + b, which no UTF-8 decodes to; encodeName turns
// those back into their bytes. Every function here finds files through encodeName.
QString decodeName(const QByteArray& name);
QByteArray encodeName(const QString& path);

// When the file at path was last changed; invalid when it cannot be told.
QDateTime lastModified(const QString& path);

// Whether the file at path could be read whole: a regular file of at most maxBytes that opens for
// reading. The file is opened but nothing of it is read; bytes stay empty.
Content inspect(const QString& path, qint64 maxBytes);

// The whole file at path, when it is a regular file of at most maxBytes that can be read.
Content readRegular(const QString& path, qint64 maxBytes);

struct Written {
    bool written = false;
    // The file that holds the bytes: path, or the regular file a link at path leads to.
    QString path;
    // Why nothing was written, to follow "could not write ...: ": "it is a FIFO"; empty when
    // written.
    QString error;
};

// Writes bytes as the whole file at path, atomically: into a new file beside it, renamed over it
// once complete, so that a failed write leaves the earlier file as it was. What exists at path
// must be a regular file after following links: a folder, device, FIFO or socket is left alone
// and the write fails. A link is written through: the file it leads to gets the bytes and the link
// stays. The folder must exist.
Written writeAtomic(const QString& path, const QByteArray& bytes);

} // namespace LocalFile
