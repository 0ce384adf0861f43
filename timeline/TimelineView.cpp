/*
 * A scroll area that keeps a bar layout, a time axis and colour keys, and draws them through a
 * TimelinePainter from a scene rebuilt for each paint, hit test and tool tip. Changing the
 * entries, the day rule or hiding rebuilds the layout, re-judges on-air states, reassigns colours,
 * restores the selection by entry and resets the scroll bars. A new time only re-judges, unless
 * the UTC date moved while hiding. The horizontal scroll bar mirrors the axis's first minute, and
 * m_settingBars stops the bar's own updates from flowing back into the axis. Only mouse and key
 * gestures emit barSelected.
 */
#include "TimelineView.h"

#include "BarSpans.h"
#include "schedule/BroadcastDays.h"
#include "view/ScheduleListModel.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

TimelineView::TimelineView(const ScheduleTable* table, QWidget* parent)
    : QAbstractScrollArea(parent), m_table(table), m_painter(font())
{
    // StrongFocus lets the arrow keys and Plus/Minus reach keyPressEvent after a click or Tab.
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Qt does not erase the viewport before paintEvent, so any pixel paintPicture leaves untouched
    // keeps its old contents.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(false);
    updateScrollBars();
}

void TimelineView::setEntries(QList<int> entries)
{
    m_entries = std::move(entries);
    rebuild();
}

void TimelineView::setNow(const QDateTime& utc)
{
    // The old date is read before m_now is overwritten. While m_now is still the default invalid
    // QDateTime, any valid new date differs from it, so the first setNow rebuilds when hiding.
    const QDate before = m_now.toUTC().date();
    m_now = utc.toUTC();
    // Only hiding makes the set of bars depend on the date. Otherwise the bars stay as they are
    // and only their on-air states are judged again.
    if (m_hideNotToday && m_now.date() != before)
        rebuild();
    else
        judge();
    viewport()->update();
}

void TimelineView::setUseDaysAndDates(bool use)
{
    if (use == m_useDaysAndDates)
        return;
    m_useDaysAndDates = use;
    rebuild();
}

void TimelineView::setHideNotToday(bool hide)
{
    if (hide == m_hideNotToday)
        return;
    m_hideNotToday = hide;
    rebuild();
}

void TimelineView::setColourBy(ColourBy by)
{
    // The isEmpty test makes the first call go through even when it asks for the current
    // colouring, because m_barColours starts empty. With no bars it stays empty, so every call
    // reassigns.
    if (by == m_keys.colourBy() && !m_barColours.isEmpty())
        return;
    m_keys.assign(*m_table, m_entries, by);
    recolour();
    Q_EMIT legendChanged();
    viewport()->update();
}

void TimelineView::setFavourites(QSet<int> entries)
{
    m_favourites = std::move(entries);
    viewport()->update();
}

void TimelineView::setCodeNames(CodeNames names)
{
    m_names = std::move(names);
    Q_EMIT legendChanged();
}

void TimelineView::rebuild()
{
    // No day is passed to build unless hiding is on.
    const AiringDay day(m_now.date(), m_useDaysAndDates);
    m_layout.build(*m_table, m_entries, m_hideNotToday ? &day : nullptr);
    // States are judged after build because they belong to the bars just laid out.
    judge();
    // Keys are reassigned with the current colouring, since the new entries may carry other codes.
    // recolour then resizes m_barColours to the new bar count.
    m_keys.assign(*m_table, m_entries, m_keys.colourBy());
    recolour();
    // Bar indices change on every build, so the selection is carried by entry and lands on its
    // first bar. If the entry has no bar any more, both the bar and the entry are cleared.
    const QList<int> bars = m_layout.barsOf(m_selectedEntry);
    m_selectedBar = bars.isEmpty() ? -1 : bars.first();
    if (m_selectedBar < 0)
        m_selectedEntry = -1;
    updateScrollBars();
    viewport()->update();
    Q_EMIT legendChanged();
    Q_EMIT selectionChanged();
}

void TimelineView::judge()
{
    m_layout.judge(*m_table, OnAirRule(m_now, m_useDaysAndDates),
                   AiringDay(m_now.date(), m_useDaysAndDates));
}

