#include "BubbleDewPoint.h"

#include "Openers.h"
#include "Settings.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

using namespace Kit;

namespace {

constexpr const char* White = "#FFFFFF";
constexpr const char* Red = "#FF0000";

const Control table[] = {
    {.kind = Kind::Rectangle, .name = "Rectangle1", .left = 174, .top = 376, .width = 130, .height = 140, .colour = White, .thickness = 1, .fill = White},
    {.kind = Kind::Label, .name = "PhaseX1", .left = 180, .top = 380, .width = 103, .height = 20, .text = "liquid phase", .pt = 14, .parent = "Rectangle1"},
    {.kind = Kind::Label, .name = "MolarV1", .left = 180, .top = 410, .width = 120, .height = 25, .pt = 16},
    {.kind = Kind::Label, .name = "Dens1", .left = 179, .top = 445, .width = 120, .height = 25, .pt = 16},
    {.kind = Kind::Label, .name = "Fuga1", .left = 179, .top = 480, .width = 120, .height = 25, .pt = 16},
    {.kind = Kind::Rectangle, .name = "Rectangle2", .left = 309, .top = 376, .width = 130, .height = 140, .colour = White, .thickness = 1, .fill = White},
    {.kind = Kind::Label, .name = "MolarV2", .left = 315, .top = 410, .width = 120, .height = 25, .pt = 16},
    {.kind = Kind::Label, .name = "Dens2", .left = 315, .top = 445, .width = 120, .height = 25, .pt = 16},
    {.kind = Kind::Label, .name = "Fuga2", .left = 315, .top = 480, .width = 120, .height = 25, .pt = 16},
    {.kind = Kind::GroupBox, .name = "GroupBox6", .left = 20, .top = 85, .width = 290, .height = 95, .text = "Select", .pt = 16, .flags = Italic},
    {.kind = Kind::RadioButton, .name = "RadioButtonTh", .left = 35, .top = 115, .width = 260, .height = 25, .text = " Homogenization Temperature", .pt = 16, .parent = "GroupBox6"},
    {.kind = Kind::RadioButton, .name = "RadioButtonPh", .left = 35, .top = 145, .width = 260, .height = 25, .text = " Homogenization Pressure", .pt = 16, .parent = "GroupBox6"},
    {.kind = Kind::TextField, .name = "dataEntry", .left = 180, .top = 200, .width = 100, .height = 25, .pt = 16, .label = "parameter1"},
    {.kind = Kind::Label, .name = "unit1", .left = 290, .top = 200, .width = 70, .height = 25, .text = "unit", .pt = 16},
    {.kind = Kind::PushButton, .name = "Clear", .left = 560, .top = 20, .width = 50, .height = 25, .text = "clear", .pt = 14, .flags = Italic},
    {.kind = Kind::PushButton, .name = "calculate", .left = 30, .top = 260, .width = 100, .height = 30, .text = "calculate", .pt = 18, .flags = Default},
    {.kind = Kind::Label, .name = "MolarVolume", .left = 40, .top = 410, .width = 120, .height = 25, .text = "Molar Volume", .pt = 16},
    {.kind = Kind::Label, .name = "PhaseY1", .left = 315, .top = 380, .width = 100, .height = 20, .text = "vapour phase", .pt = 14},
    {.kind = Kind::Label, .name = "Parameter2", .left = 20, .top = 310, .width = 240, .height = 25, .text = "parameter", .pt = 16},
    {.kind = Kind::Label, .name = "Answer", .left = 270, .top = 310, .width = 120, .height = 25, .pt = 16},
    {.kind = Kind::Label, .name = "Unit2", .left = 400, .top = 310, .width = 70, .height = 25, .text = "unit", .pt = 16},
    {.kind = Kind::Label, .name = "Fugacity", .left = 40, .top = 480, .width = 125, .height = 25, .text = "Fugacity", .pt = 16},
    {.kind = Kind::Label, .name = "ResultText", .left = 40, .top = 525, .width = 540, .height = 30, .pt = 12, .flags = MultiLine, .colour = Red},
    {.kind = Kind::GroupBox, .name = "GroupBox1", .left = 525, .top = 190, .width = 80, .height = 65, .text = "unit", .pt = 14},
    {.kind = Kind::RadioButton, .name = "Kelvin", .left = 533, .top = 210, .width = 70, .height = 20, .text = " Kelvin", .pt = 12, .flags = Checked, .parent = "GroupBox1"},
    {.kind = Kind::RadioButton, .name = "Celsius", .left = 533, .top = 230, .width = 70, .height = 20, .text = " \u00B0Celsius", .pt = 12, .parent = "GroupBox1"},
    {.kind = Kind::GroupBox, .name = "GroupBox4", .left = 325, .top = 95, .width = 270, .height = 85, .text = "Mode", .pt = 16, .flags = Italic},
    {.kind = Kind::RadioButton, .name = "Vapour", .left = 335, .top = 120, .width = 110, .height = 25, .text = " Vapour", .pt = 16, .parent = "GroupBox4"},
    {.kind = Kind::RadioButton, .name = "Liquid", .left = 335, .top = 145, .width = 110, .height = 25, .text = " Liquid", .pt = 16, .parent = "GroupBox4"},
    {.kind = Kind::Canvas, .name = "CanvasLiquid", .left = 450, .top = 120, .width = 118, .height = 43, .text = "Liquid2.jpg", .flags = Hidden, .parent = "GroupBox4"},
    {.kind = Kind::Label, .name = "Density", .left = 40, .top = 445, .width = 120, .height = 25, .text = "Density", .pt = 16},
    {.kind = Kind::Label, .name = "StaticText5", .left = 450, .top = 410, .width = 75, .height = 25, .text = "cm3/mol", .pt = 16},
    {.kind = Kind::Label, .name = "StaticText7", .left = 450, .top = 445, .width = 55, .height = 25, .text = "g/cm3", .pt = 16},
    {.kind = Kind::Label, .name = "StaticText9", .left = 450, .top = 480, .width = 40, .height = 25, .text = "MPa", .pt = 16},
    {.kind = Kind::Label, .name = "Text1", .left = 20, .top = 18, .width = 250, .height = 25, .text = "Limits of liquid-vapour curve", .pt = 16, .flags = MultiLine},
    {.kind = Kind::Label, .name = "Text12", .left = 259, .top = 20, .width = 280, .height = 60,
     .text = "critical temperature 647.127 K (373.977 \u00B0C)\ncritical pressure 22.054 MPa (220.54 bar)\ntriple point: 273.16 K (0.01 \u00B0C), 0.000612 MPa",
     .pt = 12, .flags = MultiLine},
    {.kind = Kind::Label, .name = "parameter1", .left = 20, .top = 200, .width = 150, .height = 25, .text = "parameter", .pt = 16},
    {.kind = Kind::Line, .name = "Line1", .left = 20, .top = 300, .width = 580, .height = 0, .colour = "#000000", .thickness = 1},
    {.kind = Kind::Label, .name = "Homogen22", .left = 20, .top = 340, .width = 240, .height = 25, .text = "Surface Tension", .pt = 16},
    {.kind = Kind::Label, .name = "Tensions", .left = 270, .top = 340, .width = 120, .height = 25, .pt = 16},
    {.kind = Kind::Label, .name = "Dimension21", .left = 400, .top = 340, .width = 70, .height = 25, .text = "N/m", .pt = 16},
    {.kind = Kind::Label, .name = "warning", .left = 160, .top = 260, .width = 435, .height = 30, .pt = 12, .flags = MultiLine, .colour = Red},
    {.kind = Kind::Line, .name = "Line2", .left = 40, .top = 405, .width = 480, .height = 0, .colour = "#000000", .thickness = 1},
    {.kind = Kind::Line, .name = "Line3", .left = 40, .top = 510, .width = 480, .height = 0, .colour = "#000000", .thickness = 1},
    {.kind = Kind::Canvas, .name = "CanvasVapour", .left = 451, .top = 120, .width = 118, .height = 43, .text = "Vapour2.jpg", .flags = Hidden, .parent = "GroupBox4"},
};

const QString ValidationMessage = QStringLiteral("warning: put a number for homogenization conditions and select mode");
const QString NoSolution = QStringLiteral("no solution");
const QString Homogenization = QStringLiteral(
    "phase within red rectangle illustrate homogenization conditions, "
    "whereas the other phase is coexistent and disappears at the moment of homogenization");
const QString DirectSolution = QStringLiteral("Direct solution of the phase equilibrium, ");

// Sets the border colour of a rectangle; the colour is also kept as the
// rectangle's "frameColour" property so that it can be read back.
void setFrameColour(QFrame* rectangle, const char* colour)
{
    rectangle->setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid %2; background: %3; }")
                                 .arg(rectangle->objectName(), QString::fromLatin1(colour), QString::fromLatin1(White)));
    rectangle->setProperty("frameColour", QString::fromLatin1(colour));
}

