/*
 * Paints plain text cells of the schedule list itself, and hands every other cell to
 * QStyledItemDelegate. cellData fetches seven roles in one multiData call. plainCellOption decides
 * whether a cell is only one line of left, right or centred text in a common style, and prepares
 * the option when it is. laidOut keeps each shaped line keyed by text, font, width, alignment and
 * elide mode. paint draws the style's panel, the kept line and the focus frame.
 */
#include "ScheduleItemDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

namespace {

bool given(const QVariant& value)
{
    // A null variant counts as not given, the same as an invalid one.
    return value.isValid() && !value.isNull();
}

// Styles whose item view item is the common one: panel, text, focus frame.
bool commonItemStyle(const QStyle* style)
{
    const char* name = style->metaObject()->className();
    // Compares the style's exact class name, so any class derived from these two takes the base
    // class's path.
    return qstrcmp(name, "QFusionStyle") == 0 || qstrcmp(name, "QWindowsStyle") == 0;
}

// Text that lays out as one line of characters: no control characters (tabs, line or paragraph
// ends, the multi-length separator), which the style's text layout treats apart.
bool singleLine(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Refuses C0 and C1 control characters (below 0x20, and 0x7f to 0x9f) and the Unicode line
        // and paragraph separators.
        if (u < 0x20 || (u >= 0x7f && u < 0xa0) || u == QChar::LineSeparator ||
            u == QChar::ParagraphSeparator)
            return false;
    }
    return true;
}

// One line of text laid out to the width, as the style lays a cell's text out.
void layOut(QTextLayout& layout, const QTextOption& option, int width)
{
    // One line at 0,0 as wide as the cell; the caller's option sets wrapping, so the line itself
    // never breaks.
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
    // One multiData call fills all seven roles instead of seven separate data calls.
    CellData data = {QModelRoleData(Qt::DisplayRole),       QModelRoleData(Qt::FontRole),
                     QModelRoleData(Qt::TextAlignmentRole), QModelRoleData(Qt::ForegroundRole),
                     QModelRoleData(Qt::BackgroundRole),    QModelRoleData(Qt::CheckStateRole),
                     QModelRoleData(Qt::DecorationRole)};
    index.multiData(data);
    return data;
}

bool ScheduleItemDelegate::plainCellOption(const QModelIndex& index, const CellData& data,
                                           QStyleOptionViewItem& option) const
{
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    const QVariant& font = data[Font].data();
    // Anything the direct path does not draw sends the cell to the base class: another style,
    // right-to-left text, wrapping, a partial selection look, an open editor, an alignment role,
    // any colour role, a check box, an icon, or a font role of another type.
    if (!commonItemStyle(style) || option.direction != Qt::LeftToRight ||
        (option.features & QStyleOptionViewItem::WrapText) || !option.showDecorationSelected ||
        (option.state & QStyle::State_Editing) || given(data[Alignment].data()) ||
        data[Foreground].data().isValid() || data[Background].data().isValid() ||
        given(data[CheckState].data()) || given(data[Decoration].data()) ||
        (given(font) && font.userType() != QMetaType::QFont))
        return false;
    // Only a single horizontal flag is drawn directly; justified text or a mixed value falls back.
    const Qt::Alignment horizontal = option.displayAlignment & Qt::AlignHorizontal_Mask;
    if (horizontal != Qt::AlignLeft && horizontal != Qt::AlignRight &&
        horizontal != Qt::AlignHCenter)
        return false;
    const QVariant& display = data[Display].data();
    if (given(display)) {
        option.features |= QStyleOptionViewItem::HasDisplay;
        // The check for control characters runs on the formatted text, since that is what gets
        // drawn.
        option.text = displayText(display, option.locale);
        if (!singleLine(option.text))
            return false;
    }
    // The option is changed from here on, so callers pass a copy, and a false return can leave
    // HasDisplay and text set on that copy.
    option.index = index;
    if (given(font)) {
        // resolve fills the role font's unset properties from the view's font, and the metrics
        // follow the result.
        option.font = qvariant_cast<QFont>(font).resolve(option.font);
        option.fontMetrics = QFontMetrics(option.font);
    }
    option.backgroundBrush = QBrush();
    option.styleObject = nullptr;
    return true;
}

