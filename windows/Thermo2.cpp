/*
 * Shows the isochoric or isobaric heat capacity of water at the state point of a StatePointPanel.
 * On each activation it switches its formula pictures and result caption according to
 * Globals::WindowChoice (6 or 7). A calculation asks Procedures::HeatCapacityAt for the value in
 * the selected unit and writes it to Result. The unit radios then convert that shown number in
 * place, since the label is the window's only copy of it.
 */
#include "Thermo2.h"

#include "Globals.h"
#include "Openers.h"
#include "PhaseText.h"
#include "StatePointPanel.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace Kit;
using Panel::at;

namespace {

// The four formula canvases sit at different spots; activation sets each one's visibility from the
// chosen capacity's flags.
const Control table[] = {
    at(Panel::Clear, 380, 130, 50, 25),
    {.kind = Kind::Label, .name = "Definition", .left = 20, .top = 20, .width = 200, .height = 25, .text = "Definition Heat Capacity:\n", .pt = 16},
    at(Panel::Parameter, 20, 375, 130, 25),
    at(Panel::dataEntryT, 145, 235, 120, 25),
    at(Panel::dataEntryPV, 160, 375, 120, 25),
    at(Panel::Parameter1, 20, 475, 130, 25),
    at(Panel::Unit1, 290, 475, 75, 25),
    at(Panel::PushButton1, 135, 430, 171, 25),
    at(Panel::Line1, 20, 575, 420, 0),
    at(Panel::Unit0, 290, 375, 75, 25),
    at(Panel::ResultPV, 160, 475, 120, 25),
    at(Panel::Rectangle1, 20, 275, 330, 85),
    at(Panel::sat1, 30, 280, 312, 40),
    at(Panel::satliq, 40, 315, 266, 20),
    at(Panel::satvap, 40, 335, 266, 20),
    at(Panel::Temperature, 20, 235, 119, 25),
    at(Panel::StaticText1, 275, 235, 80, 25),
    at(Panel::GroupBox2, 365, 210, 80, 65),
    at(Panel::Kelvin, 372, 230, 70, 20),
    at(Panel::Celsius, 372, 250, 70, 20),
    at(Panel::Density1, 160, 400, 280, 20),
    at(Panel::Density2, 160, 500, 280, 20),
    at(Panel::warning, 160, 535, 270, 30),
    at(Panel::calculate, 30, 535, 105, 30),
    {.kind = Kind::Label, .name = "Result", .left = 150, .top = 585, .width = 100, .height = 25, .pt = 16},
    {.kind = Kind::Label, .name = "StaticText11", .left = 260, .top = 585, .width = 65, .height = 25, .text = "J/mol K", .pt = 16},
    {.kind = Kind::Label, .name = "Textfunc", .left = 20, .top = 585, .width = 110, .height = 25, .text = "Heat Capacity", .pt = 16},
    {.kind = Kind::GroupBox, .name = "GroupBox3", .left = 350, .top = 581, .width = 90, .height = 65, .text = "unit", .pt = 14, .flags = Italic},
    {.kind = Kind::RadioButton, .name = "Jmol", .left = 357, .top = 600, .width = 80, .height = 20, .text = " J/mol K", .pt = 12, .flags = Checked, .parent = "GroupBox3"},
    {.kind = Kind::RadioButton, .name = "kJkg", .left = 357, .top = 620, .width = 80, .height = 20, .text = " kJ/kg K", .pt = 12, .parent = "GroupBox3"},
    {.kind = Kind::Canvas, .name = "CanvasCv", .left = 210, .top = 20, .width = 103, .height = 39, .text = "Cv.JPG"},
    {.kind = Kind::Canvas, .name = "CanvasCp1", .left = 211, .top = 20, .width = 170, .height = 42, .text = "Cp1.JPG"},
    {.kind = Kind::Canvas, .name = "CanvasCp2", .left = 130, .top = 70, .width = 139, .height = 44, .text = "Cp2.JPG"},
    {.kind = Kind::Canvas, .name = "CanvasCp3", .left = 318, .top = 74, .width = 103, .height = 42, .text = "Cp3.JPG"},
    at(Panel::GroupBox1, 20, 125, 292, 95),
    at(Panel::RadioButtonTP, 40, 154, 250, 25),
    at(Panel::RadioButtonTV, 40, 184, 250, 25),
};

// One heat capacity: whether each canvas shows it, in the order CanvasCv,
// CanvasCp1, CanvasCp2, CanvasCp3.
struct Capacity {
    // One flag per entry of canvases, in the same order.
    bool visible[4];
    const char* caption;   // the result's name: which heat capacity it is
};

// Keyed by WindowChoice 6 and 7, the procedure's HeatCapacity.
const Capacity capacities[] = {
    {{true, false, false, false}, "Cv"},
    {{false, true, true, true}, "Cp"},
};

const char* const canvases[] = {"CanvasCv", "CanvasCp1", "CanvasCp2", "CanvasCp3"};

const Capacity* capacityOf(std::int64_t choice)
{
    // Null for every choice other than 6 and 7; 6 maps to the first entry and 7 to the second.
    return choice == 6 || choice == 7 ? &capacities[choice - 6] : nullptr;
}

} // namespace

