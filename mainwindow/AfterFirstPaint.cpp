/*
 * The constructor watches every event of the application until a top-level widget is painted. It
 * then removes its filter and posts itself a private event at the chosen priority; handling that
 * event runs the action once and schedules the object's deletion.
 */
#include "AfterFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {
const QEvent::Type actionEvent = QEvent::Type(QEvent::User + 1);
}

AfterFirstPaint::AfterFirstPaint(std::function<void()> action, QObject* parent,
                                 Qt::EventPriority priority)
    : QObject(parent), m_action(std::move(action)), m_priority(priority)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_fired && event->type() == QEvent::Paint) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->isWindow()) {
            m_fired = true;
            QCoreApplication::instance()->removeEventFilter(this);
            // After this paint has finished.
            QCoreApplication::postEvent(this, new QEvent(actionEvent), m_priority);
        }
    }
    // The paint is passed on, never consumed.
    return QObject::eventFilter(watched, event);
}

bool AfterFirstPaint::event(QEvent* event)
{
    if (event->type() != actionEvent)
        return QObject::event(event);
    m_action();
    // deleteLater, since the object is still inside its own event handler.
    deleteLater();
    return true;
}
