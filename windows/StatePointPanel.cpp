#include "StatePointPanel.h"

#include "Globals.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

inline constexpr double TripleTemperature = 273.16;        // K, lower end of the saturation box
inline constexpr double CriticalTemperature = 647.073;     // K, upper end of the saturation box
// Below this temperature the volume search starts beside a saturation
// volume; closer to the critical point it starts from a fixed volume.
inline constexpr double SaturationStartLimit = 647.067;    // K
inline constexpr double StartOffset = 0.2;                 // cm3/mol from the saturation volume
inline constexpr double NearCriticalStart = 54.136030627024624; // cm3/mol
// Smallest molar volume and temperature at which the pressure is computed.
inline constexpr double LowestVolume = 15;                  // cm3/mol
inline constexpr double LowestTemperature = 260;            // K

const QString PressureWarning = Kit::WarningPrefix + QStringLiteral("temperature and pressure");
const QString VolumeWarning = Kit::WarningPrefix + QStringLiteral("temperature and molar volume");
const QString CorrespondingDensity = QStringLiteral("corresponding density");
const QString MolarVolumeUnit = QStringLiteral("cm\u00B3/mol");
const QString PressureUnit = QStringLiteral("MPa");

const QString LiquidCaption = QStringLiteral("liquid = ");
const QString VapourCaption = QStringLiteral("vapour = ");
const QString VolumeUnitAfter = QStringLiteral(" cm\u00B3/mol");

} // namespace

const QString StatePointPanel::NoResult = QStringLiteral("no result");
const QString StatePointPanel::IncompleteMessage = Kit::WarningPrefix + QStringLiteral("temperature, molar volume, and pressure");

StatePointPanel::StatePointPanel(Kit::Window* window, std::initializer_list<const char*> resultLabels)
    : QObject(window)
{
    const Kit::Controls& c = window->controls();
    ui_ = {
        .dataEntryT = c.field("dataEntryT"),
        .dataEntryPV = c.field("dataEntryPV"),
        .StaticText1 = c.label("StaticText1"),
        .Kelvin = c.radio("Kelvin"),
        .Celsius = c.radio("Celsius"),
        .RadioButtonTP = c.radio("RadioButtonTP"),
        .RadioButtonTV = c.radio("RadioButtonTV"),
        .Parameter = c.label("Parameter"),
        .Unit0 = c.label("Unit0"),
        .Density1 = c.label("Density1"),
        .PushButton1 = c.button("PushButton1"),
        .Parameter1 = c.label("Parameter1"),
        .ResultPV = c.label("ResultPV"),
        .Unit1 = c.label("Unit1"),
        .Density2 = c.label("Density2"),
        .satliq = c.label("satliq"),
        .satvap = c.label("satvap"),
        .warning = c.label("warning"),
        .Clear = c.button("Clear"),
    };
    for (const char* name : resultLabels)
        results_.append(c.label(QString::fromLatin1(name)));

    // Every change of a field's text, typed or set by a handler, makes the
    // shown results stale.
    connect(ui_.dataEntryT, &QLineEdit::textChanged, this, &StatePointPanel::dataEntryT_TextChange);
    connect(ui_.dataEntryPV, &QLineEdit::textChanged, this, &StatePointPanel::dataEntryPV_TextChange);
    // The mode and unit handlers run when their button becomes selected, not
    // on a click of the button already selected.
    auto onSelected = [this](QRadioButton* radio, void (StatePointPanel::*handler)()) {
        connect(radio, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on)
                (this->*handler)();
        });
    };
    onSelected(ui_.RadioButtonTP, &StatePointPanel::RadioButtonTP_Action);
    onSelected(ui_.RadioButtonTV, &StatePointPanel::RadioButtonTV_Action);
    onSelected(ui_.Kelvin, &StatePointPanel::Kelvin_Action);
    onSelected(ui_.Celsius, &StatePointPanel::Celsius_Action);
    connect(ui_.PushButton1, &QPushButton::clicked, this, &StatePointPanel::PushButton1_Action);
    connect(ui_.Clear, &QPushButton::clicked, this, &StatePointPanel::Clear_Action);
}

