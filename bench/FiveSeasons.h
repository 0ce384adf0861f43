#pragma once

#include <QByteArray>
#include <QFile>

// Five seasons' size: the A26 season five times over, each copy on frequencies shifted by a tenth
// of a kHz more (46,800 broadcasts, about 2.5 MB), as a listener who merges schedules or keeps
// several seasons has it.
inline QByteArray fiveSeasonsOfA26()
{
    QFile file(QStringLiteral(ORBELLE_TEST_DATA "/sked-a26.csv"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lines = file.readAll().split('\n');
    QByteArray all = lines.first() + '\n';
    all.reserve(file.size() * 5);
    for (int copy = 0; copy < 5; ++copy) {
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray& line = lines.at(i);
            const qsizetype semicolon = line.indexOf(';');
            if (semicolon <= 0)
                continue;
            if (copy == 0)
                all += line;
            else
                all += QByteArray::number(line.left(semicolon).toDouble() + copy * 0.1, 'f', 2) +
                       line.mid(semicolon);
            all += '\n';
        }
    }
    return all;
}
