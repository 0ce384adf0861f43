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

constexpr char16_t escapedByte = 0xDC00; // + a byte from 0x80 that is not part of UTF-8

// The length of the UTF-8 sequence at bytes (left of them remain), 0 when there is none: a stray
// or truncated sequence, an overlong form, a surrogate or a code point beyond U+10FFFF.
int utf8SequenceLength(const uchar* bytes, qsizetype left)
{
    const uchar lead = bytes[0];
    if (lead < 0x80)
        return 1;
    int length = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        least = 0x10000;
    } else {
        return 0;
    }
    if (left < length)
        return 0;
    char32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((bytes[i] & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (bytes[i] & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

bool isEscapedByte(const QString& path, qsizetype i)
{
    const char16_t c = path.at(i).unicode();
    // A low surrogate after a high one is half of a character beyond U+FFFF.
    return c >= escapedByte + 0x80 && c <= escapedByte + 0xFF &&
           (i == 0 || !path.at(i - 1).isHighSurrogate());
}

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
    const QByteArray name = encodeName(path);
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

QString decodeName(const QByteArray& name)
{
    const auto* bytes = reinterpret_cast<const uchar*>(name.constData());
    const qsizetype n = name.size();
    QString path;
    qsizetype run = 0; // where the UTF-8 not yet decoded begins
    qsizetype i = 0;
    while (i < n) {
        const int length = utf8SequenceLength(bytes + i, n - i);
        if (length > 0) {
            i += length;
            continue;
        }
        path += QFile::decodeName(name.sliced(run, i - run));
        path += QChar(char16_t(escapedByte + bytes[i]));
        run = ++i;
    }
    if (run == 0)
        return QFile::decodeName(name);
    return path + QFile::decodeName(name.sliced(run));
}

QByteArray encodeName(const QString& path)
{
    QByteArray name;
    qsizetype run = 0; // where the text not yet encoded begins
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (!isEscapedByte(path, i))
            continue;
        name += QFile::encodeName(path.sliced(run, i - run));
        name += char(path.at(i).unicode() - escapedByte);
        run = i + 1;
    }
    if (run == 0)
        return QFile::encodeName(path);
    return name + QFile::encodeName(path.sliced(run));
}

QDateTime lastModified(const QString& path)
{
    const QByteArray name = encodeName(path);
    struct stat info;
    if (name.isEmpty() || ::stat(name.constData(), &info) != 0)
        return {};
    return QDateTime::fromMSecsSinceEpoch(
        qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1'000'000, Qt::UTC);
}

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