StatePointPanel::Mode StatePointPanel::mode() const
{
    if (ui_.RadioButtonTP->isChecked())
        return Mode::TP;
    if (ui_.RadioButtonTV->isChecked())
        return Mode::TV;
    return Mode::None;
}

void StatePointPanel::readTemperature()
{
    Globals::TempKelvin = Kit::readKelvin(ui_.dataEntryT, ui_.Celsius, ui_.Kelvin);
}

void StatePointPanel::emptyResults()
{
    for (QLabel* result : results_)
        result->clear();
}

void StatePointPanel::showSaturationHeadings()
{
    ui_.satliq->setText(QStringLiteral("liquid"));
    ui_.satvap->setText(QStringLiteral("vapour"));
}

// A computed pressure or volume is black at the designed size, also after
// a "no result", which is red and smaller, as in the pressure window.
void StatePointPanel::showComputed(double value)
{
    Kit::setTextStyle(ui_.ResultPV, "#000000", Panel::ResultPV.pt);
    Kit::showNumber(ui_.ResultPV, value);
}

void StatePointPanel::showNoResult()
{
    Kit::setTextStyle(ui_.ResultPV, "#FF0000", 14);
    ui_.ResultPV->setText(NoResult);
}

void StatePointPanel::dataEntryT_TextChange()
{
    state_ = {};
    ui_.ResultPV->clear();
    ui_.warning->clear();
    emptyResults();
    readTemperature();
    const double T = Globals::TempKelvin;
    if (T >= TripleTemperature && T <= CriticalTemperature) {
        const double vl = Globals::SaturationV(1, T);
        const double vv = Globals::SaturationV(0, T);
        Kit::showNumber(ui_.satliq, vl, LiquidCaption, VolumeUnitAfter);
        Kit::showNumber(ui_.satvap, vv, VapourCaption, VolumeUnitAfter);
    } else if (T > CriticalTemperature) {
        ui_.satliq->setText(QStringLiteral("super-critical fluid conditions"));
        ui_.satvap->clear();
    } else if (T > 0) {
        ui_.satliq->setText(QStringLiteral("sub-triple fluid conditions (ice)"));
        ui_.satvap->clear();
    }
    if (mode() == Mode::TP) {
        ui_.Density1->clear();
        ui_.Density2->setText(CorrespondingDensity);
    } else if (mode() == Mode::TV) {
        ui_.Density2->clear();
    }
}

void StatePointPanel::dataEntryPV_TextChange()
{
    state_ = {};
    ui_.ResultPV->clear();
    emptyResults();
    ui_.warning->clear();
    if (mode() == Mode::TV) {
        const double v = Kit::readNumber(ui_.dataEntryPV);
        if (v > 0)
            Kit::showDensityHintGPerCm3(ui_.Density1, v);
        ui_.Density2->clear();
    } else if (mode() == Mode::TP) {
        ui_.Density1->clear();
        ui_.Density2->setText(CorrespondingDensity);
    }
}

void StatePointPanel::selectMode(Mode m)
{
    const bool tp = m == Mode::TP;
    showSaturationHeadings();
    ui_.dataEntryPV->clear();
    ui_.dataEntryT->clear();
    ui_.Parameter->setText(tp ? QStringLiteral("Pressure") : QStringLiteral("Molar Volume"));
    ui_.Unit0->setText(tp ? PressureUnit : MolarVolumeUnit);
    if (tp)
        ui_.Density1->clear();
    else
        ui_.Density1->setText(CorrespondingDensity);
    ui_.Parameter1->setText(tp ? QStringLiteral("Molar Volume") : QStringLiteral("Pressure"));
    ui_.Unit1->setText(tp ? MolarVolumeUnit : PressureUnit);
    if (tp)
        ui_.Density2->setText(CorrespondingDensity);
    else
        ui_.Density2->clear();
    ui_.PushButton1->setText(tp ? QStringLiteral("volume calculation") : QStringLiteral("pressure calculation"));
}

