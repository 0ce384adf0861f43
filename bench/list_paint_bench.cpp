// One full paint of the schedule list of the A26 season (9,360 broadcasts, bold when on the air at
// 12:00 UTC) at its size in the main window: its cells painted by the list's own delegate and, for
// comparison, by QStyledItemDelegate.
#include "SeasonTables.h"
#include "bench/QtBenchmarkMain.h"
#include "view/ListSelection.h"
#include "view/ScheduleListModel.h"
#include "view/ScheduleListView.h"

#include <QImage>
#include <QStyledItemDelegate>

namespace {

const OnAirRule noon(QDateTime(QDate(2026, 4, 4), QTime(12, 0), Qt::UTC), false);

void BM_ListPaint(benchmark::State& state, bool stockDelegate)
{
    ListFilter everything;
    everything.minFreq = 0;
    everything.maxFreq = 90000;
    ScheduleListModel model(&a26Table());
    model.setListed(ListSelection::rebuild(a26Table(), everything, noon, 0).rows);
    ScheduleListView view;
    view.setScheduleModel(&model);
    model.setHeadings(ScheduleListModel::headings());
    if (stockDelegate)
        view.setItemDelegate(new QStyledItemDelegate(&view));
    view.resize(760, 277);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        view.render(&image);
    state.counters["rows"] = double(model.rowCount());
}
BENCHMARK_CAPTURE(BM_ListPaint, ListDelegate, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ListPaint, StyledDelegate, true)->Unit(benchmark::kMicrosecond);

} // namespace

ORBELLE_QT_BENCHMARK_MAIN()