const WindowDesign Thermo2::design = {"Thermo2", "Heat Capacity H2O", 465, 660};

ControlTable Thermo2::controlTable() { return table; }

Thermo2::Thermo2()
    : Window(design, table),
      panel_(new StatePointPanel(this, {"Result"})),
      ui_{
          .Result = controls_.label("Result"),
          .StaticText11 = controls_.label("StaticText11"),
          .kJkg = controls_.radio("kJkg"),
      }
{
    connect(controls_.button("calculate"), &QPushButton::clicked, this, &Thermo2::calculate_Action);
    // A unit switch converts the shown result once, when the unit becomes
    // selected; a second click on the selected unit changes nothing.
    connect(controls_.radio("Jmol"), &QRadioButton::toggled, this, [this](bool on) { if (on) Jmol_Action(); });
    connect(ui_.kJkg, &QRadioButton::toggled, this, [this](bool on) { if (on) kJkg_Action(); });
    centreOnScreen();
}

void Thermo2::Event_Activate()
{
    // The old result is cleared at every activation, even when the choice is unknown and the
    // pictures and caption keep their previous state.
    ui_.Result->clear();
    const Capacity* c = capacityOf(Globals::WindowChoice);
    if (!c)
        return;
    // Cv shows only CanvasCv; Cp hides it and shows the three Cp canvases.
    for (int i = 0; i < 4; ++i)
        controls_.canvas(QString::fromLatin1(canvases[i]))->setVisible(c->visible[i]);
    controls_.label("Textfunc")->setText(QString::fromLatin1(c->caption));
}

void Thermo2::calculate_Action()
{
    // Nothing happens, not even the state words, while the panel's state is incomplete.
    if (!panel_->stateIsComplete())
        return;
    if (capacityOf(Globals::WindowChoice)) {
        // The unit is taken from the radio at calculation time, so the result matches the unit
        // label.
        const Procedures::EnergyUnit unit =
            ui_.kJkg->isChecked() ? Procedures::EnergyUnit::PerKilogram : Procedures::EnergyUnit::PerMole;
        const Procedures::ValueResult r = Procedures::HeatCapacityAt(
            static_cast<Procedures::HeatCapacity>(Globals::WindowChoice), panel_->statePoint(), unit);
        if (acceptResult({ui_.Result}, r.status)) {
            showNumber(ui_.Result, r.value);
            Kit::colourForRange(ui_.Result, r.status);
        }
        // For a valid choice the state words depend on the calculation's status; an unknown choice
        // falls through to the plain state words.
        panel_->showStateWordsFor(r.status);
        return;
    }
    panel_->showStateWords();
}

// Converts the shown result, the window's only record of it.
void Thermo2::convertResult(bool toPerKilogram)
{
    const double r = shownNumber(ui_.Result);
    // A reading of zero counts as no result and just empties the label.
    if (r == 0) {
        ui_.Result->clear();
        return;
    }
    using Procedures::EnergyUnit;
    const double converted = toPerKilogram ? Procedures::ConvertEnergy(r, EnergyUnit::PerMole, EnergyUnit::PerKilogram)
                                           : Procedures::ConvertEnergy(r, EnergyUnit::PerKilogram, EnergyUnit::PerMole);
    // The converted value replaces the shown one only if acceptResult takes it.
    if (acceptResult({ui_.Result}, {converted}))
        showNumber(ui_.Result, converted);
}

void Thermo2::Jmol_Action()
{
    // The label changes first, so it follows the selection even when no result is shown.
    ui_.StaticText11->setText(QStringLiteral("J/mol K"));
    convertResult(false);
}

void Thermo2::kJkg_Action()
{
    ui_.StaticText11->setText(QStringLiteral("kJ/kg K"));
    convertResult(true);
}

void Open::Thermo2()
{
    Kit::open<::Thermo2>();
}
