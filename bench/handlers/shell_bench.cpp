#include "Selection.h"
#include "Start.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QRadioButton>

#include <benchmark/benchmark.h>

// Opening the selection window from the start window's "next".
static void BM_StartNext(benchmark::State& state)
{
    Start* start = Kit::open<Start>();
    for (auto _ : state) {
        start->controls().button("continue1")->click();
        if (Selection* s = Kit::existing<Selection>())
            s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_StartNext)->Unit(benchmark::kMillisecond);
