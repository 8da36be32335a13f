#include "Thermo1.h"

#include "Globals.h"
#include "Openers.h"
#include "StatePointPanel.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace Kit;
using Panel::at;

namespace {

const Control table[] = {
    at(Panel::Clear, 390, 105, 50, 25),
    {.kind = Kind::Label, .name = "Definition", .left = 20, .top = 20, .width = 200, .height = 25, .text = "Definition Energy", .pt = 16},
    at(Panel::Parameter, 20, 360, 130, 25),
    at(Panel::dataEntryT, 145, 220, 120, 25),
    at(Panel::dataEntryPV, 160, 360, 120, 25),
    at(Panel::Parameter1, 20, 460, 130, 25),
    at(Panel::Unit1, 290, 460, 75, 25),
    at(Panel::PushButton1, 135, 415, 171, 25),
    at(Panel::Line1, 20, 560, 420, 0),
    at(Panel::GroupBox1, 20, 110, 292, 95),
    at(Panel::RadioButtonTP, 40, 139, 250, 25),
    at(Panel::RadioButtonTV, 40, 169, 250, 25),
    at(Panel::Unit0, 290, 360, 75, 25),
    at(Panel::ResultPV, 160, 460, 120, 25),
    at(Panel::Rectangle1, 20, 260, 330, 85),
    at(Panel::sat1, 30, 265, 312, 40),
    at(Panel::satliq, 40, 300, 266, 20),
    at(Panel::satvap, 40, 320, 266, 20),
    at(Panel::Temperature, 20, 220, 119, 25),
    at(Panel::StaticText1, 275, 220, 80, 25),
    at(Panel::GroupBox2, 360, 180, 80, 65),
    at(Panel::Kelvin, 367, 200, 70, 20),
    at(Panel::Celsius, 367, 220, 70, 20),
    at(Panel::Density1, 160, 385, 280, 20),
    at(Panel::Density2, 160, 485, 280, 20),
    at(Panel::warning, 162, 520, 270, 30),
    at(Panel::calculate, 30, 520, 105, 30),
    {.kind = Kind::Label, .name = "TextFunc2", .left = 20, .top = 625, .width = 125, .height = 25, .text = "Internal Energy", .pt = 16},
    {.kind = Kind::Label, .name = "Result", .left = 170, .top = 570, .width = 110, .height = 25, .pt = 16},
    {.kind = Kind::Label, .name = "StaticText11", .left = 290, .top = 570, .width = 59, .height = 25, .text = "J/mol", .pt = 16},
    {.kind = Kind::Label, .name = "TextFunc1", .left = 20, .top = 570, .width = 145, .height = 25, .text = "Internal Energy", .pt = 16},
    {.kind = Kind::Label, .name = "Result1", .left = 170, .top = 625, .width = 110, .height = 25, .pt = 16},
    {.kind = Kind::Label, .name = "StaticText12", .left = 289, .top = 625, .width = 59, .height = 25, .text = "J/mol", .pt = 16},
    {.kind = Kind::GroupBox, .name = "GroupBox3", .left = 355, .top = 575, .width = 80, .height = 65, .text = "unit", .pt = 14, .flags = Italic},
    {.kind = Kind::RadioButton, .name = "Jmol", .left = 362, .top = 595, .width = 70, .height = 20, .text = " J/mol", .pt = 12, .flags = Checked, .parent = "GroupBox3"},
    {.kind = Kind::RadioButton, .name = "kJkg", .left = 362, .top = 615, .width = 70, .height = 20, .text = " kJ/kg", .pt = 12, .parent = "GroupBox3"},
    {.kind = Kind::Label, .name = "StaticText13", .left = 40, .top = 600, .width = 287, .height = 20,
     .text = "reference state at triple point: U(liq) = 0", .pt = 12, .flags = MultiLine},
    {.kind = Kind::Label, .name = "StaticText14", .left = 40, .top = 655, .width = 330, .height = 35,
     .text = "reference state at 25 \u02DAC and 0.1 MPa: U = -285831.8  J/mol\nRobie et al. (1979)", .pt = 12, .flags = MultiLine},
    {.kind = Kind::Canvas, .name = "CanvasEnergy", .left = 30, .top = 55, .width = 100, .height = 18, .text = "energy.JPG"},
    {.kind = Kind::Canvas, .name = "CanvasEnthalpy", .left = 31, .top = 55, .width = 83, .height = 41, .text = "enthalpy.JPG"},
    {.kind = Kind::Canvas, .name = "CanvasEntropy", .left = 32, .top = 55, .width = 71, .height = 40, .text = "entropy.JPG"},
    {.kind = Kind::Canvas, .name = "CanvasHelmholtz", .left = 34, .top = 55, .width = 384, .height = 24, .text = "helmholtz.JPG"},
    {.kind = Kind::Canvas, .name = "CanvasGibbs", .left = 35, .top = 55, .width = 83, .height = 41, .text = "gibbs.JPG"},
};

// One function the window shows: its texts and picture, how it is computed
// and the shifts to the two reference scales.
struct Function {
    const char* definition;
    const char* name;
    const char* tripleReference;
    const char* roomReference;
    const char* canvas;
    double (*routine)(double T, double V);
    double tripleShift;   // to the liquid at the triple point
    double roomShift;     // to the 25 ˚C, 0.1 MPa scale
    bool perKelvin;       // an entropy: units per kelvin
};

// Keyed by WindowChoice 1 to 5.
const Function functions[] = {
    {"Definition Internal Energy", "Internal Energy", "reference state at triple point: U(liq) = 0",
     "reference state at 25 \u02DAC and 0.1 MPa: U = -285831.8  J/mol (Robie et al., 1979)", "CanvasEnergy",
     Globals::Haar_Energy, 35988.58582056208, -251730.1034, false},
    {"Definition Enthalpy", "Enthalpy", "reference state at triple point: H(liq) = 0",
     "reference state at 25 \u02DAC and 0.1 MPa: H = -285831.8  J/mol (Robie et al., 1979)", "CanvasEnthalpy",
     Globals::Haar_Enthalpy, 35988.5747981403, -251731.9103, false},
    {"Definition Entropy", "Entropy", "reference state at triple point: S(liq) = 0",
     "reference state at 25 \u02DAC and 0.1 MPa: S = 69.95  J/mol K (Robie et al., 1979)", "CanvasEntropy",
     Globals::Haar_Entropy, -63.34092753865809, 0.0, true},
    {"Definition Helmholtz Energy", "Helmholtz Energy", "reference state at triple point: A(liq) = 0",
     "reference state at 25 \u02DAC and 0.1 MPa: A = -306688.0  J/mol (Robie et al., 1979)", "CanvasHelmholtz",
     Globals::Haar_Helmholtz, 53290.79360014136, -251730.3982, false},
    // The Gibbs energy is shifted like the Helmholtz energy it extends by P V.
    {"Definition Gibbs Energy", "Gibbs Energy", "reference state at triple point: G(liq) = 0.01102",
     "reference state at 25 \u02DAC and 0.1 MPa: G = -306686.2  J/mol (Robie et al., 1979)", "CanvasGibbs",
     Thermo1::gibbsEnergy, 53290.79360014136, -251730.3982, false},
};

const char* const canvases[] = {"CanvasEnergy", "CanvasEnthalpy", "CanvasEntropy", "CanvasHelmholtz", "CanvasGibbs"};

const Function* functionOf(std::int64_t choice)
{
    return choice >= 1 && choice <= 5 ? &functions[choice - 1] : nullptr;
}

} // namespace

