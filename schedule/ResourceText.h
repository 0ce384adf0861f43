#pragma once

#include "schedule/LocalFile.h"

#include <QHash>
#include <QString>

// The whole text of a file of the resource folder, read on its first request and kept for the
// run. A file that is missing, unreadable, not a regular file or larger than maxBytes gives an
// empty text, and is not tried again.
class ResourceText
{
public:
    explicit ResourceText(QString resourceDir, qint64 maxBytes = LocalFile::scheduleMaxBytes);

    const QString& text(const QString& fileName);
    const QByteArray& bytes(const QString& fileName);

private:
    QString m_dir;
    qint64 m_maxBytes;
    QHash<QString, QByteArray> m_bytes;
    QHash<QString, QString> m_texts;
};