void TimelineView::recolour()
{
    // Holds one colour index per bar, in the layout's bar order, narrowed to the qint8 that
    // TimelineScene holds.
    m_barColours.resize(m_layout.barCount());
    for (int b = 0; b < m_layout.barCount(); ++b)
        m_barColours[b] = qint8(m_keys.colourOf(*m_table, m_layout.bar(b).entry));
}

TimelineScene TimelineView::scene() const
{
    // The scene points at this view's own members rather than holding copies, so it is built fresh
    // for each use and must not outlive the view.
    TimelineScene scene;
    scene.table = m_table;
    scene.layout = &m_layout;
    scene.axis = &m_axis;
    scene.barColours = &m_barColours;
    scene.favourites = &m_favourites;
    scene.selectedBar = m_selectedBar;
    // For example, 14:35 UTC gives 14*60+35 = 875. An invalid m_now gives -1, so no now line is
    // drawn.
    scene.nowMinute = m_now.isValid() ? m_now.time().hour() * 60 + m_now.time().minute() : -1;
    scene.scrollY = scrollY();
    return scene;
}

int TimelineView::scrollY() const
{
    return verticalScrollBar()->value();
}

QRectF TimelineView::barRect(int bar) const
{
    return m_painter.barRect(scene(), bar, viewport()->size());
}

int TimelineView::paintPicture(QPainter& painter, QSize size) const
{
    return m_painter.paint(painter, size, scene(), palette());
}

void TimelineView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    paintPicture(painter, viewport()->size());
}

void TimelineView::updateScrollBars()
{
    // The setRange and setValue calls below can emit valueChanged and reach scrollContentsBy. The
    // flag stops that from writing a rounded value back into the axis.
    m_settingBars = true;
    const QRect area = m_painter.barsArea(viewport()->size());
    const int rows = m_layout.rowCount() * m_painter.rowHeight();
    // For example, 40 rows of 20 px are 800 px; in a 500 px area the range is 0..300. Rows that
    // fit entirely give 0..0.
    verticalScrollBar()->setRange(0, std::max(0, rows - area.height()));
    verticalScrollBar()->setPageStep(area.height());
    verticalScrollBar()->setSingleStep(m_painter.rowHeight());
    // The horizontal bar counts minutes of the day: its value is the axis's first minute and its
    // page is the visible span. For example, a span of 120 gives the range 0..dayMinutes-120 and a
    // step of 10. The max keeps the step at one minute or more for spans under 12.
    const int span = int(std::lround(m_axis.span()));
    horizontalScrollBar()->setRange(0, int(TimeAxis::dayMinutes) - span);
    horizontalScrollBar()->setPageStep(span);
    horizontalScrollBar()->setSingleStep(std::max(1, span / 12));
    horizontalScrollBar()->setValue(int(std::lround(m_axis.first())));
    m_settingBars = false;
}

void TimelineView::axisChanged()
{
    updateScrollBars();
    viewport()->update();
}

void TimelineView::scrollContentsBy(int, int)
{
    // Only a change that disagrees with the rounded axis start moves the axis, so a fractional
    // start is not snapped on every repaint. Vertical scrolling needs only a repaint, because
    // scene reads the vertical bar's value.
    if (!m_settingBars && horizontalScrollBar()->value() != int(std::lround(m_axis.first())))
        m_axis.setFirst(horizontalScrollBar()->value());
    viewport()->update();
}

void TimelineView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The bars area, and so the vertical range and page, follow the viewport size.
    updateScrollBars();
}

