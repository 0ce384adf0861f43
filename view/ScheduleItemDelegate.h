#pragma once

#include <QStyledItemDelegate>

#include <array>

// Paints the schedule list's cells, which are plain text (the bold rows on the air have their own
// font), as the style paints an item view item, pixel for pixel, with a fraction of the work: the
// style lays a cell's text out five times over to place and draw it, this delegate once. A cell
// that is more than plain text (a decoration, a check box, an alignment or colour of its own,
// right-to-left, wrapped or multi-line text, a style other than Fusion or Windows) is left to
// QStyledItemDelegate.
class ScheduleItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // Whether paint() draws the cell itself rather than through QStyledItemDelegate.
    bool paintsDirectly(const QStyleOptionViewItem& option, const QModelIndex& index) const;

private:
    // The roles QStyledItemDelegate reads for a cell, read in one call to the model.
    enum RoleSlot { Display, Font, Alignment, Foreground, Background, CheckState, Decoration };
    using CellData = std::array<QModelRoleData, 7>;
    static CellData cellData(const QModelIndex& index);
    // The option as QStyledItemDelegate would fill it in, when the cell is plain.
    bool plainCellOption(const QModelIndex& index, const CellData& data,
                         QStyleOptionViewItem& option) const;
};