size_t qHash(const ScheduleItemDelegate::TextKey& key, size_t seed)
{
    // Hashes every field of the key, the same fields laidOut fills.
    return qHashMulti(seed, key.text, key.font, key.width, key.alignment, key.elideMode);
}

const ScheduleItemDelegate::LaidOutText&
ScheduleItemDelegate::laidOut(const QStyleOptionViewItem& option, int width) const
{
    // Cells with the same text, font, width, alignment and elide mode share one layout.
    TextKey key{option.text, option.font, width, int(option.displayAlignment),
                int(option.textElideMode)};
    // A hit skips shaping altogether.
    if (const LaidOutText* text = m_texts.object(key))
        return *text;
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(option.direction);
    textOption.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));
    auto* text = new LaidOutText;
    text->layout.setText(option.text);
    text->layout.setFont(option.font);
    // Keeps the shaped glyphs for drawing, which would otherwise shape the text again.
    text->layout.setCacheEnabled(true);
    layOut(text->layout, textOption, width);
    // lineSize keeps the size of the whole line before any eliding, and paint uses it to place the
    // text.
    text->lineSize = text->layout.boundingRect().size().toSize();
    // Text wider than the cell is shortened with the option's elide mode and laid out again at the
    // same width.
    if (text->layout.lineAt(0).naturalTextWidth() > width) {
        text->layout.clearLayout();
        text->layout.setText(
            QFontMetrics(option.font).elidedText(option.text, option.textElideMode, width));
        layOut(text->layout, textOption, width);
    }
    // Stored under the key made from the whole text, so a later cell with the same text finds the
    // elided layout.
    m_texts.insert(std::move(key), text);
    return *text;
}

bool ScheduleItemDelegate::paintsDirectly(const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    // Works on a copy, because plainCellOption changes the option it is given.
    QStyleOptionViewItem opt = option;
    return plainCellOption(index, cellData(index), opt);
}

void ScheduleItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    // On a fallback the base class gets the original option, not the partly filled copy.
    if (!plainCellOption(index, cellData(index), opt)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // save and restore bracket the clip and pen, so the painter goes back to the view as it came.
    painter->save();
    painter->setClipRect(opt.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);

    if (!opt.text.isEmpty()) {
        // A disabled cell uses the Disabled group, and an enabled cell in a window that is not
        // active uses Inactive.
        QPalette::ColorGroup group =
            opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
            group = QPalette::Inactive;
        painter->setPen(opt.palette.color(group, opt.state & QStyle::State_Selected
                                                     ? QPalette::HighlightedText
                                                     : QPalette::Text));
        // The same margin on each side that the style keeps for a cell's text: the focus frame
        // margin plus one pixel.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
        const LaidOutText& text = laidOut(opt, textRect.width());
        // The whole text's line places it, aligned as the view asks, whether elided or not.
        const QRect lineRect = QStyle::alignedRect(Qt::LayoutDirectionAuto, opt.displayAlignment,
                                                   text.lineSize, textRect);
        // x stays at the text rectangle's left, because the layout's own alignment already places
        // the line across the width; only the top comes from lineRect.
        text.layout.draw(painter, QPointF(textRect.x(), lineRect.top()));
    }

    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Copies the base option fields, state and palette among them, before the focus rectangle
        // replaces rect.
        focus.QStyleOption::operator=(opt);
        focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &opt, widget);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        const QPalette::ColorGroup group =
            opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        // The frame's background is the highlight colour on a selected cell and the window colour
        // otherwise.
        focus.backgroundColor = opt.palette.color(
            group, opt.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}