const WindowDesign Thermo1::design = {"Thermo1", "Thermodynamics H2O", 460, 700};

ControlTable Thermo1::controlTable() { return table; }

double Thermo1::gibbsEnergy(double T, double V)
{
    if (!(T > 0 && V > 0))
        return 0.0;
    const double base = Globals::Haar_Base(Globals::CodeGibbs, T, V);
    const double residual = Globals::Haar_Residual(Globals::CodeGibbs, T, V);
    const double ideal = Globals::Haar_Ideal(Globals::CodeGibbs, T);
    return base + residual + ideal;
}

Thermo1::Thermo1()
    : Window(design, table),
      panel_(new StatePointPanel(this, {"Result", "Result1"})),
      ui_{
          .Definition = controls_.label("Definition"),
          .TextFunc1 = controls_.label("TextFunc1"),
          .TextFunc2 = controls_.label("TextFunc2"),
          .StaticText13 = controls_.label("StaticText13"),
          .StaticText14 = controls_.label("StaticText14"),
          .Result = controls_.label("Result"),
          .Result1 = controls_.label("Result1"),
          .StaticText11 = controls_.label("StaticText11"),
          .StaticText12 = controls_.label("StaticText12"),
          .Jmol = controls_.radio("Jmol"),
          .kJkg = controls_.radio("kJkg"),
      }
{
    connect(controls_.button("calculate"), &QPushButton::clicked, this, &Thermo1::calculate_Action);
    // A unit switch converts the shown results once, when the unit becomes
    // selected; a second click on the selected unit changes nothing.
    connect(ui_.Jmol, &QRadioButton::toggled, this, [this](bool on) { if (on) Jmol_Action(); });
    connect(ui_.kJkg, &QRadioButton::toggled, this, [this](bool on) { if (on) kJkg_Action(); });
    centreOnScreen();
}