void StatePointPanel::RadioButtonTP_Action() { selectMode(Mode::TP); }
void StatePointPanel::RadioButtonTV_Action() { selectMode(Mode::TV); }

void StatePointPanel::selectUnit(const QString& unitText)
{
    state_ = {};
    ui_.StaticText1->setText(unitText);
    ui_.dataEntryT->clear();
    Globals::TempKelvin = 0;
    showSaturationHeadings();
    if (mode() == Mode::TP)
        ui_.Density1->clear();
    else if (mode() == Mode::TV)
        ui_.Density2->clear();
}

void StatePointPanel::Kelvin_Action() { selectUnit(Kit::KelvinText); }
void StatePointPanel::Celsius_Action() { selectUnit(Kit::CelsiusText); }

// Completes the state point: the molar volume from the pressure, or the
// pressure from the molar volume.
void StatePointPanel::PushButton1_Action()
{
    const double t = Kit::readNumber(ui_.dataEntryT);   // as typed: 0 ˚C counts as missing too
    const double p = Kit::readNumber(ui_.dataEntryPV);
    if (!(t > 0 && p > 0)) {
        if (mode() == Mode::TP)
            ui_.warning->setText(PressureWarning);
        else if (mode() == Mode::TV)
            ui_.warning->setText(VolumeWarning);
        return;
    }
    ui_.warning->clear();
    readTemperature();
    const double T = Globals::TempKelvin;

    if (mode() == Mode::TP) {
        Globals::PresMPa = p;
        // Start beside the saturated phase on the side of the pressure, so
        // that the search reaches the liquid or the vapour root.
        double V0 = NearCriticalStart;
        if (T < SaturationStartLimit) {
            const double Ps = Globals::SaturationP(T);
            const double vl = Globals::SaturationV(1, T);
            const double vv = Globals::SaturationV(0, T);
            V0 = Globals::PresMPa > Ps ? vl - StartOffset : vv + StartOffset;
        }
        Globals::MolarVol = Globals::Haar_Volume(T, Globals::PresMPa, V0);
        if (!Globals::Haar_IsVolumeRoot(T, Globals::PresMPa, Globals::MolarVol))
            Globals::MolarVol = 0;   // stopped away from any root: none found
        showComputed(Globals::MolarVol);
        if (Globals::MolarVol > 0)
            Kit::showDensityHintGPerCm3(ui_.Density2, Globals::MolarVol);
        else
            ui_.Density2->clear();
    } else if (mode() == Mode::TV) {
        Globals::MolarVol = p;
        if (Globals::MolarVol >= LowestVolume && T >= LowestTemperature) {
            Globals::PresMPa = Globals::Haar_Pressure(T, Globals::MolarVol);
            showComputed(Globals::PresMPa);
        } else {
            // Outside the equation's range: no pressure, and none left over
            // from an earlier state point for a later calculation.
            Globals::PresMPa = 0;
            showNoResult();
        }
        ui_.Density2->clear();
    }
    // The window's calculations use this state point, not the shared one,
    // which any other window may overwrite meanwhile.
    state_ = {T, Globals::PresMPa, Globals::MolarVol};
}

void StatePointPanel::Clear_Action()
{
    state_ = {};
    ui_.dataEntryT->clear();
    ui_.dataEntryPV->clear();
    ui_.ResultPV->clear();
    showSaturationHeadings();
    if (mode() == Mode::TP) {
        ui_.Density1->clear();
        ui_.Density2->setText(CorrespondingDensity);
    } else if (mode() == Mode::TV) {
        ui_.Density1->setText(CorrespondingDensity);
        ui_.Density2->clear();
    }
    emptyResults();
    ui_.warning->clear();
    Globals::TempKelvin = 0;
    Globals::PresMPa = 0;
    Globals::MolarVol = 0;
}

bool StatePointPanel::stateIsComplete()
{
    const double r = Kit::shownNumber(ui_.ResultPV);
    if (r > 0 && state_.molarVolume > 0 && state_.temperature > 0 && state_.pressure > 0)
        return true;
    ui_.warning->setText(IncompleteMessage);
    emptyResults();
    return false;
}
