#pragma once

#include <QStatusBar>

// A status bar whose passing message ends in "…" where it would reach the permanent widgets on
// its right (the count of the list, say), with the whole message as the bar's tool tip while it
// is cut.
class ElidingStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    explicit ElidingStatusBar(QWidget* parent = nullptr);

    // Where the message is drawn: from the left edge to the first permanent widget shown.
    QRect messageRect() const;
    bool isMessageElided() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateToolTip();
};
