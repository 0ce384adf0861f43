#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A test's own look at a file: its bytes (empty when it cannot be read), or bytes written to it.
inline QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
