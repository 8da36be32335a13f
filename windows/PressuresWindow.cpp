/*
 * Computes the pressure for a given temperature and molar volume and shows it with its phase. The
 * controls are laid out from a table, and the constructor finds them again by name and wires them
 * to the handlers. Each edit stores its input in Globals, refreshes the hint under the entry and
 * clears any shown result. The calculate button re-reads both entries, asks
 * Procedures::PressureAt, and shows either the pressure or "no result" with warnings. Two other
 * buttons open the isochore window for the typed molar volume and reset the form.
 */
#include "PressuresWindow.h"

#include "Globals.h"
#include "Isochore.h"
#include "Messages.h"
#include "Openers.h"
#include "PhaseText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Kit;

namespace {

// The constructor and showPressureUnit look controls up by these names, so renaming a row means
// renaming its lookup too; the two radio buttons are placed inside GroupBox1, with Kelvin checked
// at start.
const Control table[] = {
    {.kind = Kind::Label, .name = "PressureText", .left = 40, .top = 300, .width = 80, .height = 25, .text = "Pressure", .pt = 16},
    {.kind = Kind::Label, .name = "Result", .left = 120, .top = 300, .width = 100, .height = 25, .text = "", .pt = 16},
    {.kind = Kind::Label, .name = "StaticText1", .left = 230, .top = 300, .width = 45, .height = 25, .text = "MPa", .pt = 16},
    {.kind = Kind::Label, .name = "MolarVolume", .left = 20, .top = 73, .width = 130, .height = 25, .text = "Molar Volume", .pt = 16},
    {.kind = Kind::Label, .name = "Temperature", .left = 20, .top = 135, .width = 130, .height = 25, .text = "Temperature", .pt = 16},
    {.kind = Kind::TextField, .name = "dataEntry", .left = 155, .top = 73, .width = 120, .height = 25, .text = "", .pt = 16, .label = "MolarVolume"},
    {.kind = Kind::TextField, .name = "dataEntry1", .left = 155, .top = 135, .width = 120, .height = 25, .text = "", .pt = 16, .label = "Temperature"},
    {.kind = Kind::PushButton, .name = "calculate", .left = 30, .top = 239, .width = 105, .height = 30, .text = "calculate", .pt = 18, .flags = Default},
    {.kind = Kind::Label, .name = "StaticText2", .left = 285, .top = 73, .width = 75, .height = 25, .text = "cm3/mol", .pt = 16},
    {.kind = Kind::Label, .name = "StaticText4", .left = 285, .top = 135, .width = 70, .height = 25, .text = "Kelvin", .pt = 16},
    {.kind = Kind::GroupBox, .name = "GroupBox1", .left = 365, .top = 135, .width = 85, .height = 65, .text = "unit", .pt = 14, .flags = Italic},
    {.kind = Kind::RadioButton, .name = "Kelvin", .left = 373, .top = 155, .width = 75, .height = 20, .text = " Kelvin", .pt = 12, .flags = Checked, .parent = "GroupBox1"},
    {.kind = Kind::RadioButton, .name = "Celsius", .left = 373, .top = 175, .width = 75, .height = 20, .text = " \u00B0Celsius", .pt = 12, .parent = "GroupBox1"},
    {.kind = Kind::PushButton, .name = "PushButton1", .left = 305, .top = 300, .width = 140, .height = 25, .text = "Isochore calculation", .pt = 12},
    {.kind = Kind::PushButton, .name = "Clear", .left = 399, .top = 20, .width = 50, .height = 25, .text = "clear", .pt = 14, .flags = Italic},
    {.kind = Kind::Label, .name = "DefPres", .left = 20, .top = 20, .width = 158, .height = 25, .text = "Definition Pressure:", .pt = 16},
    {.kind = Kind::Label, .name = "warning", .left = 160, .top = 239, .width = 270, .height = 30, .text = "", .pt = 14, .flags = MultiLine, .colour = "#FF0000"},
    {.kind = Kind::Line, .name = "Line1", .left = 20, .top = 284, .width = 430, .height = 0, .colour = "#000000", .thickness = 1},
    {.kind = Kind::Label, .name = "Density", .left = 155, .top = 102, .width = 300, .height = 20, .text = "corresponding density", .pt = 12},
    {.kind = Kind::Label, .name = "temperaturelimit", .left = 40, .top = 170, .width = 310, .height = 20, .text = "", .pt = 12, .flags = MultiLine, .colour = "#FF2600"},
    {.kind = Kind::Label, .name = "liquidlimit", .left = 40, .top = 190, .width = 310, .height = 20, .text = "", .pt = 12, .flags = MultiLine, .colour = "#FF2600"},
    {.kind = Kind::Label, .name = "vapourlimit", .left = 40, .top = 210, .width = 310, .height = 20, .text = "", .pt = 12, .flags = MultiLine, .colour = "#FF2600"},
    {.kind = Kind::Canvas, .name = "Canvas2", .left = 175, .top = 20, .width = 78, .height = 41, .text = "pressure.JPG"},
};

// Shown in red in the Result label whenever PressureAt yields no pressure that can be displayed.
const QString NoResult = QStringLiteral("no result");

} // namespace

