#pragma once

#include <QLabel>

// A one-line label that shows as much of its text as fits, ending in "…" where it is cut, and
// never asks for more room than that. text() is always the whole text. The tool tip is the extra
// tip while the text is whole, and the whole text followed by the extra tip while it is cut.
class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // Sets the text and the extra tip (a file's path, say) together.
    void setTextAndTip(const QString& text, const QString& extraTip = {});
    bool isElided() const;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateToolTip();

    QString m_extraTip;
};
