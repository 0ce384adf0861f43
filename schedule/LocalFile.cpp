#include "LocalFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace LocalFile {

namespace {

Content failed(Failure failure, const QString& reason)
{
    Content content;
    content.failure = failure;
    content.reason = reason;
    return content;
}

Content systemError(int error)
{
    if (error == ENOENT || error == ENOTDIR)
        return failed(Failure::Missing, QStringLiteral("it does not exist"));
    return failed(Failure::Unreadable,
                  QStringLiteral("it cannot be read (%1)").arg(qt_error_string(error)));
}

QString tooLarge(qint64 maxBytes)
{
    constexpr qint64 mebibyte = 1024 * 1024;
    if (maxBytes >= mebibyte && maxBytes % mebibyte == 0)
        return QStringLiteral("it is larger than %1 MiB").arg(maxBytes / mebibyte);
    return QStringLiteral("it is larger than %1 bytes").arg(maxBytes);
}

// What is wrong with a file of this kind and size; None when it may be read.
Content judge(const struct stat& info, qint64 maxBytes)
{
    if (S_ISDIR(info.st_mode))
        return failed(Failure::NotRegular, QStringLiteral("it is a folder"));
    if (!S_ISREG(info.st_mode))
        return failed(Failure::NotRegular, QStringLiteral("it is not a regular file"));
    if (info.st_size > maxBytes)
        return failed(Failure::TooLarge, tooLarge(maxBytes));
    return {};
}

// Opens path for reading when it is a regular file of at most maxBytes; -1 and the failure
// otherwise. The kind is judged before opening, so that nothing but a regular file is ever
// opened, and again on what was opened, in case the path changed in between. O_NONBLOCK keeps an
// open from waiting should anything else slip through.
int openRegular(const QString& path, qint64 maxBytes, Content& result, qint64* size = nullptr)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (name.isEmpty() || ::stat(name.constData(), &info) != 0) {
        result = systemError(name.isEmpty() ? ENOENT : errno);
        return -1;
    }
    result = judge(info, maxBytes);
    if (!result.ok())
        return -1;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result = systemError(errno);
        return -1;
    }
    if (::fstat(fd, &info) != 0) {
        result = systemError(errno);
        ::close(fd);
        return -1;
    }
    result = judge(info, maxBytes);
    if (!result.ok()) {
        ::close(fd);
        return -1;
    }
    if (size)
        *size = info.st_size;
    return fd;
}

// What sits at a path where a regular file was expected, to follow "could not write ...: ".
QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("it is a folder");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("it is a device");
    if (S_ISFIFO(mode))
        return QStringLiteral("it is a FIFO");
    if (S_ISSOCK(mode))
        return QStringLiteral("it is a socket");
    return QStringLiteral("it is not a regular file");
}

// Why a regular file may not be written at path (following links); empty when it may: nothing
// is there yet, or a regular file.
QString refusalToWrite(const QString& path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || S_ISREG(info.st_mode))
        return {};
    return kindOf(info.st_mode);
}

} // namespace

Content inspect(const QString& path, qint64 maxBytes)
{
    Content result;
    const int fd = openRegular(path, maxBytes, result);
    if (fd >= 0)
        ::close(fd);
    return result;
}

Content readRegular(const QString& path, qint64 maxBytes)
{
    Content result;
    qint64 size = 0;
    const int fd = openRegular(path, maxBytes, result, &size);
    if (fd < 0)
        return result;
    // Reading up to one byte more than allowed tells a file that grew after it was judged.
    const qint64 limit = maxBytes + 1;
    QByteArray bytes(std::min(size + 1, limit), Qt::Uninitialized);
    qint64 got = 0;
    while (got < limit) {
        if (got == bytes.size())
            bytes.resize(std::min(2 * got, limit));
        const ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
        if (n == 0)
            break;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result = systemError(errno);
            ::close(fd);
            return result;
        }
        got += n;
    }
    ::close(fd);
    if (got > maxBytes)
        return failed(Failure::TooLarge, tooLarge(maxBytes));
    bytes.truncate(got);
    result.bytes = std::move(bytes);
    return result;
}

Written writeAtomic(const QString& path, const QByteArray& bytes)
{
    Written result;
    result.path = path;
    if (path.isEmpty()) {
        result.error = QStringLiteral("there is no file name");
        return result;
    }
    result.error = refusalToWrite(path);
    if (!result.error.isEmpty())
        return result;
    // A link is written through: the new file is renamed over the file it leads to, not over
    // the link. A link to nothing makes the file it names.
    const QFileInfo info(path);
    if (info.isSymLink()) {
        const QString target = info.canonicalFilePath();
        result.path = target.isEmpty() ? info.symLinkTarget() : target;
    }
    QSaveFile file(result.path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = file.errorString();
        return result;
    }
    // The explicit flush matters: commit() does not notice a write that fails while it flushes,
    // and would put a cut file in place of the old one.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        result.error = file.errorString();
        file.cancelWriting();
        return result;
    }
    // Judged again just before the rename, in case something else took the place meanwhile.
    result.error = refusalToWrite(result.path);
    if (!result.error.isEmpty()) {
        file.cancelWriting();
        return result;
    }
    if (!file.commit()) {
        result.error = file.errorString();
        return result;
    }
    result.written = true;
    return result;
}

} // namespace LocalFile