void TimelineView::wheelEvent(QWheelEvent* event)
{
    // One usual wheel notch gives an angleDelta of 120.
    const QPoint angle = event->angleDelta();
    const QRect area = m_painter.barsArea(viewport()->size());
    const double x = event->position().x() - area.left();
    // A vertical delta wins. A purely horizontal wheel falls into the pan branch, because its
    // angle.y() is 0.
    const int steps = angle.y() != 0 ? angle.y() : angle.x();
    if (steps == 0)
        return;
    // A negative x puts the pointer left of the bars area, over the frequency column.
    if (x < 0) {
        // Over the frequencies: the lanes scroll.
        verticalScrollBar()->setValue(verticalScrollBar()->value() -
                                      steps * 3 * m_painter.rowHeight() / 120);
    } else if (event->modifiers() & Qt::ShiftModifier || angle.y() == 0) {
        // One notch pans by an eighth of the span. For example, with a span of 240 minutes, one
        // notch of +120 pans by -30 minutes.
        m_axis.panBy(-steps / 120.0 * m_axis.span() / 8);
        axisChanged();
    } else {
        // The minute under the pointer is the zoom centre. The factor is 1.25 per notch of +120
        // and 0.8 per notch of -120, so one notch forward followed by one back cancels out.
        m_axis.zoomAt(m_axis.minuteAt(x, area.width()), std::pow(1.25, steps / 120.0));
        axisChanged();
    }
    event->accept();
}

void TimelineView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A click on empty space leaves the selection unchanged.
    const int bar = m_painter.barAt(scene(), event->position().toPoint(), viewport()->size());
    if (bar >= 0)
        setSelectedBar(bar, true);
}

void TimelineView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int bar = m_painter.barAt(scene(), event->position().toPoint(), viewport()->size());
    if (bar < 0)
        return;
    // The double-clicked bar is selected first, so barActivated always follows barSelected for the
    // same entry.
    setSelectedBar(bar, true);
    Q_EMIT barActivated(m_layout.bar(bar).entry);
}

int TimelineView::firstBarInSight() const
{
    // The scan starts at the topmost row in sight and takes the first row that has bars within the
    // visible minutes; barsInRow returns the half-open range [first, last). If no row below
    // qualifies, it falls back to bar 0, or -1 when there are no bars at all.
    const int top = scrollY() / m_painter.rowHeight();
    for (int row = top; row < m_layout.rowCount(); ++row) {
        const auto [first, last] = m_layout.barsInRow(row, m_axis.first(), m_axis.last());
        if (first < last)
            return first;
    }
    return m_layout.barCount() > 0 ? 0 : -1;
}

void TimelineView::keyPressEvent(QKeyEvent* event)
{
    // With nothing selected, every arrow key starts at the first bar in sight instead of moving.
    const int current = m_selectedBar;
    int next = -1;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_selectedEntry >= 0)
            Q_EMIT barActivated(m_selectedEntry);
        return;
    case Qt::Key_Left:
        next = current < 0 ? firstBarInSight() : m_layout.previousInRow(current);
        break;
    case Qt::Key_Right:
        next = current < 0 ? firstBarInSight() : m_layout.nextInRow(current);
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (current < 0) {
            next = firstBarInSight();
        } else {
            const TimelineBar& from = m_layout.bar(current);
            // The target row is one above or below and can be -1 or past the last row. A negative
            // result leaves the selection alone at the check below.
            next = m_layout.nearestInRow(from.row + (event->key() == Qt::Key_Up ? -1 : 1), from);
        }
        break;
    case Qt::Key_Plus:
    case Qt::Key_Minus: {
        // The zoom centre is the middle of the visible span. Plus uses 1.25 and Minus uses 0.8, so
        // the two undo each other.
        m_axis.zoomAt(m_axis.first() + m_axis.span() / 2,
                      event->key() == Qt::Key_Plus ? 1.25 : 0.8);
        axisChanged();
        return;
    }
    default:
        // All other keys go to the scroll area, for example Page Up and Page Down.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    if (next >= 0) {
        // Key moves report barSelected like clicks do, then bring the bar into sight in both rows
        // and time.
        setSelectedBar(next, true);
        scrollToBar(next);
    }
}

bool TimelineView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // Returning true in both branches keeps the base class from handling the tool tip. The
        // bar's rectangle passed to showText hides the tip once the pointer leaves that bar.
        const int bar = m_painter.barAt(scene(), help->pos(), viewport()->size());
        if (bar < 0) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), toolTipOf(bar), viewport(),
                               barRect(bar).toAlignedRect());
        }
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

