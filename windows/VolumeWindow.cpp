/*
 * Finds the molar volume and density of water at a given pressure and temperature by solving the
 * pressure equation of state from an automatic or a manual first approach. As the user types, the
 * fields keep Globals::PresMPa and Globals::TempKelvin current, and a calculation writes both
 * again before calling Procedures::MolarVolumeAt. Each edit, unit switch or approach choice
 * empties the shown results, so old numbers do not stay beside changed inputs. The analysis button
 * hands the current temperature, pressure and unit choice to a MathAnal window.
 */
#include "VolumeWindow.h"

#include "Globals.h"
#include "MathAnal.h"
#include "Messages.h"
#include "Openers.h"
#include "PhaseText.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Kit;

namespace {

// Warning shown for any status other than those that calculate_Action handles by name.
const QString ChangeFirstApproach = QStringLiteral("Change first approach");

// Unlike the state-point windows, this one lays out its own fields; each text field names its
// caption label through .label.
const Control table[] = {
    {.kind = Kind::Label, .name = "DefVol", .left = 20, .top = 20, .width = 200, .height = 25, .text = "Definition Molar Volume:", .pt = 16},
    {.kind = Kind::Label, .name = "StaticText10", .left = 20, .top = 50, .width = 278, .height = 17, .text = "numerically extracted from pressure definition", .pt = 12, .flags = MultiLine},
    {.kind = Kind::Label, .name = "PressureText", .left = 20, .top = 90, .width = 130, .height = 25, .text = "Pressure", .pt = 16},
    {.kind = Kind::TextField, .name = "dataEntryP", .left = 155, .top = 90, .width = 120, .height = 25, .text = "", .pt = 16, .label = "PressureText"},
    {.kind = Kind::Label, .name = "StaticText7", .left = 285, .top = 90, .width = 80, .height = 25, .text = "MPa", .pt = 16},
    {.kind = Kind::Label, .name = "Temperature", .left = 20, .top = 130, .width = 130, .height = 25, .text = "Temperature", .pt = 16},
    {.kind = Kind::TextField, .name = "dataEntryT", .left = 155, .top = 130, .width = 120, .height = 25, .text = "", .pt = 16, .label = "Temperature"},
    {.kind = Kind::Label, .name = "StaticText8", .left = 285, .top = 130, .width = 80, .height = 25, .text = "Kelvin", .pt = 16},
    {.kind = Kind::PushButton, .name = "Clear", .left = 390, .top = 90, .width = 50, .height = 25, .text = "clear", .pt = 14, .flags = Italic},
    {.kind = Kind::GroupBox, .name = "GroupBox1", .left = 360, .top = 130, .width = 80, .height = 65, .text = "unit", .pt = 14, .flags = Italic},
    {.kind = Kind::RadioButton, .name = "Kelvin", .left = 367, .top = 150, .width = 70, .height = 20, .text = " Kelvin", .pt = 12, .flags = Checked, .parent = "GroupBox1"},
    {.kind = Kind::RadioButton, .name = "Celsius", .left = 367, .top = 170, .width = 70, .height = 20, .text = " \u00B0Celsius", .pt = 12, .parent = "GroupBox1"},
    {.kind = Kind::GroupBox, .name = "GroupBox2", .left = 40, .top = 200, .width = 380, .height = 190, .text = "Select a first approach", .pt = 16, .flags = Italic},
    {.kind = Kind::Label, .name = "StaticText9", .left = 60, .top = 225, .width = 340, .height = 40,
     .text = "The complexity of the equation of state can result in a variety of solutions for the molar volume", .pt = 12, .flags = MultiLine, .parent = "GroupBox2"},
    {.kind = Kind::RadioButton, .name = "Choice0", .left = 60, .top = 270, .width = 99, .height = 20, .text = " automatic", .pt = 14, .flags = Italic, .parent = "GroupBox2"},
    {.kind = Kind::RadioButton, .name = "Choice1", .left = 60, .top = 295, .width = 92, .height = 20, .text = " manual", .pt = 14, .parent = "GroupBox2"},
    {.kind = Kind::Label, .name = "MolarVolume1", .left = 100, .top = 320, .width = 100, .height = 25, .text = "Molar Volume", .pt = 14, .parent = "GroupBox2"},
    {.kind = Kind::TextField, .name = "dataEntryV", .left = 210, .top = 320, .width = 100, .height = 25, .text = "", .pt = 14, .parent = "GroupBox2", .label = "MolarVolume1"},
    {.kind = Kind::Label, .name = "StaticText3", .left = 320, .top = 320, .width = 75, .height = 25, .text = "cm3/mol", .pt = 14, .parent = "GroupBox2"},
    {.kind = Kind::PushButton, .name = "Analysis", .left = 265, .top = 355, .width = 140, .height = 20, .text = "Mathematical Analysis", .pt = 12, .flags = Italic, .parent = "GroupBox2"},
    {.kind = Kind::PushButton, .name = "calculate", .left = 30, .top = 410, .width = 100, .height = 30, .text = "calculate", .pt = 18, .flags = Default},
    {.kind = Kind::Label, .name = "warning", .left = 160, .top = 405, .width = 270, .height = 40, .text = "", .pt = 12, .flags = MultiLine, .colour = "#FF0000"},
    {.kind = Kind::Line, .name = "Line1", .left = 20, .top = 455, .width = 420, .height = 0, .colour = "#000000", .thickness = 1},
    {.kind = Kind::Label, .name = "Result", .left = 220, .top = 470, .width = 120, .height = 25, .text = "", .pt = 16},
    {.kind = Kind::Label, .name = "StaticText1", .left = 350, .top = 470, .width = 75, .height = 25, .text = "cm3/mol", .pt = 16},
    {.kind = Kind::Label, .name = "MolarVolume", .left = 50, .top = 470, .width = 160, .height = 25, .text = "Molar Volume", .pt = 16},
    {.kind = Kind::Label, .name = "Density", .left = 50, .top = 500, .width = 160, .height = 25, .text = "Density", .pt = 16},
    {.kind = Kind::Label, .name = "DensityResult", .left = 220, .top = 500, .width = 120, .height = 25, .text = "", .pt = 16},
    {.kind = Kind::Label, .name = "StaticText5", .left = 350, .top = 500, .width = 55, .height = 25, .text = "g/cm3", .pt = 16},
    {.kind = Kind::Canvas, .name = "Canvas1", .left = 300, .top = 20, .width = 78, .height = 41, .text = "pressure.JPG"},
};

} // namespace

