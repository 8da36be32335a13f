#include "LiquidVapourEq.h"

#include "Globals.h"
#include "Openers.h"
#include "Settings.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

using namespace Kit;

namespace {

constexpr const char* Black = "#000000";
constexpr const char* Red = "#FF0000";

const Control table[] = {
    {.kind = Kind::Label, .name = "Temperature", .left = 30, .top = 235, .width = 130, .height = 25, .text = "Temperature", .pt = 16},
    {.kind = Kind::Label, .name = "StaticText12", .left = 290, .top = 235, .width = 80, .height = 25, .text = "Kelvin", .pt = 16},
    {.kind = Kind::GroupBox, .name = "GroupBox1", .left = 410, .top = 235, .width = 80, .height = 65, .text = "unit", .pt = 14, .flags = Italic},
    {.kind = Kind::RadioButton, .name = "Kelvin", .left = 417, .top = 257, .width = 70, .height = 20, .text = " Kelvin", .pt = 12, .flags = Checked, .parent = "GroupBox1"},
    {.kind = Kind::RadioButton, .name = "Celsius", .left = 417, .top = 278, .width = 70, .height = 20, .text = "\u00B0Celsius", .pt = 12, .parent = "GroupBox1"},
    {.kind = Kind::Label, .name = "MolarVolume", .left = 40, .top = 465, .width = 120, .height = 25, .text = "Molar Volume", .pt = 16},
    {.kind = Kind::Label, .name = "PhaseX1", .left = 200, .top = 405, .width = 103, .height = 20, .text = "liquid phase", .pt = 14},
    {.kind = Kind::Label, .name = "PhaseY1", .left = 332, .top = 405, .width = 100, .height = 20, .text = "vapour phase", .pt = 14},
    {.kind = Kind::Label, .name = "VolFrac", .left = 40, .top = 435, .width = 134, .height = 25, .text = "Volume Fraction", .pt = 16},
    {.kind = Kind::Label, .name = "denstext", .left = 40, .top = 495, .width = 120, .height = 25, .text = "Density", .pt = 16},
    {.kind = Kind::Label, .name = "MolarV1", .left = 200, .top = 465, .width = 120, .height = 25, .pt = 16},
    {.kind = Kind::Label, .name = "MolarV2", .left = 330, .top = 465, .width = 120, .height = 25, .pt = 16},
    {.kind = Kind::Label, .name = "Dens1", .left = 200, .top = 495, .width = 120, .height = 25, .pt = 16},
    {.kind = Kind::Label, .name = "Dens2", .left = 330, .top = 495, .width = 120, .height = 25, .pt = 16},
    {.kind = Kind::Label, .name = "frac1", .left = 200, .top = 435, .width = 120, .height = 25, .pt = 16},
    {.kind = Kind::Label, .name = "frac2", .left = 330, .top = 435, .width = 120, .height = 25, .pt = 16},
    {.kind = Kind::Label, .name = "StaticText5", .left = 461, .top = 465, .width = 75, .height = 25, .text = "cm3/mol", .pt = 16},
    {.kind = Kind::Label, .name = "StaticText7", .left = 461, .top = 495, .width = 55, .height = 25, .text = "g/cm3", .pt = 16},
    {.kind = Kind::PushButton, .name = "Clear", .left = 555, .top = 20, .width = 50, .height = 25, .text = "clear", .pt = 14, .flags = Italic},
    {.kind = Kind::PushButton, .name = "calculate", .left = 30, .top = 280, .width = 100, .height = 30, .text = "calculate", .pt = 18, .flags = Default},
    {.kind = Kind::Label, .name = "Homogen2", .left = 40, .top = 335, .width = 80, .height = 25, .text = "Pressure", .pt = 16},
    {.kind = Kind::Label, .name = "Answer", .left = 190, .top = 335, .width = 120, .height = 25, .pt = 16},
    {.kind = Kind::Label, .name = "Dimension2", .left = 320, .top = 335, .width = 70, .height = 25, .text = "MPa", .pt = 16},
    {.kind = Kind::Label, .name = "SurfaceTension", .left = 40, .top = 365, .width = 130, .height = 25, .text = "Surface Tension", .pt = 16},
    {.kind = Kind::Label, .name = "tensions", .left = 190, .top = 365, .width = 120, .height = 25, .pt = 16},
    {.kind = Kind::Label, .name = "StaticText10", .left = 320, .top = 365, .width = 65, .height = 25, .text = "N/m", .pt = 16},
    {.kind = Kind::Label, .name = "Text1", .left = 20, .top = 20, .width = 250, .height = 25, .text = "Limits of liquid-vapour curve", .pt = 16, .flags = MultiLine},
    {.kind = Kind::Label, .name = "MolarVolume1", .left = 20, .top = 90, .width = 130, .height = 25, .text = "Molar Volume", .pt = 16},
    {.kind = Kind::Label, .name = "StaticText1", .left = 285, .top = 90, .width = 80, .height = 25, .text = "cm3/mol", .pt = 16},
    {.kind = Kind::Label, .name = "CorTh", .left = 20, .top = 150, .width = 313, .height = 20, .text = "Corresponding homogenization temperature:", .pt = 14},
    {.kind = Kind::Label, .name = "nummerTh", .left = 435, .top = 150, .width = 80, .height = 20, .pt = 14},
    {.kind = Kind::Label, .name = "KelvinTh", .left = 520, .top = 150, .width = 70, .height = 20, .text = "\u00B0Celsius", .pt = 14},
    {.kind = Kind::PushButton, .name = "calTh", .left = 320, .top = 150, .width = 80, .height = 20, .text = "calculate", .pt = 14},
    {.kind = Kind::TextField, .name = "DataEntryV", .left = 155, .top = 90, .width = 120, .height = 25, .pt = 16, .label = "MolarVolume1"},
    {.kind = Kind::Label, .name = "Density", .left = 155, .top = 115, .width = 300, .height = 20, .text = "corresponding density", .pt = 12},
    {.kind = Kind::Line, .name = "Line1", .left = 20, .top = 185, .width = 580, .height = 0, .colour = Black, .thickness = 1},
    {.kind = Kind::Label, .name = "Text13", .left = 20, .top = 200, .width = 443, .height = 25, .text = "Select temperature below homogenization temperature:", .pt = 16, .flags = MultiLine},
    {.kind = Kind::TextField, .name = "DataEntryT", .left = 160, .top = 235, .width = 120, .height = 25, .pt = 16, .label = "Temperature"},
    {.kind = Kind::Line, .name = "Line2", .left = 20, .top = 325, .width = 580, .height = 0, .colour = Black, .thickness = 1},
    {.kind = Kind::Line, .name = "Line3", .left = 40, .top = 430, .width = 490, .height = 0, .colour = Black, .thickness = 1},
    {.kind = Kind::Label, .name = "warning", .left = 153, .top = 280, .width = 230, .height = 30, .pt = 12, .flags = MultiLine, .colour = Red},
    {.kind = Kind::Label, .name = "Text12", .left = 263, .top = 20, .width = 273, .height = 55,
     .text = "critical temperature 647.127 K (373.977 \u00B0C)\ncritical pressure 22.054 MPa (220.54 bar)\ntriple point: 273.16 K (0.01 \u00B0C), 0.000612 MPa",
     .pt = 12, .flags = MultiLine},
};

const QString ValidationMessage = QStringLiteral("warning: put a number for molar volume and temperature (below Th)");

// The density of a coexisting volume; "0" without a volume.
void showPhaseDensity(QLabel* label, double volume)
{
    if (volume > 0)
        showDensity(label, volume);
    else
        label->setText(QStringLiteral("0"));
}

} // namespace

