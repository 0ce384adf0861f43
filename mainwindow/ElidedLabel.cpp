/*
 * Draws the label's text cut to its contents width with a trailing "…" while text() keeps the
 * whole string, and keeps the tool tip in step: setTextAndTip and each resize recompute it from
 * isElided, which compares the text's width in the current font with the contents width.
 */
#include "ElidedLabel.h"

#include <QPainter>
#include <QStyle>

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent)
{
    // Plain text only, so the width isElided measures and the text paintEvent cuts are the same
    // characters, with no markup.
    setTextFormat(Qt::PlainText);
}

void ElidedLabel::setTextAndTip(const QString& text, const QString& extraTip)
{
    m_extraTip = extraTip;
    setText(text);
    // Judged after setText, since isElided measures text().
    updateToolTip();
}

bool ElidedLabel::isElided() const
{
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

QSize ElidedLabel::minimumSizeHint() const
{
    // Room for the ellipsis alone: the status bar's other parts keep their place.
    const QMargins m = contentsMargins();
    return QSize(fontMetrics().horizontalAdvance(QStringLiteral("…")) + m.left() + m.right(),
                 QLabel::minimumSizeHint().height());
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, r.width());
    style()->drawItemText(&painter, r, int(alignment()) | Qt::TextSingleLine, palette(),
                          isEnabled(), shown, foregroundRole());
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    updateToolTip();
}

void ElidedLabel::updateToolTip()
{
    if (!isElided())
        setToolTip(m_extraTip);
    else if (m_extraTip.isEmpty())
        setToolTip(text());
    else
        setToolTip(text() + u'\n' + m_extraTip);
}