QString TimelineView::toolTipOf(int bar) const
{
    const TimelineBar& b = m_layout.bar(bar);
    const ScheduleTable& t = *m_table;
    const int i = b.entry;
    QStringList lines;
    // Table text is trimmed and HTML-escaped because the lines are joined with <br> as rich text.
    const auto escaped = [](const QString& text) { return text.trimmed().toHtmlEscaped(); };
    lines << QStringLiteral("<b>%1</b>").arg(escaped(t.stationArray.at(i)));
    lines << QStringLiteral("%1 kHz, %2 UTC")
                 .arg(ScheduleListModel::frequencyText(t.freqArray.at(i)),
                      escaped(t.timeArray.at(i)));
    const QString days = BroadcastDays::describe(t.daysArray.at(i));
    // An empty day description is shown as Daily.
    lines << (days.isEmpty() ? QStringLiteral("Daily") : escaped(days));
    // A line is left out when its code is blank; a code with no known name is shown as the bare
    // code.
    const auto named = [&](const QString& label, const QString& name, const QString& code) {
        if (!code.trimmed().isEmpty())
            lines << QStringLiteral("%1: %2").arg(label, escaped(name.isEmpty() ? code : name));
    };
    named(QStringLiteral("Language"), m_names.languageName(t.langArray.at(i)), t.langArray.at(i));
    named(QStringLiteral("Target"), m_names.targetName(t.targetArray.at(i)), t.targetArray.at(i));
    named(QStringLiteral("Country"), m_names.countryName(t.ituArray.at(i)), t.ituArray.at(i));
    named(QStringLiteral("Site"), m_names.siteDescription(t.siteArray.at(i), t.ituArray.at(i)),
          t.siteArray.at(i));
    switch (m_layout.state(bar)) {
    case BarState::OnAirNow:
        lines << QStringLiteral("<i>On the air now</i>");
        break;
    case BarState::NotToday:
        lines << QStringLiteral("<i>Not on the air today</i>");
        break;
    case BarState::Today:
        break;
    }
    if (m_favourites.contains(i))
        lines << QStringLiteral("<i>Favourite</i>");
    return lines.join(QStringLiteral("<br>"));
}

void TimelineView::selectEntry(int entry)
{
    const QList<int> bars = m_layout.barsOf(entry);
    m_selectedEntry = bars.isEmpty() ? -1 : entry;
    // The selection defaults to the entry's first bar. The loop prefers the first part that
    // overlaps the visible minutes, so the axis is not moved needlessly. The overlap test is
    // strict: a part that ends exactly at the axis start does not count.
    int bar = bars.isEmpty() ? -1 : bars.first();
    // Of two parts, the one in sight.
    for (const int b : bars)
        if (m_layout.bar(b).to > m_axis.first() && m_layout.bar(b).from < m_axis.last()) {
            bar = b;
            break;
        }
    m_selectedBar = bar;
    // Only selectionChanged is emitted, never barSelected.
    if (bar >= 0)
        scrollToBar(bar);
    viewport()->update();
    Q_EMIT selectionChanged();
}

void TimelineView::setSelectedBar(int bar, bool report)
{
    m_selectedBar = bar;
    // The entry is always taken from the bar, so the two cannot disagree; a bar of -1 clears both.
    m_selectedEntry = bar >= 0 ? m_layout.bar(bar).entry : -1;
    viewport()->update();
    Q_EMIT selectionChanged();
    if (report && bar >= 0)
        Q_EMIT barSelected(m_selectedEntry);
}

void TimelineView::scrollToBar(int bar)
{
    const TimelineBar& b = m_layout.bar(bar);
    const QRect area = m_painter.barsArea(viewport()->size());
    const int rowHeight = m_painter.rowHeight();
    // The row is scrolled only when it is not wholly in sight, and then it is centred. For
    // example, with a 20 px row height and a 500 px area, row 30 has top 600 and gives value
    // 600-240 = 360. setValue clamps the value to the range for rows near either end.
    const int top = b.row * rowHeight;
    if (top < scrollY() || top + rowHeight > scrollY() + area.height())
        verticalScrollBar()->setValue(top - (area.height() - rowHeight) / 2);
    // axisChanged then moves the horizontal bar to the new start and repaints.
    m_axis.ensureVisible(b.from, b.to);
    axisChanged();
}