// The density of a coexisting volume; nothing without a volume.
void showPhaseDensity(QLabel* label, double volume)
{
    if (volume > 0)
        showDensity(label, volume);
    else
        label->clear();
}

} // namespace

const WindowDesign BubbleDewPoint::design = {"BubbleDewPoint", "Bubble-Dew point", 635, 565};

ControlTable BubbleDewPoint::controlTable() { return table; }

void Open::BubbleDewPoint() { Kit::open<::BubbleDewPoint>(); }

BubbleDewPoint::BubbleDewPoint() : Window(design, table)
{
    const Controls& c = controls_;
    ui_ = {
        .Rectangle1 = qobject_cast<QFrame*>(c.widget("Rectangle1")),
        .Rectangle2 = qobject_cast<QFrame*>(c.widget("Rectangle2")),
        .MolarV1 = c.label("MolarV1"),
        .Dens1 = c.label("Dens1"),
        .Fuga1 = c.label("Fuga1"),
        .MolarV2 = c.label("MolarV2"),
        .Dens2 = c.label("Dens2"),
        .Fuga2 = c.label("Fuga2"),
        .RadioButtonTh = c.radio("RadioButtonTh"),
        .RadioButtonPh = c.radio("RadioButtonPh"),
        .dataEntry = c.field("dataEntry"),
        .unit1 = c.label("unit1"),
        .Clear = c.button("Clear"),
        .calculate = c.button("calculate"),
        .Parameter2 = c.label("Parameter2"),
        .Answer = c.label("Answer"),
        .Unit2 = c.label("Unit2"),
        .ResultText = c.label("ResultText"),
        .Kelvin = c.radio("Kelvin"),
        .Celsius = c.radio("Celsius"),
        .Vapour = c.radio("Vapour"),
        .Liquid = c.radio("Liquid"),
        .CanvasLiquid = c.canvas("CanvasLiquid"),
        .CanvasVapour = c.canvas("CanvasVapour"),
        .StaticText5 = c.label("StaticText5"),
        .StaticText7 = c.label("StaticText7"),
        .parameter1 = c.label("parameter1"),
        .Tensions = c.label("Tensions"),
        .warning = c.label("warning"),
    };
    whiteFrames();
    allowHeightResize(MinimumHeight, MaximumHeight);
    resize(minimumWidth(), minimumHeight() - MinimumHeight + design.height);   // opens at its designed height

    connect(ui_.RadioButtonTh, &QRadioButton::clicked, this, &BubbleDewPoint::RadioButtonTh_Action);
    connect(ui_.RadioButtonPh, &QRadioButton::clicked, this, &BubbleDewPoint::RadioButtonPh_Action);
    connect(ui_.dataEntry, &QLineEdit::textChanged, this, &BubbleDewPoint::dataEntry_TextChange);
    connect(ui_.Clear, &QPushButton::clicked, this, &BubbleDewPoint::Clear_Action);
    connect(ui_.calculate, &QPushButton::clicked, this, &BubbleDewPoint::calculate_Action);
    connect(ui_.Kelvin, &QRadioButton::clicked, this, &BubbleDewPoint::Kelvin_Action);
    connect(ui_.Celsius, &QRadioButton::clicked, this, &BubbleDewPoint::Celsius_Action);
    connect(ui_.Vapour, &QRadioButton::clicked, this, &BubbleDewPoint::Vapour_Action);
    connect(ui_.Liquid, &QRadioButton::clicked, this, &BubbleDewPoint::Liquid_Action);
}

