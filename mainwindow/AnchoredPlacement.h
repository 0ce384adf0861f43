#pragma once

#include <QList>
#include <QObject>
#include <QRect>
#include <QSize>

class QWidget;

// Controls placed at fixed positions in a content widget designed at one size; when the content
// is resized, each control moves or stretches by the anchors it was given.
class AnchoredPlacement : public QObject
{
public:
    enum Anchor { Left = 1, Top = 2, Right = 4, Bottom = 8 };

    AnchoredPlacement(QWidget* content, QSize designed);

    // Puts the widget into the content at the designed rectangle.
    void place(QWidget* widget, const QRect& designed, int anchors);
    // Tab visits the controls in this order.
    static void setReadingOrder(const QList<QWidget*>& controls);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOut();

    struct Placement {
        QWidget* widget;
        QRect designed;
        int anchors;
    };
    QWidget* m_content;
    QSize m_designed;
    QList<Placement> m_placements;
};
