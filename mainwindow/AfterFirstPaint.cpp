#include "AfterFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

AfterFirstPaint::AfterFirstPaint(std::function<void()> action, QObject* parent)
    : QObject(parent), m_action(std::move(action))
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
            QTimer::singleShot(0, this, [this] {
                m_action();
                deleteLater();
            });
        }
    }
    return QObject::eventFilter(watched, event);
}
