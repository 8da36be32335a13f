/*
 * Lays out the thermodynamic-functions window from a control table. On each activation it
 * retargets its texts, picture and reference captions to the function that Globals::WindowChoice
 * names (1 to 5). The functions table gives each function's texts, its canvas and whether its
 * units are per kelvin, and functionOf guards every lookup. A calculation reads the state point
 * from the StatePointPanel, asks Procedures::ThermodynamicFunctionAt for both reference scales and
 * shows them in Result and Result1. The unit radios convert those two shown numbers in place, and
 * shown_ records the last accepted choice so that the unit texts follow it.
 */
#include "Thermo1.h"

#include "Globals.h"
#include "Openers.h"
#include "PhaseText.h"
#include "Procedures.h"
#include "StatePointPanel.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace Kit;
using Panel::at;

namespace {

// Every canvas shares one spot near the top because activation leaves only one of them visible.
// The definition, function names and reference captions given here are replaced at activation.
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
     .text = "reference state at 25 \u00B0C and 0.1 MPa: U = -285831.8  J/mol\nRobie et al. (1979)", .pt = 12, .flags = MultiLine},
    {.kind = Kind::Canvas, .name = "CanvasEnergy", .left = 30, .top = 55, .width = 100, .height = 18, .text = "energy.JPG"},
    {.kind = Kind::Canvas, .name = "CanvasEnthalpy", .left = 31, .top = 55, .width = 83, .height = 41, .text = "enthalpy.JPG"},
    {.kind = Kind::Canvas, .name = "CanvasEntropy", .left = 32, .top = 55, .width = 71, .height = 40, .text = "entropy.JPG"},
    {.kind = Kind::Canvas, .name = "CanvasHelmholtz", .left = 34, .top = 55, .width = 384, .height = 24, .text = "helmholtz.JPG"},
    {.kind = Kind::Canvas, .name = "CanvasGibbs", .left = 35, .top = 55, .width = 83, .height = 41, .text = "gibbs.JPG"},
};

// One function the window shows: its texts and picture, and whether its
// units are per kelvin.
struct Function {
    const char* definition;
    const char* name;
    const char* symbol;
    // Must equal one entry of canvases, since activation shows a canvas only when its name
    // compares equal to this.
    const char* canvas;
    bool perKelvin;       // an entropy: units per kelvin
};

// Keyed by WindowChoice 1 to 5, the procedure's ThermoFunction.
const Function functions[] = {
    {"Definition Internal Energy", "Internal Energy", "U", "CanvasEnergy", false},
    {"Definition Enthalpy", "Enthalpy", "H", "CanvasEnthalpy", false},
    {"Definition Entropy", "Entropy", "S", "CanvasEntropy", true},
    {"Definition Helmholtz Energy", "Helmholtz Energy", "A", "CanvasHelmholtz", false},
    {"Definition Gibbs Energy", "Gibbs Energy", "G", "CanvasGibbs", false},
};

// A value at a reference state as its caption shows it: to the hundredth
// of a unit (the references are given so), without trailing zeros.
QString referenceNumber(double x, int decimals)
{
    // Formats with a fixed count of decimals, then strips trailing zeros and a bare point. For
    // example, -285831.80 with 2 decimals gives -285831.8, and 3.00000 with 5 decimals gives 3.
    QString t = QString::number(x, 'f', decimals);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    // A tiny negative value rounds to -0.00000, which the stripping leaves as -0, so it is shown
    // as 0 instead.
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    // Each ASCII hyphen becomes the typographic minus sign U+2212 for display.
    return t.replace(QLatin1Char('-'), QChar(0x2212));
}

// The captions of the two scales: what this program computes at each
// reference state, so that H = U + PV, A = U - TS and G = H - TS hold on
// both scales everywhere.
QString referenceCaption(std::int64_t choice, Procedures::ReferenceScale scale)
{
    // choice must lie in 1 to 5. The only caller passes shown_, which activation sets only after
    // functionOf has accepted the choice.
    const Function& f = functions[choice - 1];
    const Procedures::StatePoint s = Procedures::ReferenceState(scale);
    // One call yields the value on both scales; only the one matching the requested scale is kept.
    const Procedures::ThermoFunctionResult r =
        Procedures::ThermodynamicFunctionAt(static_cast<Procedures::ThermoFunction>(choice), s, Procedures::EnergyUnit::PerMole);
    const bool triple = scale == Procedures::ReferenceScale::TriplePoint;
    const double value = triple ? r.tripleScale : r.roomScale;
    const QString unit = f.perKelvin ? QStringLiteral("J/(mol\u00B7K)") : QStringLiteral("J/mol");
    // The triple-point value keeps five decimals before the zero stripping, the room-scale value
    // two.
    const QString number = referenceNumber(value, triple ? 5 : 2) + QStringLiteral(" ") + unit;
    if (triple)
        return QStringLiteral("reference state at triple point: %1(liq) = %2").arg(QLatin1String(f.symbol), number);
    return QStringLiteral("reference state at 25 \u00B0C and 0.1 MPa: %1 = %2\nfrom H and S of Robie et al. (1979)").arg(QLatin1String(f.symbol), number);
}

