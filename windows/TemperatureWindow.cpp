#include "TemperatureWindow.h"

#include "Globals.h"
#include "MathAnalT.h"
#include "Messages.h"
#include "Openers.h"
#include "PhaseText.h"
#include "Settings.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Kit;

namespace {

const QString ChangeFirstApproach = QStringLiteral("Change first approach");
const QString DensityDesignText = QStringLiteral("corresponding density");
// The hint labels carry the plain unit text.
const QString HintUnit = QStringLiteral(" cm3/mol");

const Control table[] = {
    {.kind = Kind::Label, .name = "MolarVolume", .left = 20, .top = 80, .width = 130, .height = 25, .text = "Molar Volume", .pt = 16},
    {.kind = Kind::TextField, .name = "dataEntry", .left = 155, .top = 80, .width = 120, .height = 25, .text = "", .pt = 16, .label = "MolarVolume"},
    {.kind = Kind::Label, .name = "StaticText1", .left = 285, .top = 80, .width = 80, .height = 25, .text = "cm3/mol", .pt = 16},
    {.kind = Kind::Label, .name = "Pressure", .left = 20, .top = 135, .width = 130, .height = 25, .text = "Pressure", .pt = 16},
    {.kind = Kind::TextField, .name = "dataEntry1", .left = 155, .top = 135, .width = 120, .height = 25, .text = "", .pt = 16, .label = "Pressure"},
    {.kind = Kind::Label, .name = "StaticText3", .left = 285, .top = 135, .width = 80, .height = 25, .text = "MPa", .pt = 16},
    {.kind = Kind::Label, .name = "Temperature", .left = 30, .top = 520, .width = 115, .height = 25, .text = "Temperature", .pt = 16},
    {.kind = Kind::Label, .name = "Result", .left = 155, .top = 520, .width = 120, .height = 25, .text = "", .pt = 16},
    {.kind = Kind::Label, .name = "StaticText4", .left = 285, .top = 520, .width = 80, .height = 25, .text = "Kelvin", .pt = 16},
    {.kind = Kind::GroupBox, .name = "GroupBox1", .left = 365, .top = 520, .width = 80, .height = 65, .text = "unit", .pt = 14, .flags = Italic},
    {.kind = Kind::RadioButton, .name = "Kelvin", .left = 372, .top = 542, .width = 70, .height = 20, .text = " Kelvin", .pt = 12, .flags = Checked, .parent = "GroupBox1"},
    {.kind = Kind::RadioButton, .name = "Celsius", .left = 372, .top = 563, .width = 70, .height = 20, .text = " \u00B0Celsius", .pt = 12, .parent = "GroupBox1"},
    {.kind = Kind::PushButton, .name = "Clear", .left = 400, .top = 85, .width = 50, .height = 25, .text = "clear", .pt = 14, .flags = Italic},
    {.kind = Kind::Label, .name = "DefTemp", .left = 20, .top = 20, .width = 200, .height = 25, .text = "Definition Temperature:", .pt = 16},
    {.kind = Kind::Label, .name = "StaticText5", .left = 30, .top = 45, .width = 253, .height = 17, .text = "numerically extracted from pressure definition", .pt = 12, .flags = MultiLine},
    {.kind = Kind::Label, .name = "Density", .left = 155, .top = 105, .width = 290, .height = 20, .text = "corresponding density", .pt = 12},
    {.kind = Kind::GroupBox, .name = "GroupBox2", .left = 40, .top = 240, .width = 380, .height = 193, .text = "Select a first approach", .pt = 16, .flags = Italic},
    {.kind = Kind::Label, .name = "StaticText6", .left = 60, .top = 265, .width = 340, .height = 40,
     .text = "The complexity of the equation of state can result in a variety of solutions for the temperature", .pt = 12, .flags = MultiLine, .parent = "GroupBox2"},
    {.kind = Kind::RadioButton, .name = "Choice0", .left = 60, .top = 312, .width = 118, .height = 20, .text = " automatic", .pt = 14, .flags = Italic, .parent = "GroupBox2"},
    {.kind = Kind::RadioButton, .name = "Choice1", .left = 60, .top = 335, .width = 85, .height = 20, .text = " manual", .pt = 14, .flags = Italic, .parent = "GroupBox2"},
    {.kind = Kind::Label, .name = "MolarVolume1", .left = 100, .top = 365, .width = 100, .height = 20, .text = "Temperature", .pt = 14, .parent = "GroupBox2"},
    {.kind = Kind::TextField, .name = "dataEntryT", .left = 210, .top = 365, .width = 100, .height = 20, .text = "", .pt = 14, .parent = "GroupBox2", .label = "MolarVolume1"},
    {.kind = Kind::Label, .name = "StaticText7", .left = 320, .top = 365, .width = 75, .height = 20, .text = "Kelvin", .pt = 14, .parent = "GroupBox2"},
    {.kind = Kind::PushButton, .name = "Analysis", .left = 260, .top = 395, .width = 140, .height = 20, .text = "Mathematical Analysis", .pt = 12, .flags = Italic, .parent = "GroupBox2"},
    {.kind = Kind::PushButton, .name = "calculate", .left = 30, .top = 460, .width = 105, .height = 30, .text = "calculate", .pt = 18, .flags = Default},
    {.kind = Kind::Label, .name = "warning", .left = 155, .top = 455, .width = 270, .height = 40, .text = "", .pt = 12, .flags = MultiLine, .colour = "#FF0000"},
    {.kind = Kind::Line, .name = "Line1", .left = 20, .top = 505, .width = 430, .height = 0, .colour = "#000000", .thickness = 1},
    {.kind = Kind::Label, .name = "pressurelimit", .left = 40, .top = 170, .width = 310, .height = 20, .text = "", .pt = 12, .flags = MultiLine, .colour = "#FF2600"},
    {.kind = Kind::Label, .name = "liquidlimit", .left = 40, .top = 190, .width = 310, .height = 20, .text = "", .pt = 12, .flags = MultiLine, .colour = "#FF2600"},
    {.kind = Kind::Label, .name = "vapourlimit", .left = 40, .top = 210, .width = 310, .height = 20, .text = "", .pt = 12, .flags = MultiLine, .colour = "#FF2600"},
    {.kind = Kind::Canvas, .name = "Canvas1", .left = 300, .top = 20, .width = 78, .height = 41, .text = "pressure.JPG"},
};

} // namespace