// Every control in the table lies within 470 by 350; the right edges reach 455 and the bottom
// edges reach 325.
const WindowDesign PressuresWindow::design = {"PressuresWindow", "Pressure H2O", 470, 350};

// Returns the same table the constructor hands to Window.
ControlTable PressuresWindow::controlTable() { return table; }

PressuresWindow::PressuresWindow() : Window(design, table)
{
    ui_ = {
        .dataEntry = controls_.field("dataEntry"),
        .dataEntry1 = controls_.field("dataEntry1"),
        .Kelvin = controls_.radio("Kelvin"),
        .Celsius = controls_.radio("Celsius"),
        .Result = controls_.label("Result"),
        .warning = controls_.label("warning"),
        .Density = controls_.label("Density"),
        .StaticText2 = controls_.label("StaticText2"),
        .StaticText4 = controls_.label("StaticText4"),
        .temperaturelimit = controls_.label("temperaturelimit"),
        .liquidlimit = controls_.label("liquidlimit"),
        .vapourlimit = controls_.label("vapourlimit"),
    };
    // Replaces the table's fixed "MPa" text with the label showPressureUnit supplies.
    showPressureUnit(controls_.label("StaticText1"));
    // QLineEdit::clear() in Clear_Action changes the text, so it runs these two handlers as well.
    connect(ui_.dataEntry, &QLineEdit::textChanged, this, &PressuresWindow::dataEntry_TextChange);
    connect(ui_.dataEntry1, &QLineEdit::textChanged, this, &PressuresWindow::dataEntry1_TextChange);
    // QRadioButton::clicked fires only on user clicks and never on setChecked.
    connect(ui_.Kelvin, &QRadioButton::clicked, this, &PressuresWindow::Kelvin_Action);
    connect(ui_.Celsius, &QRadioButton::clicked, this, &PressuresWindow::Celsius_Action);
    connect(controls_.button("calculate"), &QPushButton::clicked, this, &PressuresWindow::calculate_Action);
    connect(controls_.button("PushButton1"), &QPushButton::clicked, this, &PressuresWindow::PushButton1_Action);
    connect(controls_.button("Clear"), &QPushButton::clicked, this, &PressuresWindow::Clear_Action);
}

void PressuresWindow::Event_Activate()
{
    // Rewritten on every activation, so the label follows CubicCmPerMol's current text.
    ui_.StaticText2->setText(CubicCmPerMol);
}

// Runs after every input change, so a shown pressure never stands beside inputs it was not
// computed from.
void PressuresWindow::emptyResult()
{
    ui_.Result->clear();
    ui_.warning->clear();
}

void PressuresWindow::dataEntry_TextChange()
{
    const double V = readNumber(ui_.dataEntry);
    // Stored immediately, so other windows see the typed molar volume even before calculate is
    // pressed.
    Globals::MolarVol = V;
    showDensityHint(ui_.Density, V);
    emptyResult();
}

void PressuresWindow::dataEntry1_TextChange()
{
    const double T = readKelvin(ui_.dataEntry1, ui_.Celsius, ui_.Kelvin);
    Globals::TempKelvin = T;
    // The three limit labels are filled together or cleared together, so limits for an earlier
    // temperature never remain on screen.
    const Procedures::SaturationHint hint = Procedures::SaturationHintAtTemperature(T);
    if (hint.shown) {
        ui_.temperaturelimit->setText(QStringLiteral("At temperatures below critical point:"));
        showNumber(ui_.liquidlimit, hint.liquid, QStringLiteral("  Vm (liquid) < "), QStringLiteral(" ") + CubicCmPerMol);
        showNumber(ui_.vapourlimit, hint.vapour, QStringLiteral("  Vm (vapour) > "), QStringLiteral(" ") + CubicCmPerMol);
    } else {
        ui_.temperaturelimit->clear();
        ui_.liquidlimit->clear();
        ui_.vapourlimit->clear();
    }
    emptyResult();
}

