/*
 * Caches each resource file by name: bytes reads it once, and text decodes those bytes once as
 * UTF-8.
 */
#include "ResourceText.h"

#include <QDir>

ResourceText::ResourceText(QString resourceDir, qint64 maxBytes)
    : m_dir(std::move(resourceDir)), m_maxBytes(maxBytes)
{
}

const QByteArray& ResourceText::bytes(const QString& fileName)
{
    auto it = m_bytes.find(fileName);
    if (it == m_bytes.end()) {
        // Stored before reading, so a failed read stays an empty entry and is not tried again; an
        // empty folder name gives empty bytes.
        it = m_bytes.insert(fileName, {});
        if (!m_dir.isEmpty())
            *it = LocalFile::readRegular(QDir(m_dir).filePath(fileName), m_maxBytes).bytes;
    }
    return *it;
}

const QString& ResourceText::text(const QString& fileName)
{
    auto it = m_texts.find(fileName);
    if (it == m_texts.end())
        it = m_texts.insert(fileName, QString::fromUtf8(bytes(fileName)));
    return *it;
}
