#pragma once

#include <QObject>
#include <functional>

// Runs an action once the first window has painted, so that work nothing on screen needs yet (the
// window icon's sizes, say) does not hold up the first paint. Deletes itself after the action.
class AfterFirstPaint : public QObject
{
public:
    AfterFirstPaint(std::function<void()> action, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_action;
    bool m_fired = false;
};