const WindowDesign LiquidVapourEq::design = {"LiquidVapourEq", "Liquid Vapour Equilibrium", 620, 535};

ControlTable LiquidVapourEq::controlTable() { return table; }

void Open::LiquidVapourEq() { Kit::open<::LiquidVapourEq>(); }

LiquidVapourEq::LiquidVapourEq() : Window(design, table)
{
    const Controls& c = controls_;
    ui_ = {
        .StaticText12 = c.label("StaticText12"),
        .Kelvin = c.radio("Kelvin"),
        .Celsius = c.radio("Celsius"),
        .MolarV1 = c.label("MolarV1"),
        .MolarV2 = c.label("MolarV2"),
        .Dens1 = c.label("Dens1"),
        .Dens2 = c.label("Dens2"),
        .frac1 = c.label("frac1"),
        .frac2 = c.label("frac2"),
        .StaticText5 = c.label("StaticText5"),
        .StaticText7 = c.label("StaticText7"),
        .Clear = c.button("Clear"),
        .calculate = c.button("calculate"),
        .Answer = c.label("Answer"),
        .tensions = c.label("tensions"),
        .StaticText1 = c.label("StaticText1"),
        .nummerTh = c.label("nummerTh"),
        .calTh = c.button("calTh"),
        .DataEntryV = c.field("DataEntryV"),
        .Density = c.label("Density"),
        .DataEntryT = c.field("DataEntryT"),
        .warning = c.label("warning"),
    };

    connect(ui_.DataEntryV, &QLineEdit::textChanged, this, &LiquidVapourEq::DataEntryV_TextChange);
    connect(ui_.DataEntryT, &QLineEdit::textChanged, this, &LiquidVapourEq::DataEntryT_TextChange);
    connect(ui_.calTh, &QPushButton::clicked, this, &LiquidVapourEq::calTh_Action);
    connect(ui_.calculate, &QPushButton::clicked, this, &LiquidVapourEq::calculate_Action);
    connect(ui_.Kelvin, &QRadioButton::clicked, this, &LiquidVapourEq::Kelvin_Action);
    connect(ui_.Celsius, &QRadioButton::clicked, this, &LiquidVapourEq::Celsius_Action);
    connect(ui_.Clear, &QPushButton::clicked, this, &LiquidVapourEq::Clear_Action);
}