void BubbleDewPoint::Event_Activate()
{
    ui_.StaticText5->setText(CubicCmPerMol);
    showDensityUnit(ui_.StaticText7);
    showPressureUnit(controls_.label("StaticText9"));
}

// ---------------------------------------------------------------- helpers

void BubbleDewPoint::emptyPhaseColumns()
{
    for (QLabel* label : {ui_.MolarV1, ui_.MolarV2, ui_.Dens1, ui_.Dens2, ui_.Fuga1, ui_.Fuga2})
        label->clear();
}

void BubbleDewPoint::whiteFrames()
{
    setFrameColour(ui_.Rectangle1, White);
    setFrameColour(ui_.Rectangle2, White);
}

// ---------------------------------------------------------------- handlers

void BubbleDewPoint::RadioButtonTh_Action()
{
    if (!ui_.RadioButtonTh->isChecked())
        return;
    ui_.dataEntry->clear();
    ui_.parameter1->setText(QStringLiteral("Temperature"));
    if (ui_.Kelvin->isChecked())
        ui_.unit1->setText(KelvinText);
    if (ui_.Celsius->isChecked())
        ui_.unit1->setText(CelsiusText);
    ui_.Parameter2->setText(QStringLiteral("Homogenization Pressure"));
    showPressureUnit(ui_.Unit2);
    typePressureIn(ui_.dataEntry, false);
}