const WindowDesign VolumeWindow::design = {"VolumeWindow", "Molar Volume H2O", 460, 545};

ControlTable VolumeWindow::controlTable() { return table; }

VolumeWindow::VolumeWindow() : Window(design, table)
{
    const Controls& c = controls_;
    ui_ = {
        .dataEntryP = c.field("dataEntryP"),
        .dataEntryT = c.field("dataEntryT"),
        .dataEntryV = c.field("dataEntryV"),
        .Kelvin = c.radio("Kelvin"),
        .Celsius = c.radio("Celsius"),
        .Choice0 = c.radio("Choice0"),
        .Choice1 = c.radio("Choice1"),
        .StaticText1 = c.label("StaticText1"),
        .StaticText3 = c.label("StaticText3"),
        .StaticText5 = c.label("StaticText5"),
        .StaticText8 = c.label("StaticText8"),
        .warning = c.label("warning"),
        .Result = c.label("Result"),
        .DensityResult = c.label("DensityResult"),
    };

    // Text fields react to the user's edits; a handler that empties a field
    // runs only its own steps.
    connect(ui_.dataEntryP, &QLineEdit::textEdited, this, &VolumeWindow::dataEntryP_TextChange);
    connect(ui_.dataEntryT, &QLineEdit::textEdited, this, &VolumeWindow::dataEntryT_TextChange);
    connect(ui_.dataEntryV, &QLineEdit::textEdited, this, &VolumeWindow::dataEntryV_TextChange);
    connect(ui_.Kelvin, &QRadioButton::clicked, this, &VolumeWindow::Kelvin_Action);
    connect(ui_.Celsius, &QRadioButton::clicked, this, &VolumeWindow::Celsius_Action);
    connect(ui_.Choice0, &QRadioButton::clicked, this, &VolumeWindow::Choice0_Action);
    connect(ui_.Choice1, &QRadioButton::clicked, this, &VolumeWindow::Choice1_Action);
    connect(c.button("Analysis"), &QPushButton::clicked, this, &VolumeWindow::Analysis_Action);
    connect(c.button("Clear"), &QPushButton::clicked, this, &VolumeWindow::Clear_Action);
    connect(c.button("calculate"), &QPushButton::clicked, this, &VolumeWindow::calculate_Action);
    // The pressure unit label and the pressure field are set up by the same helpers as elsewhere,
    // so both follow the settings' pressure unit.
    showPressureUnit(c.label("StaticText7"));
    typePressureIn(ui_.dataEntryP);
}

void VolumeWindow::Event_Activate()
{
    // Unit labels are rewritten at each activation rather than once at construction.
    ui_.StaticText1->setText(CubicCmPerMol);
    ui_.StaticText3->setText(CubicCmPerMol);
    showDensityUnit(ui_.StaticText5);
}

void VolumeWindow::emptyResults()
{
    ui_.Result->clear();
    ui_.DensityResult->clear();
}

void VolumeWindow::dataEntryP_TextChange()
{
    emptyResults();
    ui_.warning->clear();
    // Each pressure edit updates the shared pressure at once, so other windows see it without a
    // calculation.
    Globals::PresMPa = readPressure(ui_.dataEntryP);
}

