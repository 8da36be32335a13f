// The phase-equilibrium windows' calculate handlers, the heaviest of the
// program: a click runs up to 1001 passes of the coexistence search, each
// with two volume solves.  Each sweep clicks calculate once per input and
// reports the slowest click (worst_ms, at worst_at) and the mean over the
// sweep; the time of a click runs until its result is on show.  The search
// runs on a worker thread, so this is how long the user waits for the
// result, not how long the window is blocked: that is handler_worst_ms, the
// handler's own work before the search is handed over.
#include "BubbleDewPoint.h"
#include "CoexistenceRunner.h"
#include "LiquidVapourEq.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Click {
    double handler;   // the click handler itself, on the user-interface thread
    double result;    // until the result is on show
};

// Clicks a calculate button and waits until the calculation has ended.
Click click(QPushButton* calculate)
{
    const auto start = Clock::now();
    calculate->click();
    const double handler = millisecondsSince(start);
    while (!calculate->isEnabled())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return {handler, millisecondsSince(start)};
}

struct Sweep {
    double worst = 0.0;
    double worstAt = 0.0;
    double worstHandler = 0.0;
    double total = 0.0;
    int clicks = 0;

    void add(Click c, double input)
    {
        if (c.result > worst) {
            worst = c.result;
            worstAt = input;
        }
        worstHandler = std::max(worstHandler, c.handler);
        total += c.result;
        ++clicks;
    }
    void report(benchmark::State& state) const
    {
        state.counters["worst_ms"] = worst;
        state.counters["worst_at"] = worstAt;
        state.counters["mean_ms"] = clicks ? total / clicks : 0.0;
        state.counters["handler_worst_ms"] = worstHandler;
        state.counters["clicks"] = clicks;
    }
};

std::vector<double> temperatures()
{
    std::vector<double> out;
    for (double T = 250.0; T <= 650.0 + 1e-9; T += 2.0)
        out.push_back(T);
    for (double T : {647.0, 647.05, 647.09, 647.1, 647.12, 647.124, 647.125, 647.126})
        out.push_back(T);
    return out;
}

std::vector<double> pressures()
{
    std::vector<double> out;
    for (int i = 0; i <= 120; ++i)   // 0.0001 to 25 MPa, evenly in the logarithm
        out.push_back(0.0001 * std::pow(25.0 / 0.0001, i / 120.0));
    for (double P : {21.9, 22.0, 22.03, 22.05, 22.053, 22.0539, 22.054, 22.055})
        out.push_back(P);
    return out;
}

// Arguments: 0 temperature given, 1 pressure given; 0 liquid, 1 vapour.
void BM_BubbleDewPointSweep(benchmark::State& state)
{
    const bool pressure = state.range(0) == 1;
    const bool vapour = state.range(1) == 1;
    BubbleDewPoint* w = Kit::open<BubbleDewPoint>();
    const Kit::Controls& c = w->controls();
    c.radio(pressure ? "RadioButtonPh" : "RadioButtonTh")->click();
    c.radio(vapour ? "Vapour" : "Liquid")->click();
    const std::vector<double> inputs = pressure ? pressures() : temperatures();
    Sweep sweep;
    for (auto _ : state) {
        sweep = {};
        for (double x : inputs) {
            c.field("dataEntry")->setText(Kit::numberText(x));
            sweep.add(click(c.button("calculate")), x);
        }
    }
    sweep.report(state);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_BubbleDewPointSweep)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"pressure", "vapour"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The liquid-vapour window at a molar volume whose homogenization
// temperature lies close to the critical point, so that every temperature
// of the sweep is accepted.
void BM_LiquidVapourSweep(benchmark::State& state)
{
    LiquidVapourEq* w = Kit::open<LiquidVapourEq>();
    const Kit::Controls& c = w->controls();
    c.field("DataEntryV")->setText(QStringLiteral("55"));
    c.button("calTh")->click();
    std::vector<double> inputs;
    for (double T = 274.0; T <= 646.0 + 1e-9; T += 2.0)
        inputs.push_back(T);
    for (double T : {646.5, 646.8, 646.9, 647.0, 647.05})
        inputs.push_back(T);
    Sweep sweep;
    for (auto _ : state) {
        sweep = {};
        for (double T : inputs) {
            c.field("DataEntryT")->setText(Kit::numberText(T));
            sweep.add(click(c.button("calculate")), T);
        }
    }
    sweep.report(state);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_LiquidVapourSweep)->Iterations(1)->Unit(benchmark::kMillisecond);

// One typical click: the bubble point at 373.15 K.
void BM_BubbleDewPointTypical(benchmark::State& state)
{
    BubbleDewPoint* w = Kit::open<BubbleDewPoint>();
    const Kit::Controls& c = w->controls();
    c.radio("RadioButtonTh")->click();
    c.radio("Liquid")->click();
    c.field("dataEntry")->setText(QStringLiteral("373.15"));
    for (auto _ : state)
        click(c.button("calculate"));
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_BubbleDewPointTypical)->Unit(benchmark::kMillisecond);

// Closing the window in the middle of the slowest search (647.05 K, vapour:
// 1001 passes without convergence): time until the stopped search has
// ended and the program could quit without waiting.
void BM_BubbleDewPointCloseWhileSearching(benchmark::State& state)
{
    for (auto _ : state) {
        BubbleDewPoint* w = Kit::open<BubbleDewPoint>();
        const Kit::Controls& c = w->controls();
        c.radio("RadioButtonTh")->click();
        c.radio("Vapour")->click();
        c.field("dataEntry")->setText(QStringLiteral("647.05"));
        c.button("calculate")->click();
        const auto start = Clock::now();
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        while (CoexistenceRunner::pending() > 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_BubbleDewPointCloseWhileSearching)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
