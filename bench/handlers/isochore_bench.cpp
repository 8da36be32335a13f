// The isochore window's longest table: 0 to 1000 degrees Celsius by 0.001,
// 1,000,001 rows, from the click on "calculate" until the rows are in the
// list and the list has been drawn, with the process's memory growth; and
// copying 10,001 rows.
#include "Globals.h"
#include "Isochore.h"
#include "Openers.h"
#include "PressuresWindow.h"
#include "TableOut.h"
#include "WindowKit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QThread>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include "BenchFloor.h"

namespace {

using BenchFloor::memoryMB;


// The isochore window opened from the pressure window for a molar volume
// of 18 cm3/mol, active.
Isochore* openIsochore()
{
    Open::PressuresWindow();
    PressuresWindow* pressure = Kit::existing<PressuresWindow>();
    pressure->controls().field("dataEntry")->setText(QStringLiteral("18"));
    pressure->controls().button("PushButton1")->click();
    Isochore* w = Kit::existing<Isochore>();
    // The window's activation takes the molar volume over and empties the
    // list: let it come first.
    for (int i = 0; i < 1000 && !w->isActiveWindow(); ++i) {
        QCoreApplication::processEvents();
        QThread::usleep(1000);
    }
    QCoreApplication::processEvents();
    return w;
}

void closeAll()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

static void BM_IsochoreMillionRows(benchmark::State& state)
{
    double growth = 0, peakGrowth = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Isochore* w = openIsochore();
        w->controls().field("minimum")->setText(QStringLiteral("0"));
        w->controls().field("maximum")->setText(QStringLiteral("1000"));
        w->controls().field("interval")->setText(QStringLiteral("0.001"));
        const double before = memoryMB("VmRSS:");
        const double peakBefore = memoryMB("VmHWM:");
        state.ResumeTiming();

        w->controls().button("calculate")->click();
        QElapsedTimer waited;
        waited.start();
        while (w->busy() && waited.elapsed() < 60000) {
            QCoreApplication::processEvents();
            QThread::usleep(200);
        }
        benchmark::DoNotOptimize(w->controls().list("ListBox1")->grab());

        state.PauseTiming();
        const bool complete = w->controls().listModel("ListBox1")->rowCount() == 1000001;
        growth = std::max(growth, memoryMB("VmRSS:") - before);
        peakGrowth = std::max(peakGrowth, memoryMB("VmHWM:") - std::max(before, peakBefore));
        closeAll();
        state.ResumeTiming();
        if (!complete) {
            state.SkipWithError("the table is incomplete");
            break;
        }
    }
    state.counters["rss_growth_MB"] = growth;
    state.counters["peak_growth_MB"] = peakGrowth;
}
BENCHMARK(BM_IsochoreMillionRows)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Ctrl+C on 10,001 selected rows (0 to 1000 degrees by 0.1): the
// tab-separated text with full numbers on the clipboard.
static void BM_CopyTenThousandRows(benchmark::State& state)
{
    Isochore* w = openIsochore();
    w->controls().field("minimum")->setText(QStringLiteral("0"));
    w->controls().field("maximum")->setText(QStringLiteral("1000"));
    w->controls().field("interval")->setText(QStringLiteral("0.1"));
    w->controls().button("calculate")->click();
    QTreeView* view = w->controls().list("ListBox1");
    view->selectAll();
    if (w->controls().listModel("ListBox1")->rowCount() != 10001)
        state.SkipWithError("the table is incomplete");
    for (auto _ : state)
        benchmark::DoNotOptimize(Kit::copySelectedRows(view));
    closeAll();
}
BENCHMARK(BM_CopyTenThousandRows)->Unit(benchmark::kMillisecond);
