#include "ResourceText.h"

#include <QDir>
#include <QFile>

ResourceText::ResourceText(QString resourceDir) : m_dir(std::move(resourceDir)) {}

const QByteArray& ResourceText::bytes(const QString& fileName)
{
    auto it = m_bytes.find(fileName);
    if (it == m_bytes.end()) {
        it = m_bytes.insert(fileName, {});
        QFile file(QDir(m_dir).filePath(fileName));
        if (!m_dir.isEmpty() && file.open(QIODevice::ReadOnly))
            *it = file.readAll();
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