void BubbleDewPoint::RadioButtonPh_Action()
{
    if (!ui_.RadioButtonPh->isChecked())
        return;
    ui_.dataEntry->clear();
    ui_.parameter1->setText(QStringLiteral("Pressure"));
    showPressureUnit(ui_.unit1);
    typePressureIn(ui_.dataEntry);
    ui_.Parameter2->setText(QStringLiteral("Homogenization Temperature"));
    if (ui_.Kelvin->isChecked())
        ui_.Unit2->setText(KelvinText);
    if (ui_.Celsius->isChecked())
        ui_.Unit2->setText(CelsiusText);
}

void BubbleDewPoint::dataEntry_TextChange()
{
    dropSearch();
    for (QLabel* label : {ui_.Answer, ui_.Tensions, ui_.ResultText, ui_.warning})
        label->clear();
    emptyPhaseColumns();
    whiteFrames();
}

void BubbleDewPoint::Clear_Action()
{
    dropSearch();
    for (QLabel* label : {ui_.Answer, ui_.Tensions, ui_.ResultText, ui_.warning})
        label->clear();
    ui_.dataEntry->clear();
    deselectGroup(ui_.Liquid);
    ui_.CanvasLiquid->hide();
    ui_.CanvasVapour->hide();
    emptyPhaseColumns();
}

void BubbleDewPoint::Kelvin_Action() { unitChanged(false); }

void BubbleDewPoint::Celsius_Action() { unitChanged(true); }

void BubbleDewPoint::unitChanged(bool celsius)
{
    const QString& unit = celsius ? CelsiusText : KelvinText;
    if (ui_.RadioButtonTh->isChecked()) {
        const bool changed = ui_.unit1->text() != unit;
        ui_.unit1->setText(unit);
        for (QLabel* label : {ui_.Answer, ui_.Tensions, ui_.ResultText, ui_.warning})
            label->clear();
        // The temperature typed is converted to the new unit, not lost.
        if (changed)
            Kit::convertTemperatureEntry(ui_.dataEntry, celsius);
        emptyPhaseColumns();
    }
    if (ui_.RadioButtonPh->isChecked()) {
        ui_.Unit2->setText(unit);
        // A homogenization temperature on show is converted to the new unit;
        // a click on the unit already selected converts nothing.
        if (celsius != celsiusShown_) {
            const double y = shownNumber(ui_.Answer);
            if (y > 0)
                showNumber(ui_.Answer, celsius ? Procedures::KelvinToCelsius(y) : Procedures::CelsiusToKelvin(y));
            else
                ui_.Answer->clear();
        }
    }
    celsiusShown_ = celsius;
}

void BubbleDewPoint::Vapour_Action() { modeChanged(ui_.Vapour, ui_.CanvasVapour, ui_.CanvasLiquid); }

void BubbleDewPoint::Liquid_Action() { modeChanged(ui_.Liquid, ui_.CanvasLiquid, ui_.CanvasVapour); }

void BubbleDewPoint::modeChanged(QRadioButton* selected, QLabel* shown, QLabel* other)
{
    dropSearch();
    if (selected->isChecked()) {
        shown->show();
        other->hide();
    } else {
        shown->hide();
    }
    emptyPhaseColumns();
    ui_.ResultText->clear();
    ui_.warning->clear();
    whiteFrames();
}

void BubbleDewPoint::calculate_Action()
{
    using namespace Procedures;
    HomogenizationInput input;
    input.mode = ui_.Liquid->isChecked() ? Homogenizes::Liquid
        : ui_.Vapour->isChecked()        ? Homogenizes::Vapour
                                         : Homogenizes::Unchosen;
    input.entry = readPressure(ui_.dataEntry);
    if (ui_.RadioButtonTh->isChecked()) {
        const TemperatureEntry t = readTemperature(ui_.dataEntry, ui_.Celsius, ui_.Kelvin);
        input.given = Given::Temperature;
        input.entry = t.number;
        input.unit = t.unit;
    } else if (ui_.RadioButtonPh->isChecked()) {
        input.given = Given::Pressure;
    }
    startSearch(input);
}

