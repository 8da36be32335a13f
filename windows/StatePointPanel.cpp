#include "StatePointPanel.h"

#include "Globals.h"
#include "PhaseText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString PressureWarning = Kit::WarningPrefix + QStringLiteral("temperature and pressure");
const QString VolumeWarning = Kit::WarningPrefix + QStringLiteral("temperature and molar volume");
const QString CorrespondingDensity = QStringLiteral("corresponding density");
const QString MolarVolumeUnit = QStringLiteral("cm\u00B3/mol");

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

Procedures::TemperatureEntry StatePointPanel::readTemperature()
{
    const Procedures::TemperatureEntry t = Kit::readTemperature(ui_.dataEntryT, ui_.Celsius, ui_.Kelvin);
    Globals::TempKelvin = t.kelvin();   // handed on to the other windows
    return t;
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
void StatePointPanel::showComputed(double value, bool pressure)
{
    Kit::setTextStyle(ui_.ResultPV, "#000000", Panel::ResultPV.pt);
    if (pressure)
        Kit::showPressure(ui_.ResultPV, value);
    else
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
    phase_ = {};
    ui_.ResultPV->clear();
    ui_.warning->clear();
    emptyResults();
    // Nothing typed is no temperature (not 0 °C, which would read as ice).
    if (ui_.dataEntryT->text().trimmed().isEmpty()) {
        readTemperature();
        showSaturationHeadings();
        return;
    }
    const Procedures::SaturationBox box = Procedures::SaturationBoxAt(readTemperature().kelvin());
    switch (box.kind) {
    case Procedures::SaturationBoxKind::Volumes:
        Kit::showNumber(ui_.satliq, box.liquid, LiquidCaption, VolumeUnitAfter);
        Kit::showNumber(ui_.satvap, box.vapour, VapourCaption, VolumeUnitAfter);
        break;
    case Procedures::SaturationBoxKind::Supercritical:
        ui_.satliq->setText(QStringLiteral("super-critical fluid conditions"));
        ui_.satvap->clear();
        break;
    case Procedures::SaturationBoxKind::SubTriple:
        ui_.satliq->setText(QStringLiteral("sub-triple fluid conditions (ice)"));
        ui_.satvap->clear();
        break;
    case Procedures::SaturationBoxKind::Unchanged:
        break;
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
    phase_ = {};
    ui_.ResultPV->clear();
    emptyResults();
    ui_.warning->clear();
    if (mode() == Mode::TV) {
        const double v = Kit::readNumber(ui_.dataEntryPV);
        if (v > 0)
            Kit::showDensityHint(ui_.Density1, v);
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
    if (tp)
        Kit::showPressureUnit(ui_.Unit0);
    else
        ui_.Unit0->setText(MolarVolumeUnit);
    Kit::typePressureIn(ui_.dataEntryPV, tp);
    if (tp)
        ui_.Density1->clear();
    else
        ui_.Density1->setText(CorrespondingDensity);
    ui_.Parameter1->setText(tp ? QStringLiteral("Molar Volume") : QStringLiteral("Pressure"));
    if (tp)
        ui_.Unit1->setText(MolarVolumeUnit);
    else
        Kit::showPressureUnit(ui_.Unit1);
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
    phase_ = {};
    // The temperature typed is converted to the new unit, not lost.
    const QString before = ui_.StaticText1->text();
    ui_.StaticText1->setText(unitText);
    if (before != unitText)
        Kit::convertTemperatureEntry(ui_.dataEntryT, unitText == Kit::CelsiusText);
    dataEntryT_TextChange();   // the same temperature in the new unit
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
    const Mode m = mode();
    const Procedures::TemperatureEntry t = Kit::readTemperature(ui_.dataEntryT, ui_.Celsius, ui_.Kelvin);
    const double entry = m == Mode::TP ? Kit::readPressure(ui_.dataEntryPV) : Kit::readNumber(ui_.dataEntryPV);
    const Procedures::StatePointResult r =
        Procedures::StatePointFrom(m == Mode::TV ? Procedures::StateMode::TV : Procedures::StateMode::TP, t, entry);
    if (r.status == Procedures::Status::MissingInput) {
        if (m == Mode::TP)
            ui_.warning->setText(PressureWarning);
        else if (m == Mode::TV)
            ui_.warning->setText(VolumeWarning);
        return;
    }
    ui_.warning->clear();
    readTemperature();
    if (m == Mode::None) {
        state_ = {};   // no mode, no state point
        phase_ = {};
        return;
    }
    // The state point is handed on to the other windows; a pressure or
    // volume not found is handed on as 0, so that none is left over from an
    // earlier state point.
    const Procedures::StatePoint& s = r.state;
    Globals::PresMPa = s.P;
    Globals::MolarVol = s.V;
    const bool outside = r.status == Procedures::Status::OutOfRange;
    if (m == Mode::TP) {
        showComputed(s.V);   // 0 where the search found no volume
        Kit::colourForRange(ui_.ResultPV, r.status);
        if (r.status == Procedures::Status::Ok || outside)
            Kit::showDensityHint(ui_.Density2, s.V);
        else
            ui_.Density2->clear();
    } else {
        if (r.status == Procedures::Status::Ok || (outside && r.phase.phase != Procedures::Phase::None)) {
            showComputed(s.P, true);
            Kit::colourForRange(ui_.ResultPV, r.status);
        } else {
            showNoResult();   // no pressure: below 15 cm3/mol or 260 K
        }
        ui_.Density2->clear();
    }
    // The window's calculations use this state point, not the shared one,
    // which any other window may overwrite meanwhile.
    state_ = s;
    phase_ = r.status == Procedures::Status::Ok || outside ? r.phase : Procedures::PhaseState{};
    showStateWords();
}

void StatePointPanel::showStateWords(const char* why)
{
    QString words;
    if (phase_.phase == Procedures::Phase::LiquidVapour || Procedures::IsWarning(phase_))
        words = QString::fromStdString(Procedures::PhaseWords(phase_));
    if (why && *why)
        words += (words.isEmpty() ? QString() : QStringLiteral(": ")) + QString::fromUtf8(why);
    // A state point outside the equation's range: its values are extrapolated.
    if (state_.complete() && Procedures::EquationRangeStatus(state_.T, state_.P, state_.V) == Procedures::Status::OutOfRange)
        words += (words.isEmpty() ? QString() : QStringLiteral("; ")) + Kit::extrapolatedWords();
    ui_.warning->setText(words);
}

void StatePointPanel::showStateWordsFor(Procedures::Status valueStatus)
{
    if (valueStatus == Procedures::Status::TwoPhase)
        showStateWords("no single-phase value");
    else
        showStateWords(valueStatus == Procedures::Status::Unphysical ? Procedures::StatusWords(valueStatus) : nullptr);
}

void StatePointPanel::Clear_Action()
{
    state_ = {};
    phase_ = {};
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
    if (r > 0 && state_.complete())
        return true;
    ui_.warning->setText(IncompleteMessage);
    emptyResults();
    return false;
}
