#pragma once

#include <QList>
#include <QObject>
#include <QRect>
#include <QSize>

class QWidget;

// Places controls at their designed positions in a content widget and moves or stretches them by
// their anchors when the content widget is resized: anchored left and right a control grows with
// the width, anchored right only it moves with it; the same for top and bottom.
class AnchoredLayout : public QObject
{
    Q_OBJECT
public:
    enum Anchor { Left = 1, Top = 2, Right = 4, Bottom = 8 };

    AnchoredLayout(QWidget* content, QSize designed);

    void place(QWidget* widget, int x, int y, int width, int height, int anchors);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layout();

    struct Placement {
        QWidget* widget;
        QRect designed;
        int anchors;
    };
    QWidget* m_content;
    QSize m_designed;
    QList<Placement> m_placements;
};
