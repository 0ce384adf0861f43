#pragma once

#include <QHeaderView>
#include <optional>

// The list's column headings. Qt works out the headings' size hint again from every heading's
// text at each refill of the list; it only changes with the texts, the font or the style, so it is
// kept until one of them changes.
class ListHeader : public QHeaderView
{
    Q_OBJECT
public:
    explicit ListHeader(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    void setModel(QAbstractItemModel* model) override;

protected:
    bool event(QEvent* event) override;

private:
    mutable std::optional<QSize> m_hint;
};
