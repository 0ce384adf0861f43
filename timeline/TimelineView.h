#pragma once

#include "ColourKeys.h"
#include "TimeAxis.h"
#include "TimelineLayout.h"
#include "TimelinePainter.h"
#include "view/CodeNames.h"

#include <QAbstractScrollArea>
#include <QDateTime>
#include <QSet>

// The timeline itself: lanes of bars under an hour ruler, scrolled down the lanes and across the
// day. The wheel zooms the time (one hour to the whole day across), Shift+wheel and the scroll bar
// pan it, the wheel over the frequencies scrolls the lanes; the arrow keys move the selection
// from bar to bar, Return activates it. It reports what the user selects and activates.
class TimelineView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit TimelineView(const ScheduleTable* table, QWidget* parent = nullptr);

    // The entries to draw: their bars are laid out again, the selection kept where it can be.
    void setEntries(QList<int> entries);
    const QList<int>& entries() const { return m_entries; }
    void setNow(const QDateTime& utc);
    void setUseDaysAndDates(bool use);
    void setHideNotToday(bool hide);
    bool hidesNotToday() const { return m_hideNotToday; }
    void setColourBy(ColourBy by);
    const ColourKeys& colourKeys() const { return m_keys; }
    void setFavourites(QSet<int> entries);
    void setCodeNames(CodeNames names);
    const CodeNames& codeNames() const { return m_names; }

    // Selects one of the entry's bars (none when it has none) and scrolls it into sight; reports
    // nothing.
    void selectEntry(int entry);
    int selectedEntry() const { return m_selectedEntry; }
    int selectedBar() const { return m_selectedBar; }

    const TimelineLayout& layout() const { return m_layout; }
    TimeAxis& axis() { return m_axis; }
    const TimelinePainter& painter() const { return m_painter; }
    TimelineScene scene() const;
    // After the axis was changed from outside: scroll bars and picture follow.
    void axisChanged();
    // The rows scrolled past the top, in pixels.
    int scrollY() const;
    QRectF barRect(int bar) const;
    // The whole picture, as the view shows it, painted at its size; returns the bars drawn.
    int paintPicture(QPainter& painter, QSize size) const;
    QString toolTipOf(int bar) const;

Q_SIGNALS:
    void barSelected(int entry);
    void barActivated(int entry);
    void selectionChanged();
    // The codes that have colours, or their counts, changed.
    void legendChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void rebuild();
    void judge();
    void recolour();
    void updateScrollBars();
    void setSelectedBar(int bar, bool report);
    void scrollToBar(int bar);
    int firstBarInSight() const;

    const ScheduleTable* m_table;
    TimelinePainter m_painter;
    TimelineLayout m_layout;
    TimeAxis m_axis;
    ColourKeys m_keys;
    QList<qint8> m_barColours;
    QList<int> m_entries;
    QSet<int> m_favourites;
    CodeNames m_names;
    QDateTime m_now;
    bool m_useDaysAndDates = true;
    bool m_hideNotToday = false;
    int m_selectedEntry = -1;
    int m_selectedBar = -1;
    bool m_settingBars = false;
};
