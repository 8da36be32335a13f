// Handlers of the molar volume and temperature windows and of their analysis
// windows, each driven as a click or an edit would.
#include "Globals.h"
#include "MathAnal.h"
#include "MathAnalT.h"
#include "TemperatureWindow.h"
#include "VolumeWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <benchmark/benchmark.h>

namespace {

// Replaces a field's text as one user edit (raises its text-change handler).
void edit(QLineEdit* field, const QString& text)
{
    field->selectAll();
    field->insert(text);
}

void activate(QWidget* window)
{
    QEvent event(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window, &event);
}

template <class W>
void closeWindow()
{
    if (W* w = Kit::existing<W>())
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A fresh molar volume window holding a state point and a first approach.
VolumeWindow* volumeWindow(const char* P, const char* T, const char* approach)
{
    closeWindow<VolumeWindow>();
    VolumeWindow* w = Kit::open<VolumeWindow>();
    const Kit::Controls& c = w->controls();
    edit(c.field("dataEntryP"), QString::fromLatin1(P));
    edit(c.field("dataEntryT"), QString::fromLatin1(T));
    if (QByteArray(approach) == "auto")
        c.radio("Choice0")->click();
    if (QByteArray(approach) == "manual") {
        c.radio("Choice1")->click();
        edit(c.field("dataEntryV"), QStringLiteral("17"));
    }
    return w;
}

// A fresh temperature window holding a molar volume, a pressure and a first
// approach.
TemperatureWindow* temperatureWindow(const char* V, const char* P, const char* approach)
{
    closeWindow<TemperatureWindow>();
    TemperatureWindow* w = Kit::open<TemperatureWindow>();
    const Kit::Controls& c = w->controls();
    edit(c.field("dataEntry"), QString::fromLatin1(V));
    edit(c.field("dataEntry1"), QString::fromLatin1(P));
    if (QByteArray(approach) == "auto")
        c.radio("Choice0")->click();
    if (QByteArray(approach) == "manual") {
        c.radio("Choice1")->click();
        edit(c.field("dataEntryT"), QStringLiteral("310"));
    }
    return w;
}

} // namespace

// ---------------------------------------------------------------- molar volume window

// calculate: automatic liquid start, automatic vapour start, ideal-gas start,
// no first approach (the solver runs all its passes), missing input.
static void BM_Volume_calculate(benchmark::State& state)
{
    struct Case { const char* P; const char* T; const char* approach; };
    static const Case cases[] = {
        {"0.1", "300", "auto"}, {"0.05", "373.15", "auto"}, {"25", "800", "auto"}, {"0.1", "300", ""}, {"", "300", "auto"},
    };
    const Case& c = cases[state.range(0)];
    QPushButton* calculate = volumeWindow(c.P, c.T, c.approach)->controls().button("calculate");
    for (auto _ : state)
        calculate->click();
}
BENCHMARK(BM_Volume_calculate)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

static void BM_Volume_textChange(benchmark::State& state)
{
    static const char* fields[] = {"dataEntryP", "dataEntryT", "dataEntryV"};
    QLineEdit* field = volumeWindow("0.1", "300", "manual")->controls().field(fields[state.range(0)]);
    for (auto _ : state)
        edit(field, QStringLiteral("18.5"));
}
BENCHMARK(BM_Volume_textChange)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

static void BM_Volume_radioClick(benchmark::State& state)
{
    static const char* radios[] = {"Kelvin", "Celsius", "Choice0", "Choice1"};
    QRadioButton* radio = volumeWindow("0.1", "300", "manual")->controls().radio(radios[state.range(0)]);
    for (auto _ : state)
        radio->click();
}
BENCHMARK(BM_Volume_radioClick)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

static void BM_Volume_Clear(benchmark::State& state)
{
    VolumeWindow* w = volumeWindow("0.1", "300", "auto");
    for (auto _ : state)
        w->controls().button("Clear")->click();
}
BENCHMARK(BM_Volume_Clear)->Unit(benchmark::kMillisecond);

static void BM_Volume_activate(benchmark::State& state)
{
    VolumeWindow* w = volumeWindow("0.1", "300", "auto");
    for (auto _ : state)
        activate(w);
}
BENCHMARK(BM_Volume_activate)->Unit(benchmark::kMillisecond);

// Analysis: creates the analysis window each time.
static void BM_Volume_Analysis(benchmark::State& state)
{
    QPushButton* analysis = volumeWindow("0.1", "300", "auto")->controls().button("Analysis");
    for (auto _ : state) {
        analysis->click();
        state.PauseTiming();
        closeWindow<MathAnal>();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Volume_Analysis)->Unit(benchmark::kMillisecond);

// The analysis list: 501 rows per click; range(0) rows already listed.
static void BM_MathAnal_calculate(benchmark::State& state)
{
    volumeWindow("0.1", "300", "auto");
    MathAnal* a = Kit::open<MathAnal>();
    QPushButton* calculate = a->controls().button("calculate");
    for (auto _ : state) {
        state.PauseTiming();
        activate(a);
        for (int i = 0; i < state.range(0); ++i)
            calculate->click();
        state.ResumeTiming();
        calculate->click();
    }
}
BENCHMARK(BM_MathAnal_calculate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Activation empties a list of 1002 rows.
static void BM_MathAnal_activate(benchmark::State& state)
{
    volumeWindow("0.1", "300", "auto");
    MathAnal* a = Kit::open<MathAnal>();
    QPushButton* calculate = a->controls().button("calculate");
    for (auto _ : state) {
        state.PauseTiming();
        calculate->click();
        calculate->click();
        state.ResumeTiming();
        activate(a);
    }
}
BENCHMARK(BM_MathAnal_activate)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- temperature window

// calculate: automatic from the saturation curve (liquid, vapour), from
// 800 K, manual, no first approach (all passes), missing input.
static void BM_Temperature_calculate(benchmark::State& state)
{
    struct Case { const char* V; const char* P; const char* approach; };
    static const Case cases[] = {
        {"18.07734285631749", "0.1", "auto"}, {"40000", "0.1", "auto"}, {"50", "30", "auto"},
        {"18.07734285631749", "0.1", "manual"}, {"18.07734285631749", "0.1", ""}, {"", "0.1", "auto"},
    };
    const Case& c = cases[state.range(0)];
    QPushButton* calculate = temperatureWindow(c.V, c.P, c.approach)->controls().button("calculate");
    for (auto _ : state)
        calculate->click();
}
BENCHMARK(BM_Temperature_calculate)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// Molar volume edit (density hint) and pressure edits (saturation hint; the
// pressures include ones where the saturation temperature iterates long).
static void BM_Temperature_textChange(benchmark::State& state)
{
    struct Case { const char* field; const char* text; };
    static const Case cases[] = {
        {"dataEntry", "18.5"}, {"dataEntry1", "0.1"}, {"dataEntry1", "5.4"}, {"dataEntry1", "22"},
        {"dataEntry1", "0.0001"}, {"dataEntry1", "30"}, {"dataEntryT", "300"},
    };
    const Case& c = cases[state.range(0)];
    QLineEdit* field = temperatureWindow("18.5", "0.1", "manual")->controls().field(c.field);
    for (auto _ : state)
        edit(field, QString::fromLatin1(c.text));
}
BENCHMARK(BM_Temperature_textChange)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

static void BM_Temperature_radioClick(benchmark::State& state)
{
    static const char* radios[] = {"Kelvin", "Celsius", "Choice0", "Choice1"};
    Globals::TempKelvin = 300;
    QRadioButton* radio = temperatureWindow("18.5", "0.1", "manual")->controls().radio(radios[state.range(0)]);
    for (auto _ : state)
        radio->click();
}
BENCHMARK(BM_Temperature_radioClick)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

static void BM_Temperature_Clear(benchmark::State& state)
{
    TemperatureWindow* w = temperatureWindow("18.5", "0.1", "auto");
    for (auto _ : state)
        w->controls().button("Clear")->click();
}
BENCHMARK(BM_Temperature_Clear)->Unit(benchmark::kMillisecond);

static void BM_Temperature_activate(benchmark::State& state)
{
    TemperatureWindow* w = temperatureWindow("18.5", "0.1", "auto");
    for (auto _ : state)
        activate(w);
}
BENCHMARK(BM_Temperature_activate)->Unit(benchmark::kMillisecond);

static void BM_Temperature_Analysis(benchmark::State& state)
{
    QPushButton* analysis = temperatureWindow("18.5", "0.1", "auto")->controls().button("Analysis");
    for (auto _ : state) {
        analysis->click();
        state.PauseTiming();
        closeWindow<MathAnalT>();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Temperature_Analysis)->Unit(benchmark::kMillisecond);

// The analysis list: 1001 rows per click; range(0) blocks already listed.
static void BM_MathAnalT_calculate(benchmark::State& state)
{
    temperatureWindow("18.07734285631749", "0.1", "manual");
    MathAnalT* a = Kit::open<MathAnalT>();
    QPushButton* calculate = a->controls().button("calculate");
    for (auto _ : state) {
        state.PauseTiming();
        activate(a);
        for (int i = 0; i < state.range(0); ++i)
            calculate->click();
        state.ResumeTiming();
        calculate->click();
    }
}
BENCHMARK(BM_MathAnalT_calculate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void BM_MathAnalT_activate(benchmark::State& state)
{
    temperatureWindow("18.07734285631749", "0.1", "manual");
    MathAnalT* a = Kit::open<MathAnalT>();
    QPushButton* calculate = a->controls().button("calculate");
    for (auto _ : state) {
        state.PauseTiming();
        calculate->click();
        calculate->click();
        state.ResumeTiming();
        activate(a);
    }
}
BENCHMARK(BM_MathAnalT_activate)->Unit(benchmark::kMillisecond);