void LiquidVapourEq::Event_Activate()
{
    ui_.StaticText1->setText(CubicCmPerMol);
    ui_.StaticText5->setText(CubicCmPerMol);
    showDensityUnit(ui_.StaticText7);
    showPressureUnit(controls_.label("Dimension2"));
}

void LiquidVapourEq::emptyResults()
{
    dropSearch();
    for (QLabel* label : {ui_.Answer, ui_.tensions, ui_.frac1, ui_.frac2, ui_.MolarV1, ui_.MolarV2, ui_.Dens1, ui_.Dens2})
        label->clear();
    shownT_ = shownP_ = 0.0;
}

// ---------------------------------------------------------------- handlers

void LiquidVapourEq::DataEntryV_TextChange()
{
    const double V = readNumber(ui_.DataEntryV);
    Globals::MolarVol = V;
    showDensityHint(ui_.Density, V);
    emptyResults();
}

void LiquidVapourEq::DataEntryT_TextChange() { emptyResults(); }

void LiquidVapourEq::calTh_Action()
{
    const double V = readNumber(ui_.DataEntryV);
    const Procedures::HomogenizationTemperatureResult th = Procedures::HomogenizationTemperature(V);
    shownTh_ = th.status == Procedures::Status::Ok ? th.kelvin : 0.0;
    shownThVolume_ = V;
    if (th.status == Procedures::Status::Ok) {
        setTextStyle(ui_.nummerTh, Black, 14);
        showNumber(ui_.nummerTh, shownTemperature(th.kelvin) - Procedures::CelsiusOffset);
    } else {
        setTextStyle(ui_.nummerTh, Red, 14);
        ui_.nummerTh->setText(QStringLiteral("error"));
    }
}

void LiquidVapourEq::Kelvin_Action()
{
    ui_.StaticText12->setText(KelvinText);
    ui_.DataEntryT->clear();
    emptyResults();
}

void LiquidVapourEq::Celsius_Action()
{
    ui_.StaticText12->setText(CelsiusText);
    ui_.DataEntryT->clear();
    emptyResults();
}

void LiquidVapourEq::Clear_Action()
{
    ui_.warning->clear();
    ui_.DataEntryV->clear();
    ui_.DataEntryT->clear();
    ui_.nummerTh->clear();
    emptyResults();
}

