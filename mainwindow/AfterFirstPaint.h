#pragma once

#include <QObject>
#include <functional>

// Runs an action once the first window has painted, so that work nothing on screen needs yet (the
// window icon's sizes, say) does not hold up the first paint. Deletes itself after the action.
// Actions of one priority run in no set order; one of high priority runs before those of normal.
class AfterFirstPaint : public QObject
{
public:
    AfterFirstPaint(std::function<void()> action, QObject* parent,
                    Qt::EventPriority priority = Qt::NormalEventPriority);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    std::function<void()> m_action;
    Qt::EventPriority m_priority;
    bool m_fired = false;
};
