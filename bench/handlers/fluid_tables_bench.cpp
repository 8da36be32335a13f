// The fluid tables window: the plot of a 10,001-row isotherm (density against
// pressure, with the liquid-vapour curve and the critical point), built and
// drawn, against one out-of-line exp() + log() pair measured in the same
// run; and the longest table, 1,000,001 rows of the liquid-vapour curve with
// both phases side by side, from the click on "calculate" until the table
// and its plot have been drawn, with the process's peak resident memory.
#include "FluidTables.h"
#include "TableOut.h"
#include "WindowKit.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QThread>
#include <QXYSeries>

#include <benchmark/benchmark.h>

#include "BenchFloor.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

namespace {

using namespace BenchFloor;

void choose(QWidget* window, const char* name, const QString& text)
{
    auto* box = window->findChild<QComboBox*>(QString::fromLatin1(name));
    box->setCurrentIndex(box->findText(text));
}

// A choice by what it stands for (a column's or a variable's), whatever the
// units of the settings name it.
void chooseData(QWidget* window, const char* name, const QVariant& data)
{
    auto* box = window->findChild<QComboBox*>(QString::fromLatin1(name));
    box->setCurrentIndex(box->findData(data));
}

void fill(QWidget* window, const char* name, const QString& text)
{
    window->findChild<QLineEdit*>(QString::fromLatin1(name))->setText(text);
}

void calculate(FluidTables* w)
{
    w->findChild<QPushButton*>(QStringLiteral("calculate"))->click();
    QElapsedTimer waited;
    waited.start();
    while (w->busy() && waited.elapsed() < 900000) {
        QCoreApplication::processEvents();
        QThread::usleep(200);
    }
    QCoreApplication::processEvents();
}

// The chart drawn into a picture of the view's size.
void render(QChartView* view)
{
    QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    view->render(&painter);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
}

void closeAll()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// 300 degrees Celsius, 0.01 to 100.01 MPa by 0.01: 10,001 rows, vapour and
// liquid, plotted as density against pressure.
FluidTables* isothermWindow()
{
    auto* w = Kit::open<FluidTables>();
    choose(w, "kind", QStringLiteral("isotherm"));
    choose(w, "temperatureUnit", QStringLiteral("\u00b0C"));
    chooseData(w, "variable", int(Procedures::Variable::PressureMPa));
    fill(w, "fixed", QStringLiteral("300"));
    fill(w, "start", QStringLiteral("0.01"));
    fill(w, "end", QStringLiteral("100.01"));
    fill(w, "step", QStringLiteral("0.01"));
    calculate(w);
    chooseData(w, "xColumn", QStringLiteral("P_MPa"));
    chooseData(w, "yColumn", QStringLiteral("rho_kg_m3"));
    return w;
}

} // namespace

static void BM_Floor_ExpLogPair(benchmark::State& state) { floorBenchmark(state); }
BENCHMARK(BM_Floor_ExpLogPair);

// Times `f` in thread CPU time and reports it in floors and milliseconds.
template <class F>
void againstFloor(benchmark::State& state, F&& f)
{
    const double floor = floorSeconds();
    double cpu = 0;
    for (auto _ : state) {
        const double t0 = cpuSeconds();
        f();
        cpu += cpuSeconds() - t0;
    }
    const double per = cpu / double(state.iterations());
    state.counters["cpu_ms"] = per * 1e3;
    state.counters["floors"] = per / floor;
}

// The plot of the 10,001-row isotherm built again from the table (series,
// axes, liquid-vapour curve, critical point).
static void BM_FluidTablesPlot10001(benchmark::State& state)
{
    FluidTables* w = isothermWindow();
    if (w->model()->rowCount() != 10001)
        state.SkipWithError("the table is incomplete");
    againstFloor(state, [w] { w->replot(); });
    if (auto* line = qobject_cast<QXYSeries*>(w->chart()->series().value(0)))
        state.counters["points"] = line->count();
    closeAll();
}
BENCHMARK(BM_FluidTablesPlot10001)->Unit(benchmark::kMillisecond);

// The same plot built and drawn once into a picture of the chart view.
static void BM_FluidTablesPlotAndDraw10001(benchmark::State& state)
{
    FluidTables* w = isothermWindow();
    auto* view = w->findChild<QChartView*>(QStringLiteral("chart"));
    w->show();
    QCoreApplication::processEvents();
    if (w->model()->rowCount() != 10001 || !view)
        state.SkipWithError("the table is incomplete");
    againstFloor(state, [w, view] {
        w->replot();
        render(view);
    });
    closeAll();
}
BENCHMARK(BM_FluidTablesPlotAndDraw10001)->Unit(benchmark::kMillisecond);

// The longest table: the liquid-vapour curve from 273.16 to 647 K in
// 1,000,001 points, both phases, every column, computed on the worker and
// shown (table and plot drawn); then the plot of the liquid's Cp instead of
// its density, and the table's CSV text.  Run alone (--benchmark_filter=FluidTablesMillion) for the
// process's own peak.
static void BM_FluidTablesMillionSaturationRows(benchmark::State& state)
{
    double peak = 0, peakBefore = 0, plotCp = 0, csvMB = 0, peakWithText = 0;
    bool complete = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto* w = Kit::open<FluidTables>();
        choose(w, "kind", QStringLiteral("saturation by temperature"));
        choose(w, "temperatureUnit", QStringLiteral("K"));
        fill(w, "start", QStringLiteral("273.16"));
        fill(w, "end", QStringLiteral("647"));
        choose(w, "rangeForm", QStringLiteral("number of points"));
        fill(w, "step", QStringLiteral("1000001"));
        w->show();
        QCoreApplication::processEvents();
        peakBefore = std::max(peakBefore, memoryMB("VmHWM:"));
        state.ResumeTiming();

        calculate(w);
        benchmark::DoNotOptimize(w->findChild<QTableView*>(QStringLiteral("ListBox1"))->grab());
        render(w->findChild<QChartView*>(QStringLiteral("chart")));

        state.PauseTiming();
        complete = complete && w->model()->rowCount() == 1000001;
        // A property of a phase plotted: its values of the rows plotted
        // computed from their states.
        const double t0 = cpuSeconds();
        chooseData(w, "yColumn", QStringLiteral("CpL_J_molK"));
        plotCp = cpuSeconds() - t0;
        peak = std::max(peak, memoryMB("VmHWM:"));
        // Saved as Save table saves it: streamed into the file.
        {
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("saturation.csv"));
            if (!Kit::saveTableAsCsv(*w->model(), path))
                complete = false;
            csvMB = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
        }
        peakWithText = std::max(peakWithText, memoryMB("VmHWM:"));
        closeAll();
        state.ResumeTiming();
    }
    if (!complete)
        state.SkipWithError("the table is incomplete");
    state.counters["peak_MB"] = peak;
    state.counters["peak_before_MB"] = peakBefore;
    state.counters["plot_CpL_cpu_ms"] = plotCp * 1e3;
    state.counters["csv_MB"] = csvMB;
    state.counters["peak_with_csv_MB"] = peakWithText;
    state.counters["plot_CpL_floors"] = plotCp / floorSeconds();
}
BENCHMARK(BM_FluidTablesMillionSaturationRows)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
