#pragma once

#include <QObject>
#include <QString>

class QWidget;

// Lets a window take one local file dropped on it: the drag is accepted only for a local file.
class ScheduleDropTarget : public QObject
{
    Q_OBJECT
public:
    explicit ScheduleDropTarget(QWidget* window);

Q_SIGNALS:
    void fileDropped(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
