#pragma once

#include <QCache>
#include <QFont>
#include <QStyledItemDelegate>
#include <QTextLayout>

#include <array>

// Paints the schedule list's cells, which are plain text (the bold rows on the air have their own
// font), as the style paints an item view item, pixel for pixel, with a fraction of the work: the
// style lays a cell's text out five times over and shapes it again to draw it; this delegate lays
// each text out once for its font and column width and keeps it for later paints. A cell that is
// more than plain text (a decoration, a check box, an alignment or colour of its own,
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

    // A cell's text laid out to a width, elided when it does not fit, kept for the next paint:
    // laying out is most of the work, and the list shows the same texts again and again.
    struct TextKey {
        QString text;
        QFont font;
        int width;
        int alignment;
        int elideMode;
        bool operator==(const TextKey&) const = default;
    };
    friend size_t qHash(const TextKey& key, size_t seed);
    struct LaidOutText {
        QTextLayout layout;
        // The whole text's line, which places the text.
        QSize lineSize;
    };
    const LaidOutText& laidOut(const QStyleOptionViewItem& option, int width) const;
    // About two screens of cells.
    mutable QCache<TextKey, LaidOutText> m_texts{1000};
};