void VolumeWindow::dataEntryT_TextChange()
{
    emptyResults();
    ui_.warning->clear();
    // readKelvin is given both unit radios so that the field is read in the selected unit before
    // it is stored.
    Globals::TempKelvin = readKelvin(ui_.dataEntryT, ui_.Celsius, ui_.Kelvin);
}

void VolumeWindow::dataEntryV_TextChange()
{
    // A manual volume matters only to the next calculation, so nothing shared is stored here.
    emptyResults();
    ui_.warning->clear();
}

void VolumeWindow::Kelvin_Action()
{
    // Only the label changes. The number in the temperature field stays and is read in the new
    // unit next time, which is why the results are emptied.
    ui_.StaticText8->setText(KelvinText);
    emptyResults();
    ui_.warning->clear();
}

void VolumeWindow::Celsius_Action()
{
    ui_.StaticText8->setText(CelsiusText);
    emptyResults();
    ui_.warning->clear();
}

void VolumeWindow::Choice0_Action()
{
    ui_.dataEntryV->clear();
    // Results are emptied because the approach decides which of several possible volumes the
    // calculation finds.
    emptyResults();
}

void VolumeWindow::Choice1_Action()
{
    emptyResults();
}

void VolumeWindow::Analysis_Action()
{
    // MathAnal receives the values read from the fields at this moment, not those of the last
    // calculation.
    Kit::open<MathAnal>()->setState(temperature(), pressure(), celsius());
}

void VolumeWindow::Clear_Action()
{
    ui_.dataEntryT->clear();
    ui_.dataEntryP->clear();
    ui_.dataEntryV->clear();
    emptyResults();
    // After deselectGroup, firstApproach returns None until the user checks an approach again.
    deselectGroup(ui_.Choice0);
    ui_.warning->clear();
}

Procedures::FirstApproach VolumeWindow::firstApproach() const
{
    if (ui_.Choice0->isChecked())
        return Procedures::FirstApproach::Automatic;
    if (ui_.Choice1->isChecked())
        return Procedures::FirstApproach::Manual;
    // None when neither approach button is checked.
    return Procedures::FirstApproach::None;
}

void VolumeWindow::calculate_Action()
{
    const double T = readKelvin(ui_.dataEntryT, ui_.Celsius, ui_.Kelvin);
    const double P = readPressure(ui_.dataEntryP);
    // Written before the solver runs, even if it then fails, so other windows get the entered
    // values.
    Globals::TempKelvin = T;   // handed on to the other windows
    Globals::PresMPa = P;
    // The manual volume field is read and passed whichever approach is checked.
    const Procedures::VolumeResult r = Procedures::MolarVolumeAt(T, P, firstApproach(), readNumber(ui_.dataEntryV));
    if (r.status == Procedures::Status::MissingInput) {
        // Names each input that is not a positive number: with T = 300 and P = 0, only pressure is
        // named. A NaN also fails the test, because every comparison with NaN is false.
        Kit::showWarning(ui_.warning, Kit::missingNumbers({{"temperature", !(T > 0)}, {"pressure", !(P > 0)}}));
        return;
    }
    if (r.status == Procedures::Status::NoFirstApproach) {
        Kit::showWarning(ui_.warning, QString::fromUtf8(Procedures::StatusWords(r.status)));
        emptyResults();
        return;
    }
    ui_.warning->clear();
    // Ok and OutOfRange both show the volume and its density. OutOfRange adds the extrapolated
    // words to the phase text and then shows the whole text as a warning.
    if (r.status == Procedures::Status::Ok || r.status == Procedures::Status::OutOfRange) {
        showNumber(ui_.Result, r.V);
        showDensity(ui_.DensityResult, r.V);
        Kit::colourForRange(ui_.Result, r.status);
        Kit::colourForRange(ui_.DensityResult, r.status);
        Kit::showPhase(ui_.warning, r.phase, r.status == Procedures::Status::OutOfRange ? Kit::extrapolatedWords() : QString());
        if (r.status == Procedures::Status::OutOfRange)
            Kit::showWarning(ui_.warning, ui_.warning->text());
    } else {
        // Every other status ends here with the advice to change the first approach and no
        // results.
        Kit::showWarning(ui_.warning, ChangeFirstApproach);
        emptyResults();
    }
}

double VolumeWindow::temperature() const
{
    // Read again from the field in the selected unit, not taken from Globals::TempKelvin.
    return readKelvin(ui_.dataEntryT, ui_.Celsius, ui_.Kelvin);
}

bool VolumeWindow::celsius() const
{
    return ui_.Celsius->isChecked();
}

double VolumeWindow::pressure() const
{
    return readPressure(ui_.dataEntryP);
}

void Open::VolumeWindow()
{
    Kit::open<::VolumeWindow>();
}