// The calculation runs off the user-interface thread, as its coexistence
// search may take up to 1001 passes.
void LiquidVapourEq::calculate_Action()
{
    const double V = readNumber(ui_.DataEntryV);
    // The homogenization temperature as shown, in degrees Celsius; "error"
    // and an empty label read 0.
    const double shownThc = shownNumber(ui_.nummerTh);
    const double Thc = shownThc > 0 ? Procedures::ToEquationScale(shownThc + Procedures::CelsiusOffset, temperatureScale())
                                          - Procedures::CelsiusOffset
                                    : shownThc;
    const double T = readKelvin(ui_.DataEntryT, ui_.Celsius, ui_.Kelvin);
    const unsigned id = ++searchId_;
    auto result = std::make_shared<Procedures::LiquidVapourResult>();
    setBusy(true);
    stop_ = CoexistenceRunner::start(
        this,
        [V, Thc, T, result](const std::atomic<bool>& stop) { *result = Procedures::LiquidVapourEquilibrium(V, Thc, T, &stop); },
        [this, T, result, id] {
            setBusy(false);
            if (id == searchId_)
                showOutcome(T, *result);
        });
}

void LiquidVapourEq::dropSearch()
{
    ++searchId_;
    if (stop_)
        stop_->store(true);
}

// While a search runs, calculate is disabled and the window shows a busy
// cursor; the other controls stay usable.
void LiquidVapourEq::setBusy(bool busy)
{
    ui_.calculate->setEnabled(!busy);
    if (busy)
        content()->setCursor(Qt::BusyCursor);
    else
        content()->unsetCursor();
}

void LiquidVapourEq::showOutcome(double T, const Procedures::LiquidVapourResult& r)
{
    using Procedures::Status;
    if (r.status == Status::MissingInput) {
        ui_.warning->setText(ValidationMessage);
        emptyResults();
        return;
    }
    ui_.warning->clear();
    if (r.status != Status::Ok) {
        setTextStyle(ui_.Answer, Red, 16);
        ui_.Answer->setText(QStringLiteral("no solution"));
        shownT_ = shownP_ = 0.0;
        return;
    }
    shownT_ = T;
    shownP_ = r.P;
    setTextStyle(ui_.Answer, Black, 16);
    showPressure(ui_.Answer, r.P);
    showNumber(ui_.MolarV1, r.phases.volumes[0]);
    showNumber(ui_.MolarV2, r.phases.volumes[1]);
    showPhaseDensity(ui_.Dens1, r.phases.volumes[0]);
    showPhaseDensity(ui_.Dens2, r.phases.volumes[1]);
    // The closed volume splits into the two phases only where it lies
    // between their molar volumes.
    if (r.fractionStatus == Status::Ok) {
        setTextStyle(ui_.frac1, Black, 16);
        showNumber(ui_.frac1, r.liquidFraction);
        showNumber(ui_.frac2, r.vapourFraction);
    } else {
        setTextStyle(ui_.frac1, Red, 16);
        ui_.frac1->setText(QStringLiteral("error"));
    }
    if (r.hasSurfaceTension)
        showNumber(ui_.tensions, r.surfaceTension);
    else
        ui_.tensions->clear();
}

// The homogenization point of the molar volume, at the pressure of the
// equation of state's own liquid-vapour curve there, and the coexistence
// point of the last calculation.
QList<DiagramMark> LiquidVapourEq::marksForDiagram() const
{
    QList<DiagramMark> marks;
    if (shownTh_ > 0 && !ui_.nummerTh->text().isEmpty()) {
        if (const std::optional<Procedures::CurvePoint> c = Procedures::LiquidVapourCurveAt(shownTh_))
            marks.append({QStringLiteral("homogenization of ") + numberText(shownThVolume_) + QStringLiteral(" ") + CubicCmPerMol,
                          shownTh_, c->P});
    }
    if (shownT_ > 0 && !ui_.Answer->text().isEmpty())
        marks.append({QStringLiteral("liquid-vapour equilibrium"), shownT_, shownP_});
    return marks;
}
