#pragma once

#include <QHash>
#include <QString>

// The whole text of a file of the resource folder, read on its first request and kept for the
// run. A file that is missing or unreadable gives an empty text, and is not tried again.
class ResourceText
{
public:
    explicit ResourceText(QString resourceDir);

    const QString& text(const QString& fileName);
    const QByteArray& bytes(const QString& fileName);

private:
    QString m_dir;
    QHash<QString, QByteArray> m_bytes;
    QHash<QString, QString> m_texts;
};