const WindowDesign TemperatureWindow::design = {"TemperatureWindow", "Temperature H2O", 470, 600};

ControlTable TemperatureWindow::controlTable() { return table; }

TemperatureWindow::TemperatureWindow() : Window(design, table)
{
    const Controls& c = controls_;
    ui_ = {
        .dataEntry = c.field("dataEntry"),
        .dataEntry1 = c.field("dataEntry1"),
        .dataEntryT = c.field("dataEntryT"),
        .Kelvin = c.radio("Kelvin"),
        .Celsius = c.radio("Celsius"),
        .Choice0 = c.radio("Choice0"),
        .Choice1 = c.radio("Choice1"),
        .StaticText1 = c.label("StaticText1"),
        .StaticText4 = c.label("StaticText4"),
        .Density = c.label("Density"),
        .pressurelimit = c.label("pressurelimit"),
        .liquidlimit = c.label("liquidlimit"),
        .vapourlimit = c.label("vapourlimit"),
        .warning = c.label("warning"),
        .Result = c.label("Result"),
    };

    showPressureUnit(c.label("StaticText3"));
    typePressureIn(ui_.dataEntry1);
    // Text fields react to the user's edits; a handler that empties a field
    // runs only its own steps.
    connect(ui_.dataEntry, &QLineEdit::textEdited, this, &TemperatureWindow::dataEntry_TextChange);
    connect(ui_.dataEntry1, &QLineEdit::textEdited, this, &TemperatureWindow::dataEntry1_TextChange);
    connect(ui_.dataEntryT, &QLineEdit::textEdited, this, &TemperatureWindow::dataEntryT_TextChange);
    connect(ui_.Kelvin, &QRadioButton::clicked, this, &TemperatureWindow::Kelvin_Action);
    connect(ui_.Celsius, &QRadioButton::clicked, this, &TemperatureWindow::Celsius_Action);
    connect(ui_.Choice0, &QRadioButton::clicked, this, &TemperatureWindow::Choice0_Action);
    connect(ui_.Choice1, &QRadioButton::clicked, this, &TemperatureWindow::Choice1_Action);
    connect(c.button("Analysis"), &QPushButton::clicked, this, &TemperatureWindow::Analysis_Action);
    connect(c.button("Clear"), &QPushButton::clicked, this, &TemperatureWindow::Clear_Action);
    connect(c.button("calculate"), &QPushButton::clicked, this, &TemperatureWindow::calculate_Action);

    // Created hidden; the opener shows it, centred on the main screen.
    centreOnScreen();
}

void TemperatureWindow::Event_Activate()
{
    ui_.StaticText1->setText(CubicCmPerMol);
}

void TemperatureWindow::deselectFirstApproach()
{
    deselectGroup(ui_.Choice0);
}

void TemperatureWindow::emptySaturationHint()
{
    ui_.pressurelimit->clear();
    ui_.liquidlimit->clear();
    ui_.vapourlimit->clear();
}

void TemperatureWindow::dataEntry_TextChange()
{
    deselectFirstApproach();
    ui_.dataEntryT->clear();
    const double V = readNumber(ui_.dataEntry);
    Globals::MolarVol = V;
    showDensityHint(ui_.Density, V);
    emptyResult();
    ui_.warning->clear();
}

