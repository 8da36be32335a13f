#include "Globals.h"
#include "Isochore.h"
#include "PressuresWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void closeAndDelete(QWidget* w)
{
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Opens the isochore from the pressure window with the molar volume typed
// there.
Isochore* isochore(const char* molarVolume, const char* minimum, const char* maximum, const char* step)
{
    PressuresWindow* p = Kit::open<PressuresWindow>();
    p->controls().field("dataEntry")->setText(QString::fromLatin1(molarVolume));
    p->controls().button("PushButton1")->click();
    Isochore* w = Kit::existing<Isochore>();
    w->controls().field("minimum")->setText(QString::fromLatin1(minimum));
    w->controls().field("maximum")->setText(QString::fromLatin1(maximum));
    w->controls().field("interval")->setText(QString::fromLatin1(step));
    return w;
}

// Runs the export click in a temporary working directory.
void exportIn(benchmark::State& state, const char* step)
{
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    Isochore* w = isochore("18", "0", "1000", step);
    for (auto _ : state)
        w->controls().button("Export")->click();
    QDir::setCurrent(previous);
    closeAndDelete(w);
}

} // namespace

// "calculate" in the pressure window at 300 K and 18 cm3/mol.
static void BM_PressureCalculate(benchmark::State& state)
{
    PressuresWindow* w = Kit::open<PressuresWindow>();
    w->controls().field("dataEntry")->setText(QStringLiteral("18"));
    w->controls().field("dataEntry1")->setText(QStringLiteral("300"));
    for (auto _ : state)
        w->controls().button("calculate")->click();
    closeAndDelete(w);
}
BENCHMARK(BM_PressureCalculate)->Unit(benchmark::kMillisecond);

// Typing a temperature: the saturation hint.
static void BM_PressureTemperatureEdit(benchmark::State& state)
{
    PressuresWindow* w = Kit::open<PressuresWindow>();
    QLineEdit* field = w->controls().field("dataEntry1");
    bool odd = false;
    for (auto _ : state) {
        field->setText(odd ? QStringLiteral("373.15") : QStringLiteral("373.16"));
        odd = !odd;
    }
    closeAndDelete(w);
}
BENCHMARK(BM_PressureTemperatureEdit)->Unit(benchmark::kMillisecond);

// The isochore list of 0 to 1000 degrees by 0.1: 10001 rows.
static void BM_IsochoreCalculate_10001Rows(benchmark::State& state)
{
    Isochore* w = isochore("18", "0", "1000", "0.1");
    for (auto _ : state)
        w->controls().button("calculate")->click();
    closeAndDelete(w);
}
BENCHMARK(BM_IsochoreCalculate_10001Rows)->Unit(benchmark::kMillisecond);

// Its export: 10000 lines.
static void BM_IsochoreExport_10000Lines(benchmark::State& state)
{
    exportIn(state, "0.1");
}
BENCHMARK(BM_IsochoreExport_10000Lines)->Unit(benchmark::kMillisecond);

// The largest table allowed: 0 to 1000 degrees by 0.001, 1000001 rows.
static void BM_IsochoreCalculate_1000001Rows(benchmark::State& state)
{
    Isochore* w = isochore("18", "0", "1000", "0.001");
    for (auto _ : state)
        w->controls().button("calculate")->click();
    closeAndDelete(w);
}
BENCHMARK(BM_IsochoreCalculate_1000001Rows)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_IsochoreExport_1000001Lines(benchmark::State& state)
{
    exportIn(state, "0.001");
}
BENCHMARK(BM_IsochoreExport_1000001Lines)->Unit(benchmark::kMillisecond)->Iterations(3);

// Editing a range field under a full list empties it.
static void BM_IsochoreRangeEdit_After1000001Rows(benchmark::State& state)
{
    Isochore* w = isochore("18", "0", "1000", "0.001");
    QLineEdit* maximum = w->controls().field("maximum");
    for (auto _ : state) {
        state.PauseTiming();
        maximum->setText(QStringLiteral("1000"));
        w->controls().button("calculate")->click();
        state.ResumeTiming();
        maximum->setText(QStringLiteral("100"));
    }
    closeAndDelete(w);
}
BENCHMARK(BM_IsochoreRangeEdit_After1000001Rows)->Unit(benchmark::kMillisecond)->Iterations(3);

// A step far below the bound is refused at once.
static void BM_IsochoreCalculate_StepBeyondBound(benchmark::State& state)
{
    Isochore* w = isochore("18", "0", "1000", "1e-9");
    QLineEdit* interval = w->controls().field("interval");
    for (auto _ : state) {
        interval->setText(QStringLiteral("1e-9"));
        w->controls().button("calculate")->click();
    }
    closeAndDelete(w);
}
BENCHMARK(BM_IsochoreCalculate_StepBeyondBound)->Unit(benchmark::kMillisecond);