void Thermo1::Event_Activate()
{
    ui_.Result->clear();
    ui_.Result1->clear();
    const Function* f = functionOf(Globals::WindowChoice);
    if (!f)
        return;
    shown_ = Globals::WindowChoice;
    ui_.Definition->setText(QString::fromUtf8(f->definition));
    for (const char* canvas : canvases)
        controls_.canvas(QString::fromLatin1(canvas))->setVisible(qstrcmp(canvas, f->canvas) == 0);
    ui_.TextFunc1->setText(QString::fromUtf8(f->name));
    ui_.StaticText13->setText(QString::fromUtf8(f->tripleReference));
    ui_.TextFunc2->setText(QString::fromUtf8(f->name));
    ui_.StaticText14->setText(QString::fromUtf8(f->roomReference));
    showUnitTexts();
}

// The unit texts of the selected unit for the function shown.
void Thermo1::showUnitTexts()
{
    const bool perKelvin = functions[shown_ - 1].perKelvin;
    QString unit = ui_.kJkg->isChecked() ? QStringLiteral("kJ/kg") : QStringLiteral("J/mol");
    if (perKelvin)
        unit += QStringLiteral(" K");
    ui_.StaticText11->setText(unit);
    ui_.StaticText12->setText(unit);
}

void Thermo1::calculate_Action()
{
    if (!panel_->stateIsComplete())
        return;
    if (const Function* f = functionOf(Globals::WindowChoice)) {
        const StatePointPanel::StatePoint& s = panel_->statePoint();
        const double X = f->routine(s.temperature, s.molarVolume);
        double a = X + f->tripleShift;
        double b = X + f->roomShift;
        if (ui_.kJkg->isChecked()) {
            a /= Globals::MolarMass;
            b /= Globals::MolarMass;
        }
        if (acceptResult({ui_.Result, ui_.Result1}, {a, b})) {
            showNumber(ui_.Result, a);
            showNumber(ui_.Result1, b);
        }
    }
    panel_->warning()->clear();
}

// Converts the shown results, the window's only record of them.
void Thermo1::convertResults(bool toPerKilogram)
{
    const auto convert = [toPerKilogram](double x) {
        return toPerKilogram ? x / Globals::MolarMass : x * Globals::MolarMass;
    };
    const double r = shownNumber(ui_.Result);
    if (r == 0) {
        ui_.Result->clear();
        ui_.Result1->clear();
        return;
    }
    const double r1 = shownNumber(ui_.Result1);
    if (!acceptResult({ui_.Result, ui_.Result1}, {convert(r), convert(r1)}))
        return;
    showNumber(ui_.Result, convert(r));
    showNumber(ui_.Result1, convert(r1));
}

void Thermo1::Jmol_Action()
{
    showUnitTexts();
    convertResults(false);
}

void Thermo1::kJkg_Action()
{
    showUnitTexts();
    convertResults(true);
}

void Open::Thermo1()
{
    Kit::open<::Thermo1>();
}