// The calculation runs off the user-interface thread, as its coexistence
// search may take up to 1001 passes.
void BubbleDewPoint::startSearch(const Procedures::HomogenizationInput& input)
{
    const unsigned id = ++searchId_;
    auto result = std::make_shared<Procedures::HomogenizationResult>();
    setBusy(true);
    stop_ = CoexistenceRunner::start(
        this, [input, result](const std::atomic<bool>& stop) { *result = Procedures::Homogenization(input, &stop); },
        [this, input, result, id] {
            setBusy(false);
            if (id == searchId_)
                showOutcome(input, *result);
        });
}

void BubbleDewPoint::dropSearch()
{
    ++searchId_;
    if (stop_)
        stop_->store(true);
}

// While a search runs, calculate is disabled and the window shows a busy
// cursor; the other controls stay usable.
void BubbleDewPoint::setBusy(bool busy)
{
    ui_.calculate->setEnabled(!busy);
    if (busy)
        content()->setCursor(Qt::BusyCursor);
    else
        content()->unsetCursor();
}

void BubbleDewPoint::showOutcome(const Procedures::HomogenizationInput& input, const Procedures::HomogenizationResult& r)
{
    using Procedures::Status;
    if (r.status != Status::Ok)
        shownT_ = shownP_ = 0.0;
    if (r.status == Status::MissingInput) {
        ui_.warning->setText(ValidationMessage);
        for (QLabel* label : {ui_.Answer, ui_.Tensions, ui_.ResultText})
            label->clear();
        emptyPhaseColumns();
        return;
    }
    if (r.status != Status::Ok) {
        ui_.Answer->setText(NoSolution);
        for (QLabel* label : {ui_.Tensions, ui_.ResultText, ui_.warning})
            label->clear();
        // Beyond the critical point: one phase, and why.
        if (r.status == Status::AboveCriticalTemperature || r.status == Status::AboveCriticalPressure)
            ui_.warning->setText(QString::fromUtf8(Procedures::StatusWords(r.status)));
        emptyPhaseColumns();
        return;
    }
    const bool byPressure = input.given == Procedures::Given::Pressure;
    shownT_ = r.temperature;
    shownP_ = byPressure ? input.entry : r.result;
    shownMode_ = input.mode == Procedures::Homogenizes::Liquid ? 0 : 1;
    const bool celsius = ui_.Celsius->isChecked();
    // A temperature found is shown on the scale of the settings.
    const double answer = byPressure ? shownTemperature(r.result) : r.result;
    if (!byPressure)
        showPressure(ui_.Answer, answer);
    else
        showNumber(ui_.Answer, celsius ? Procedures::KelvinToCelsius(answer) : answer);
    celsiusShown_ = celsius;
    showNumber(ui_.MolarV1, r.phases.volumes[0]);
    showNumber(ui_.MolarV2, r.phases.volumes[1]);
    showPhaseDensity(ui_.Dens1, r.phases.volumes[0]);
    showPhaseDensity(ui_.Dens2, r.phases.volumes[1]);
    showPressure(ui_.Fuga1, r.phases.fugacities[0]);
    showPressure(ui_.Fuga2, r.phases.fugacities[1]);
    if (r.source == Procedures::CoexistenceSource::DirectSolution)
        ui_.ResultText->setText(DirectSolution + Homogenization);
    else
        ui_.ResultText->setText(QStringLiteral("Solution after ") + QString::number(r.pass)
                                + QStringLiteral(" iterations, ") + Homogenization);
    const bool liquid = input.mode == Procedures::Homogenizes::Liquid;
    setFrameColour(ui_.Rectangle1, liquid ? Red : White);
    setFrameColour(ui_.Rectangle2, liquid ? White : Red);
    if (r.hasSurfaceTension)
        showNumber(ui_.Tensions, r.surfaceTension);
    else
        ui_.Tensions->clear();
}

// The homogenization point on show: a bubble point when the system
// homogenizes into the liquid, a dew point when into the vapour.
QList<DiagramMark> BubbleDewPoint::marksForDiagram() const
{
    if (!(shownT_ > 0) || ui_.Answer->text().isEmpty() || ui_.Answer->text() == NoSolution)
        return {};
    return {{shownMode_ == 0 ? QStringLiteral("bubble point") : QStringLiteral("dew point"), shownT_, shownP_}};
}
