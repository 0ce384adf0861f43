#include "ScheduleItemDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

namespace {

bool given(const QVariant& value)
{
    return value.isValid() && !value.isNull();
}

// Styles whose item view item is the common one: panel, text, focus frame.
bool commonItemStyle(const QStyle* style)
{
    const char* name = style->metaObject()->className();
    return qstrcmp(name, "QFusionStyle") == 0 || qstrcmp(name, "QWindowsStyle") == 0;
}

// Text that lays out as one line of characters: no control characters (tabs, line or paragraph
// ends, the multi-length separator), which the style's text layout treats apart.
bool singleLine(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7f && u < 0xa0) || u == QChar::LineSeparator ||
            u == QChar::ParagraphSeparator)
            return false;
    }
    return true;
}

// One line of text laid out to the width, as the style lays a cell's text out.
void layOut(QTextLayout& layout, const QTextOption& option, int width)
{
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(width);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
}

} // namespace

ScheduleItemDelegate::CellData ScheduleItemDelegate::cellData(const QModelIndex& index)
{
    CellData data = {QModelRoleData(Qt::DisplayRole),    QModelRoleData(Qt::FontRole),
                     QModelRoleData(Qt::TextAlignmentRole), QModelRoleData(Qt::ForegroundRole),
                     QModelRoleData(Qt::BackgroundRole), QModelRoleData(Qt::CheckStateRole),
                     QModelRoleData(Qt::DecorationRole)};
    index.multiData(data);
    return data;
}

bool ScheduleItemDelegate::plainCellOption(const QModelIndex& index, const CellData& data,
                                           QStyleOptionViewItem& option) const
{
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    const QVariant& font = data[Font].data();
    if (!commonItemStyle(style) || option.direction != Qt::LeftToRight ||
        (option.features & QStyleOptionViewItem::WrapText) || !option.showDecorationSelected ||
        (option.state & QStyle::State_Editing) || given(data[Alignment].data()) ||
        data[Foreground].data().isValid() || data[Background].data().isValid() ||
        given(data[CheckState].data()) || given(data[Decoration].data()) ||
        (given(font) && font.userType() != QMetaType::QFont))
        return false;
    const Qt::Alignment horizontal = option.displayAlignment & Qt::AlignHorizontal_Mask;
    if (horizontal != Qt::AlignLeft && horizontal != Qt::AlignRight &&
        horizontal != Qt::AlignHCenter)
        return false;
    const QVariant& display = data[Display].data();
    if (given(display)) {
        option.features |= QStyleOptionViewItem::HasDisplay;
        option.text = displayText(display, option.locale);
        if (!singleLine(option.text))
            return false;
    }
    option.index = index;
    if (given(font)) {
        option.font = qvariant_cast<QFont>(font).resolve(option.font);
        option.fontMetrics = QFontMetrics(option.font);
    }
    option.backgroundBrush = QBrush();
    option.styleObject = nullptr;
    return true;
}

bool ScheduleItemDelegate::paintsDirectly(const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    return plainCellOption(index, cellData(index), opt);
}

void ScheduleItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    if (!plainCellOption(index, cellData(index), opt)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    painter->save();
    painter->setClipRect(opt.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);

    if (!opt.text.isEmpty()) {
        QPalette::ColorGroup group =
            opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
            group = QPalette::Inactive;
        painter->setPen(opt.palette.color(group, opt.state & QStyle::State_Selected
                                                     ? QPalette::HighlightedText
                                                     : QPalette::Text));
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
        QTextOption textOption;
        textOption.setWrapMode(QTextOption::ManualWrap);
        textOption.setTextDirection(opt.direction);
        textOption.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
        QTextLayout layout(opt.text, opt.font);
        layOut(layout, textOption, textRect.width());
        // The line's height places it, centred with the view's alignment, whether elided or not.
        const QRect lineRect = QStyle::alignedRect(Qt::LayoutDirectionAuto, opt.displayAlignment,
                                                   layout.boundingRect().size().toSize(), textRect);
        const QPointF position(textRect.x(), lineRect.top());
        if (layout.lineAt(0).naturalTextWidth() > textRect.width()) {
            QTextLayout elided(
                QFontMetrics(opt.font).elidedText(opt.text, opt.textElideMode, textRect.width()),
                opt.font);
            layOut(elided, textOption, textRect.width());
            elided.draw(painter, position);
        } else {
            layout.draw(painter, position);
        }
    }

    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(opt);
        focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &opt, widget);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        const QPalette::ColorGroup group =
            opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        focus.backgroundColor = opt.palette.color(
            group, opt.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}
