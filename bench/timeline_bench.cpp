// The timeline's picture, painted offscreen into an image of a window's size: a full repaint of
// the whole A26 season listed (about 9,360 bars over 2,000 lanes), a pan and a zoom step, and the
// same at five seasons' size; and laying the bars out again when the list changes.
// Goals: a repaint under 8 ms, a pan or zoom step and anything at five seasons under 16 ms.
#include "SeasonTables.h"
#include "bench/QtBenchmarkMain.h"
#include "timeline/TimelineView.h"

#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTimeZone>

namespace {

QList<int> allEntries(const ScheduleTable& table)
{
    QList<int> entries(table.size());
    std::iota(entries.begin(), entries.end(), 0);
    return entries;
}

// A timeline of every entry, scrolled to the 31 m band (one of the busiest), at a window's size.
struct Timeline {
    explicit Timeline(const ScheduleTable& table)
        : view(&table), image(960, 540, QImage::Format_ARGB32_Premultiplied)
    {
        view.resize(image.size() + QSize(view.verticalScrollBar()->sizeHint().width(),
                                         view.horizontalScrollBar()->sizeHint().height()));
        view.setNow(QDateTime(QDate(2026, 6, 17), QTime(14, 35), QTimeZone::utc()));
        view.setEntries(allEntries(table));
        int lane = 0;
        while (lane + 1 < view.layout().laneCount() && view.layout().laneFrequency(lane) < 9400)
            ++lane;
        view.verticalScrollBar()->setValue(view.layout().laneFirstRow(lane) *
                                           view.painter().rowHeight());
    }
    int paint()
    {
        QPainter painter(&image);
        return view.paintPicture(painter, image.size());
    }

    TimelineView view;
    QImage image;
};

void BM_TimelineRepaint(benchmark::State& state, const ScheduleTable& (*table)())
{
    Timeline timeline(table());
    int drawn = 0;
    for (auto _ : state)
        drawn = timeline.paint();
    state.counters["bars drawn"] = drawn;
    state.counters["bars"] = timeline.view.layout().barCount();
    state.counters["lanes"] = timeline.view.layout().laneCount();
}
BENCHMARK_CAPTURE(BM_TimelineRepaint, A26, a26Table)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TimelineRepaint, FiveSeasons, fiveSeasonsTable)->Unit(benchmark::kMillisecond);

// Shift+wheel: an eighth of six hours across, back and forth.
void BM_TimelinePan(benchmark::State& state, const ScheduleTable& (*table)())
{
    Timeline timeline(table());
    timeline.view.axis().setSpan(360, 600);
    double step = 45;
    for (auto _ : state) {
        timeline.view.axis().panBy(step);
        if (timeline.view.axis().first() <= 0 || timeline.view.axis().last() >= 1440)
            step = -step;
        timeline.view.axisChanged();
        timeline.paint();
    }
}
BENCHMARK_CAPTURE(BM_TimelinePan, A26, a26Table)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TimelinePan, FiveSeasons, fiveSeasonsTable)->Unit(benchmark::kMillisecond);

// The wheel: one notch in or out at a time, between the whole day and an hour.
void BM_TimelineZoom(benchmark::State& state, const ScheduleTable& (*table)())
{
    Timeline timeline(table());
    double factor = 1.25;
    for (auto _ : state) {
        timeline.view.axis().zoomAt(800, factor);
        if (timeline.view.axis().span() <= TimeAxis::minSpan ||
            timeline.view.axis().span() >= TimeAxis::dayMinutes)
            factor = 1 / factor;
        timeline.view.axisChanged();
        timeline.paint();
    }
}
BENCHMARK_CAPTURE(BM_TimelineZoom, A26, a26Table)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TimelineZoom, FiveSeasons, fiveSeasonsTable)->Unit(benchmark::kMillisecond);

// The list changed: every bar laid out, judged and coloured again, then painted.
void BM_TimelineFollowList(benchmark::State& state, const ScheduleTable& (*table)())
{
    Timeline timeline(table());
    const QList<int> entries = allEntries(table());
    for (auto _ : state) {
        timeline.view.setEntries(entries);
        timeline.paint();
    }
}
BENCHMARK_CAPTURE(BM_TimelineFollowList, A26, a26Table)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TimelineFollowList, FiveSeasons, fiveSeasonsTable)
    ->Unit(benchmark::kMillisecond);

// The minute timer: the now line moves, every bar judged again.
void BM_TimelineMinute(benchmark::State& state, const ScheduleTable& (*table)())
{
    Timeline timeline(table());
    QDateTime now(QDate(2026, 6, 17), QTime(14, 35), QTimeZone::utc());
    for (auto _ : state) {
        now = now.addSecs(60);
        timeline.view.setNow(now);
        timeline.paint();
    }
}
BENCHMARK_CAPTURE(BM_TimelineMinute, FiveSeasons, fiveSeasonsTable)->Unit(benchmark::kMillisecond);

} // namespace

ORBELLE_QT_BENCHMARK_MAIN();