void PressuresWindow::Kelvin_Action()
{
    // Only the unit label changes; the entry text is not converted. Globals::TempKelvin and the
    // limit hint keep the value read in the former unit until the entry is edited or calculate
    // runs.
    ui_.StaticText4->setText(KelvinText);
    emptyResult();
}

void PressuresWindow::Celsius_Action()
{
    ui_.StaticText4->setText(CelsiusText);
    emptyResult();
}

void PressuresWindow::calculate_Action()
{
    // Both entries are re-read here instead of trusting Globals, because a unit switch leaves
    // TempKelvin stale.
    const double T = readKelvin(ui_.dataEntry1, ui_.Celsius, ui_.Kelvin);
    const double V = readNumber(ui_.dataEntry);
    Globals::TempKelvin = T;   // handed on to the other windows
    Globals::MolarVol = V;
    const Procedures::PressureResult r = Procedures::PressureAt(T, V);
    // Each input that is not positive is named in the warning; for example, with T = 300 and V = 0
    // only "molar volume" is listed. A NaN also fails the > 0 test.
    if (r.status == Procedures::Status::MissingInput) {
        Kit::showWarning(ui_.warning, Kit::missingNumbers({{"temperature", !(T > 0)}, {"molar volume", !(V > 0)}}));
        return;
    }
    ui_.warning->clear();
    const bool outside = r.status == Procedures::Status::OutOfRange;
    // A pressure is shown when the result is Ok, or when it is out of range but a phase was still
    // found (an extrapolation). Any other status gives "no result", with the status words added
    // only when out of range.
    if (r.status == Procedures::Status::Ok || (outside && r.phase.phase != Procedures::Phase::None)) {
        // Set only when a pressure is shown; on "no result" PresMPa keeps its previous value.
        Globals::PresMPa = r.P;
        // Black for a result inside the range, the warning colour for an extrapolated one.
        setTextStyle(ui_.Result, outside ? Kit::WarningColour : "#000000", 16);
        showPressure(ui_.Result, r.P);
        // Inside the liquid-vapour region the pressure is that of coexistence.
        Kit::showPhase(ui_.warning, r.phase,
                       r.phase.phase == Procedures::Phase::LiquidVapour ? QStringLiteral("the coexistence pressure") : QString());
        if (outside)
            Kit::showWarning(ui_.warning, Kit::extrapolatedWords());
    } else {
        setTextStyle(ui_.Result, "#FF0000", 14);
        ui_.Result->setText(NoResult);
        if (outside)
            Kit::showWarning(ui_.warning, QString::fromUtf8(Procedures::StatusWords(r.status)));
    }
}

double PressuresWindow::molarVolume() const
{
    // Reads the entry afresh, so an edit the text handler has not yet stored still counts.
    return readNumber(ui_.dataEntry);
}

void PressuresWindow::PushButton1_Action()
{
    // Hands the molar volume typed here to the window that Kit::open returns.
    Kit::open<Isochore>()->setMolarVolume(molarVolume());
}

void PressuresWindow::Clear_Action()
{
    // Clearing the two entries runs their text handlers, which rewrite the density hint, Globals
    // and the limit labels before the explicit clears below.
    ui_.dataEntry->clear();
    ui_.dataEntry1->clear();
    ui_.Result->clear();
    ui_.Celsius->setChecked(false);
    ui_.Kelvin->setChecked(true);
    // Selecting Kelvin from here runs its click handler too, so that the unit
    // label never names the unit that is no longer selected.
    Kelvin_Action();
    ui_.warning->clear();
    ui_.temperaturelimit->clear();
    ui_.liquidlimit->clear();
    ui_.vapourlimit->clear();
}

void Open::PressuresWindow()
{
    // The leading :: names the window class, because inside Open::PressuresWindow an unqualified
    // PressuresWindow would find this function first.
    Kit::open<::PressuresWindow>();
}