const char* const canvases[] = {"CanvasEnergy", "CanvasEnthalpy", "CanvasEntropy", "CanvasHelmholtz", "CanvasGibbs"};

const Function* functionOf(std::int64_t choice)
{
    // Null for any choice outside 1 to 5; callers check this before anything indexes functions.
    return choice >= 1 && choice <= 5 ? &functions[choice - 1] : nullptr;
}

} // namespace

const WindowDesign Thermo1::design = {"Thermo1", "Thermodynamics H2O", 460, 700};

ControlTable Thermo1::controlTable() { return table; }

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
    // Results are cleared on every activation, even when WindowChoice is out of range and the rest
    // is skipped, which leaves the previous function's texts in place.
    ui_.Result->clear();
    ui_.Result1->clear();
    const Function* f = functionOf(Globals::WindowChoice);
    if (!f)
        return;
    // showUnitTexts indexes functions with shown_ on later unit switches, so it must hold an
    // accepted choice.
    shown_ = Globals::WindowChoice;
    ui_.Definition->setText(QString::fromUtf8(f->definition));
    // Exactly one canvas stays visible: the one whose name matches the function's canvas.
    for (const char* canvas : canvases)
        controls_.canvas(QString::fromLatin1(canvas))->setVisible(qstrcmp(canvas, f->canvas) == 0);
    ui_.TextFunc1->setText(QString::fromUtf8(f->name));
    // Both captions are computed from the procedures at their reference states rather than fixed
    // in the table, so they agree with the computed results.
    ui_.StaticText13->setText(referenceCaption(shown_, Procedures::ReferenceScale::TriplePoint));
    ui_.TextFunc2->setText(QString::fromUtf8(f->name));
    ui_.StaticText14->setText(referenceCaption(shown_, Procedures::ReferenceScale::Room));
    showUnitTexts();
}

// The unit texts of the selected unit for the function shown.
void Thermo1::showUnitTexts()
{
    // Relies on shown_ being in 1 to 5; it starts at 1 and changes only to accepted choices. For
    // entropy with kJ/kg selected, both unit labels read kJ/kg K.
    const bool perKelvin = functions[shown_ - 1].perKelvin;
    QString unit = ui_.kJkg->isChecked() ? QStringLiteral("kJ/kg") : QStringLiteral("J/mol");
    if (perKelvin)
        unit += QStringLiteral(" K");
    ui_.StaticText11->setText(unit);
    ui_.StaticText12->setText(unit);
}

void Thermo1::calculate_Action()
{
    // An incomplete state leaves the window as it is, without even the state words.
    if (!panel_->stateIsComplete())
        return;
    // With an unknown WindowChoice nothing is computed, but the panel's state words are still
    // shown.
    if (functionOf(Globals::WindowChoice)) {
        const Procedures::ThermoFunctionResult r = Procedures::ThermodynamicFunctionAt(
            static_cast<Procedures::ThermoFunction>(Globals::WindowChoice), panel_->statePoint(), unit());
        // Numbers are written only when acceptResult lets the status through; each label is then
        // coloured according to that status.
        if (acceptResult({ui_.Result, ui_.Result1}, r.status)) {
            // Result sits beside the triple-point caption and Result1 beside the 25 °C caption, so
            // each shows the value on its caption's scale.
            showNumber(ui_.Result, r.tripleScale);
            showNumber(ui_.Result1, r.roomScale);
            Kit::colourForRange(ui_.Result, r.status);
            Kit::colourForRange(ui_.Result1, r.status);
        }
    }
    panel_->showStateWords();
}

Procedures::EnergyUnit Thermo1::unit() const
{
    return ui_.kJkg->isChecked() ? Procedures::EnergyUnit::PerKilogram : Procedures::EnergyUnit::PerMole;
}

// Converts the shown results, the window's only record of them.
void Thermo1::convertResults(bool toPerKilogram)
{
    using Procedures::EnergyUnit;
    // The direction picks the unit pair: toPerKilogram converts per-mole values to per-kilogram,
    // otherwise the reverse.
    const EnergyUnit from = toPerKilogram ? EnergyUnit::PerMole : EnergyUnit::PerKilogram;
    const EnergyUnit to = toPerKilogram ? EnergyUnit::PerKilogram : EnergyUnit::PerMole;
    const auto convert = [from, to](double x) { return Procedures::ConvertEnergy(x, from, to); };
    const double r = shownNumber(ui_.Result);
    // A Result reading of zero is taken as no result, so both labels are emptied rather than
    // converted.
    if (r == 0) {
        ui_.Result->clear();
        ui_.Result1->clear();
        return;
    }
    const double r1 = shownNumber(ui_.Result1);
    // Both converted values go to acceptResult, and only if it accepts them are the two labels
    // rewritten.
    if (!acceptResult({ui_.Result, ui_.Result1}, {convert(r), convert(r1)}))
        return;
    showNumber(ui_.Result, convert(r));
    showNumber(ui_.Result1, convert(r1));
}

void Thermo1::Jmol_Action()
{
    // The unit texts change before conversion so that they match the selected unit even when there
    // is no result to convert.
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
