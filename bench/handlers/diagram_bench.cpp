// The phase diagram: opening it with its curve, and adding an isochore, each
// until the chart has been drawn (grabbed).
#include "Globals.h"
#include "PhaseDiagram.h"
#include "WindowKit.h"

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

namespace {

void closeDiagram()
{
    if (PhaseDiagram* d = Kit::existing<PhaseDiagram>())
        d->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QList<QPointF> isochore(double V, int rows)
{
    QList<QPointF> points;
    points.reserve(rows);
    for (int i = 0; i < rows; ++i) {
        const double T = 273.15 + 0.1 * i;
        points.append(QPointF(T, Globals::Haar_Pressure(T, V)));
    }
    return points;
}

} // namespace

// Opening the diagram until it is drawn.  The first opening in the process
// also computes the liquid-vapour curve.
static void BM_DiagramOpen(benchmark::State& state)
{
    for (auto _ : state) {
        PhaseDiagram* d = Kit::open<PhaseDiagram>();
        benchmark::DoNotOptimize(d->view()->grab());
        state.PauseTiming();
        closeDiagram();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DiagramOpen)->Name("BM_DiagramFirstOpen")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DiagramOpen)->Unit(benchmark::kMillisecond)->Iterations(20);

// A 10,001-point isochore (0 to 1000 degrees by 0.1) added and drawn.
static void BM_DiagramAddIsochore(benchmark::State& state)
{
    const QList<QPointF> points = isochore(18, 10001);
    PhaseDiagram* d = Kit::open<PhaseDiagram>();
    benchmark::DoNotOptimize(d->view()->grab());
    for (auto _ : state) {
        d->addIsochore(18, points);
        benchmark::DoNotOptimize(d->view()->grab());
    }
    closeDiagram();
}
BENCHMARK(BM_DiagramAddIsochore)->Unit(benchmark::kMillisecond)->Iterations(20);


// "reset view", the switch to the logarithmic scale and a mark, each after
// a zoom 45 notches in (which zooms the axes some 20,000 times), until the
// chart has been drawn.
static void BM_DiagramAfterDeepZoom(benchmark::State& state)
{
    PhaseDiagram* d = Kit::open<PhaseDiagram>();
    auto* linear = d->findChild<QRadioButton*>(QStringLiteral("Linear"));
    auto* logarithmic = d->findChild<QRadioButton*>(QStringLiteral("Logarithmic"));
    auto* reset = d->findChild<QPushButton*>(QStringLiteral("ResetView"));
    benchmark::DoNotOptimize(d->view()->grab());
    for (auto _ : state) {
        state.PauseTiming();
        linear->click();
        QWidget* viewport = d->view()->viewport();
        const QPoint at = d->view()->mapFromScene(d->chart()->mapToScene(d->chart()->plotArea().center()));
        for (int notch = 0; notch < 45; ++notch) {
            QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(viewport, &wheel);
        }
        state.ResumeTiming();
        switch (state.range(0)) {
        case 0:
            reset->click();
            break;
        case 1:
            logarithmic->click();
            break;
        default:
            d->addMark({QStringLiteral("bubble point"), 500, Globals::LiquidVapourAt(500).P});
            break;
        }
        benchmark::DoNotOptimize(d->view()->grab());
    }
    closeDiagram();
}
BENCHMARK(BM_DiagramAfterDeepZoom)->ArgName("reset0_log1_mark2")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(10);