void TemperatureWindow::dataEntry1_TextChange()
{
    deselectFirstApproach();
    emptyResult();
    ui_.warning->clear();
    const double P = readPressure(ui_.dataEntry1);
    Globals::PresMPa = P;
    const Procedures::SaturationHint hint = Procedures::SaturationHintAtPressure(P);
    if (hint.shown) {
        ui_.pressurelimit->setText(QStringLiteral("At pressures below critical point:"));
        showNumber(ui_.liquidlimit, hint.liquid, QStringLiteral("  Vm (liquid) < "), HintUnit);
        showNumber(ui_.vapourlimit, hint.vapour, QStringLiteral("  Vm (vapour) > "), HintUnit);
    } else {
        emptySaturationHint();
    }
}

void TemperatureWindow::dataEntryT_TextChange()
{
    emptyResult();
    ui_.warning->clear();
}

void TemperatureWindow::Kelvin_Action()
{
    ui_.StaticText4->setText(KelvinText);
    showResult();
}

void TemperatureWindow::Celsius_Action()
{
    ui_.StaticText4->setText(CelsiusText);
    showResult();
}

// The unit buttons re-express this window's own result, the temperature its
// last calculation found for the inputs it shows; with none there is nothing
// to show.
void TemperatureWindow::showResult()
{
    if (result_.status != Procedures::Status::Ok && result_.status != Procedures::Status::OutOfRange) {
        ui_.Result->clear();
        return;
    }
    const double T = shownTemperature(result_.T);
    if (ui_.Celsius->isChecked())
        showNumber(ui_.Result, T - Procedures::CelsiusOffset);
    if (ui_.Kelvin->isChecked())
        showNumber(ui_.Result, T);
}

void TemperatureWindow::emptyResult()
{
    result_ = {};
    ui_.Result->clear();
}

void TemperatureWindow::Choice0_Action()
{
    if (!ui_.Choice0->isChecked())
        return;
    ui_.dataEntryT->clear();
    emptyResult();
}

void TemperatureWindow::Choice1_Action()
{
    if (ui_.Choice1->isChecked())
        emptyResult();
}

void TemperatureWindow::Analysis_Action()
{
    Kit::open<MathAnalT>()->setState(molarVolume(), pressure(), celsius());
}

void TemperatureWindow::Clear_Action()
{
    deselectFirstApproach();
    ui_.Celsius->setChecked(false);
    ui_.Kelvin->setChecked(true);
    ui_.StaticText4->setText(KelvinText);   // the unit label follows the selected unit
    ui_.dataEntry->clear();
    ui_.dataEntry1->clear();
    emptyResult();
    ui_.warning->clear();
    ui_.Density->setText(DensityDesignText);
    emptySaturationHint();
}

Procedures::FirstApproach TemperatureWindow::firstApproach() const
{
    if (ui_.Choice0->isChecked())
        return Procedures::FirstApproach::Automatic;
    if (ui_.Choice1->isChecked())
        return Procedures::FirstApproach::Manual;
    return Procedures::FirstApproach::None;
}

void TemperatureWindow::calculate_Action()
{
    const double V = readNumber(ui_.dataEntry);
    const double P = readPressure(ui_.dataEntry1);
    Globals::MolarVol = V;   // handed on to the other windows
    Globals::PresMPa = P;
    // A manual first approach is in the unit the buttons select, on the
    // scale of the settings.
    const double T0 = readKelvin(ui_.dataEntryT, ui_.Celsius, ui_.Kelvin);
    const Procedures::TemperatureResult r = Procedures::TemperatureAt(P, V, firstApproach(), T0);
    if (r.status == Procedures::Status::MissingInput) {
        Kit::showWarning(ui_.warning, Kit::missingNumbers({{"molar volume", !(V > 0)}, {"pressure", !(P > 0)}}));
        return;
    }
    if (r.status == Procedures::Status::NoFirstApproach) {
        Kit::showWarning(ui_.warning, QString::fromUtf8(Procedures::StatusWords(r.status)));
        Globals::TempKelvin = 0;   // none found
        emptyResult();
        return;
    }
    ui_.warning->clear();
    Globals::TempKelvin = r.T;   // 0 when none was found
    if (r.status == Procedures::Status::Ok || r.status == Procedures::Status::OutOfRange) {
        result_ = r;
        showResult();
        Kit::colourForRange(ui_.Result, r.status);
        // A root inside the liquid-vapour region, or where ice is stable,
        // in the warning colour; so is a temperature outside the range.
        Kit::showPhase(ui_.warning, r.phase, r.status == Procedures::Status::OutOfRange ? Kit::extrapolatedWords() : QString());
        if (r.status == Procedures::Status::OutOfRange)
            Kit::showWarning(ui_.warning, ui_.warning->text());
    } else {
        Kit::showWarning(ui_.warning, ChangeFirstApproach);
        emptyResult();
    }
}

double TemperatureWindow::molarVolume() const
{
    return readNumber(ui_.dataEntry);
}

bool TemperatureWindow::celsius() const
{
    return ui_.Celsius->isChecked();
}

double TemperatureWindow::pressure() const
{
    return readPressure(ui_.dataEntry1);
}

void Open::TemperatureWindow()
{
    Kit::open<::TemperatureWindow>();
}
