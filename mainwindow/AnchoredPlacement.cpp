/*
 * Keeps each placed widget's designed rectangle and recomputes all of them from the content
 * widget's size change on each resize event it receives. setReadingOrder is separate from
 * placement: it chains the keyboard focus order of any list of controls.
 */
#include "AnchoredPlacement.h"

#include <QEvent>
#include <QWidget>

AnchoredPlacement::AnchoredPlacement(QWidget* content, QSize designed)
    : QObject(content), m_content(content), m_designed(designed)
{
    content->installEventFilter(this);
}

void AnchoredPlacement::place(QWidget* widget, const QRect& designed, int anchors)
{
    widget->setParent(m_content);
    widget->setGeometry(designed);
    m_placements.append({widget, designed, anchors});
}

void AnchoredPlacement::layOut()
{
    // Content smaller than designed gives negative deltas: a left-and-right anchored control
    // shrinks, and one anchored right only moves left.
    const int dx = m_content->width() - m_designed.width();
    const int dy = m_content->height() - m_designed.height();
    for (const Placement& p : std::as_const(m_placements)) {
        // Each pass starts from the designed rectangle, so successive resizes never accumulate.
        QRect r = p.designed;
        if ((p.anchors & Left) && (p.anchors & Right))
            r.setWidth(r.width() + dx);
        else if (p.anchors & Right)
            r.translate(dx, 0);
        if ((p.anchors & Top) && (p.anchors & Bottom))
            r.setHeight(r.height() + dy);
        else if (p.anchors & Bottom)
            r.translate(0, dy);
        p.widget->setGeometry(r);
    }
}

bool AnchoredPlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content && event->type() == QEvent::Resize)
        layOut();
    return QObject::eventFilter(watched, event);
}

void AnchoredPlacement::setReadingOrder(const QList<QWidget*>& controls)
{
    // Links each control to the next; a list of fewer than two controls changes nothing.
    for (qsizetype k = 1; k < controls.size(); ++k)
        QWidget::setTabOrder(controls.at(k - 1), controls.at(k));
}
