// Handlers of the state-point panel and of the fugacity, thermodynamic
// functions, heat capacity and special properties windows, driven as the
// user's edits and clicks would.
#include "FugacityWindow.h"
#include "Globals.h"
#include "Thermo1.h"
#include "Thermo2.h"
#include "Thermo3.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <benchmark/benchmark.h>

namespace {

struct StatePoint {
    bool tp;
    const char* t;
    const char* pv;
};

// Liquid, vapour, near the critical point, a volume search that finds
// nothing (below the triple point), and the two T-V cases.
const StatePoint statePoints[] = {
    {true, "300", "0.1"}, {true, "400", "0.1"}, {true, "647.07", "30"}, {true, "265", "100"},
    {false, "700", "1000"}, {false, "300", "10"},
};

Kit::Window* panelWindow()
{
    Globals::WindowChoice = 7;
    return Kit::open<Thermo2>();
}

void enter(Kit::Window* w, const StatePoint& s)
{
    const Kit::Controls& c = w->controls();
    c.radio(s.tp ? "RadioButtonTP" : "RadioButtonTV")->setChecked(true);
    c.field("dataEntryT")->setText(QString::fromLatin1(s.t));
    c.field("dataEntryPV")->setText(QString::fromLatin1(s.pv));
}

} // namespace

// Typing a temperature: saturation box and densities.
static void BM_Panel_dataEntryT_TextChange(benchmark::State& state)
{
    Kit::Window* w = panelWindow();
    QLineEdit* field = w->controls().field("dataEntryT");
    w->controls().radio("RadioButtonTP")->setChecked(true);
    int i = 0;
    for (auto _ : state)
        field->setText((++i & 1) ? QStringLiteral("373.15") : QStringLiteral("600"));
}
BENCHMARK(BM_Panel_dataEntryT_TextChange)->Unit(benchmark::kMicrosecond);

static void BM_Panel_dataEntryPV_TextChange(benchmark::State& state)
{
    Kit::Window* w = panelWindow();
    QLineEdit* field = w->controls().field("dataEntryPV");
    w->controls().radio("RadioButtonTV")->setChecked(true);
    int i = 0;
    for (auto _ : state)
        field->setText((++i & 1) ? QStringLiteral("18") : QStringLiteral("1000"));
}
BENCHMARK(BM_Panel_dataEntryPV_TextChange)->Unit(benchmark::kMicrosecond);

// Selecting a mode, then the other one.
static void BM_Panel_Mode_Action(benchmark::State& state)
{
    Kit::Window* w = panelWindow();
    QRadioButton* tp = w->controls().radio("RadioButtonTP");
    QRadioButton* tv = w->controls().radio("RadioButtonTV");
    int i = 0;
    for (auto _ : state) {
        w->controls().field("dataEntryT")->setText(QStringLiteral("300"));
        ((++i & 1) ? tp : tv)->setChecked(true);
    }
}
BENCHMARK(BM_Panel_Mode_Action)->Unit(benchmark::kMicrosecond);

static void BM_Panel_Unit_Action(benchmark::State& state)
{
    Kit::Window* w = panelWindow();
    QRadioButton* kelvin = w->controls().radio("Kelvin");
    QRadioButton* celsius = w->controls().radio("Celsius");
    int i = 0;
    for (auto _ : state) {
        w->controls().field("dataEntryT")->setText(QStringLiteral("300"));
        ((++i & 1) ? celsius : kelvin)->setChecked(true);
    }
}
BENCHMARK(BM_Panel_Unit_Action)->Unit(benchmark::kMicrosecond);

// The state-point button for each kind of state point.
static void BM_Panel_PushButton1_Action(benchmark::State& state)
{
    const StatePoint& s = statePoints[state.range(0)];
    Kit::Window* w = panelWindow();
    enter(w, s);
    QPushButton* button = w->controls().button("PushButton1");
    for (auto _ : state)
        button->click();
    state.SetLabel(std::string(s.tp ? "T-P " : "T-V ") + s.t + " " + s.pv);
}
BENCHMARK(BM_Panel_PushButton1_Action)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

static void BM_Panel_Clear_Action(benchmark::State& state)
{
    Kit::Window* w = panelWindow();
    for (auto _ : state) {
        state.PauseTiming();
        enter(w, statePoints[0]);
        state.ResumeTiming();
        w->controls().button("Clear")->click();
    }
}
BENCHMARK(BM_Panel_Clear_Action)->Unit(benchmark::kMicrosecond);

namespace {

// The window that shows a WindowChoice (0: the fugacity window).
Kit::Window* windowFor(std::int64_t choice)
{
    Globals::WindowChoice = choice;
    if (choice == 0)
        return Kit::open<FugacityWindow>();
    if (choice <= 5)
        return Kit::open<Thermo1>();
    if (choice <= 7)
        return Kit::open<Thermo2>();
    return Kit::open<Thermo3>();
}

} // namespace

// "calculate" with a complete state point, for every property.
static void BM_calculate_Action(benchmark::State& state)
{
    const std::int64_t choice = state.range(0);
    Kit::Window* w = windowFor(choice);
    enter(w, statePoints[0]);
    w->controls().button("PushButton1")->click();
    QPushButton* calculate = w->controls().button("calculate");
    for (auto _ : state)
        calculate->click();
    state.SetLabel(("choice " + QString::number(choice) + ": " + w->objectName()).toStdString());
}
BENCHMARK(BM_calculate_Action)->DenseRange(0, 11)->Unit(benchmark::kMicrosecond);

// Activation: the window reconfigures itself for the current choice.
static void BM_Event_Activate(benchmark::State& state)
{
    const std::int64_t choice = state.range(0);
    Kit::Window* w = windowFor(choice);
    for (auto _ : state) {
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(w, &activate);
    }
    state.SetLabel(w->objectName().toStdString());
}
BENCHMARK(BM_Event_Activate)->Arg(2)->Arg(7)->Arg(10)->Unit(benchmark::kMicrosecond);

// Switching the unit of shown results, back and forth.
static void BM_UnitSwitch_Action(benchmark::State& state)
{
    const std::int64_t choice = state.range(0);
    Kit::Window* w = windowFor(choice);
    enter(w, statePoints[0]);
    w->controls().button("PushButton1")->click();
    w->controls().button("calculate")->click();
    QRadioButton* jmol = w->controls().radio("Jmol");
    QRadioButton* kjkg = w->controls().radio("kJkg");
    int i = 0;
    for (auto _ : state)
        ((++i & 1) ? kjkg : jmol)->setChecked(true);
    state.SetLabel(w->objectName().toStdString());
}
BENCHMARK(BM_UnitSwitch_Action)->Arg(2)->Arg(7)->Unit(benchmark::kMicrosecond);
