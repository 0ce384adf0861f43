#include "ElidingStatusBar.h"

#include <QPainter>
#include <QSizeGrip>
#include <QStyleOption>

ElidingStatusBar::ElidingStatusBar(QWidget* parent) : QStatusBar(parent)
{
    connect(this, &QStatusBar::messageChanged, this, [this] { updateToolTip(); });
}

QRect ElidingStatusBar::messageRect() const
{
    // While a message shows, the bar hides its other widgets: those left visible are the
    // permanent ones (and the size grip).
    int right = width() - 12;
    for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible() && !qobject_cast<const QSizeGrip*>(child))
            right = std::min(right, child->x() - 2);
    }
    const int left = 6;
    return QRect(left, 0, std::max(0, right - left), height());
}

bool ElidingStatusBar::isMessageElided() const
{
    const QString message = currentMessage();
    return !message.isEmpty() && fontMetrics().horizontalAdvance(message) > messageRect().width();
}

void ElidingStatusBar::paintEvent(QPaintEvent* event)
{
    const QString message = currentMessage();
    if (message.isEmpty()) {
        QStatusBar::paintEvent(event);
        return;
    }
    // What QStatusBar draws with a message: the frames of the widgets still shown, then the
    // message, here cut to its room.
    QPainter painter(this);
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isVisible() || qobject_cast<QSizeGrip*>(child))
            continue;
        QStyleOption option;
        option.initFrom(this);
        option.rect = child->geometry().adjusted(-2, -1, 2, 1);
        option.state = QStyle::State_None;
        style()->drawPrimitive(QStyle::PE_FrameStatusBarItem, &option, &painter, child);
    }
    const QRect r = messageRect();
    painter.setPen(palette().windowText().color());
    painter.drawText(r, Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(message, Qt::ElideRight, r.width()));
}

void ElidingStatusBar::resizeEvent(QResizeEvent* event)
{
    QStatusBar::resizeEvent(event);
    updateToolTip();
}

void ElidingStatusBar::updateToolTip()
{
    setToolTip(isMessageElided() ? currentMessage() : QString());
}
