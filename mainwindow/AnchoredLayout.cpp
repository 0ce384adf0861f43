/*
 * Remembers each placed widget's designed rectangle. On each resize event of the content widget,
 * layout recomputes every rectangle from the difference between the content's current size and the
 * designed size.
 */
#include "AnchoredLayout.h"

#include <QEvent>
#include <QWidget>

AnchoredLayout::AnchoredLayout(QWidget* content, QSize designed)
    : QObject(content), m_content(content), m_designed(designed)
{
    content->installEventFilter(this);
}

void AnchoredLayout::place(QWidget* widget, int x, int y, int width, int height, int anchors)
{
    widget->setParent(m_content);
    widget->setGeometry(x, y, width, height);
    m_placements.append({widget, QRect(x, y, width, height), anchors});
}

void AnchoredLayout::layout()
{
    // Example: designed width 800 and content now 950 give dx 150; a control anchored left and
    // right at width 200 becomes 350 wide, one anchored right only moves 150 to the right, and one
    // anchored left only stays put.
    const int dx = m_content->width() - m_designed.width();
    const int dy = m_content->height() - m_designed.height();
    for (const Placement& p : std::as_const(m_placements)) {
        // Always starting from the designed rectangle keeps repeated resizes from adding up.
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

bool AnchoredLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content && event->type() == QEvent::Resize)
        layout();
    return QObject::eventFilter(watched, event);
}
