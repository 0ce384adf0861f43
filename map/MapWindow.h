#pragma once

#include "EntrySites.h"
#include "geo/Equirectangular.h"
#include "geo/LatLon.h"
#include "geo/SiteTable.h"
#include "geo/WorldMap.h"
#include "schedule/ScheduleTable.h"

#include <QDateTime>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QWidget>

#include <optional>

// Window > Map: the world (equirectangular), the listener, the sites of the broadcasts the list
// shows (those on the air strong), the great-circle path to the selected broadcast's site and the
// night side of the Earth for the current UTC minute. Hovering a site lists its broadcasts in a
// tool tip; clicking it reports them. The wheel zooms about the cursor, dragging pans.
//
// The window keeps pointers to the schedule, the site table and the world map, which its owner
// keeps alive; after the schedule changes, setSchedule must be called before anything else.
class MapWindow : public QWidget
{
    Q_OBJECT

public:
    MapWindow(const ScheduleTable* table, const SiteTable* sites, const WorldMap* world,
              QWidget* parent = nullptr);

    // A new schedule (or the same table refilled): the entries' sites are worked out again and
    // the listed entries cleared.
    void setSchedule(const ScheduleTable* table);
    // The entries the list shows, in any order.
    void setListed(const QList<int>& entries);
    // The current UTC minute: the night side, and which listed broadcasts are on the air (as the
    // list judges them, with or without days and dates).
    void setNow(const QDateTime& utc, bool useDaysAndDates);
    void setListener(std::optional<LatLon> listener);
    // The entry selected in the list, -1 for none: the path is drawn to its site.
    void selectEntry(int entry);

    const Equirectangular& projection() const { return m_projection; }
    // The listed sites' positions on the screen, for tests: one per site drawn.
    QList<QPointF> siteScreenPoints() const;
    // What hovering the site under a point shows; empty where there is none.
    QString toolTipAt(QPointF point) const;

    QSize sizeHint() const override { return {960, 520}; }

Q_SIGNALS:
    // The listed entries at the site clicked.
    void entriesClicked(const QList<int>& entries);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct SiteMark {
        int site = -1;
        LatLon position;
        QList<int> entries;
        bool onAir = false;
    };

    void rebuildMarks();
    void judgeOnAir();
    int markAt(QPointF point) const;
    void drawBase(QPainter& painter) const;
    void drawNight(QPainter& painter) const;
    void drawPath(QPainter& painter) const;
    void drawMarks(QPainter& painter) const;
    void drawCaption(QPainter& painter) const;
    void invalidateBase();
    void makeSprites();

    const ScheduleTable* m_table;
    const SiteTable* m_sites;
    const WorldMap* m_world;
    EntrySites m_entrySites;
    QList<int> m_listed;
    QList<SiteMark> m_marks;
    QDateTime m_now;
    bool m_useDaysAndDates = false;
    std::optional<LatLon> m_listener;
    int m_selectedEntry = -1;
    Equirectangular m_projection;
    QPixmap m_base; // ocean, land, coasts, borders, grid and night for the current view and minute
    bool m_baseValid = false;
    QPixmap m_listedSprite; // a site's mark, drawn once
    QPixmap m_onAirSprite;
    std::optional<QPointF> m_pressedAt;
    QPointF m_lastDragPoint;
    bool m_dragged = false;
};
