#include "UnitText.h"

#include "WindowKit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace Kit {

namespace {

// Properties by which a label or field remembers what follows the units.
constexpr const char* PressureKey = "kitPressureMPa";      // a label's pressure
constexpr const char* PerPressureKey = "kitPerMPa";         // a label's quantity per MPa
constexpr const char* VolumeKey = "kitDensityVolume";      // a label's density, by its molar volume
constexpr const char* HintKey = "kitDensityHintVolume";    // a density hint's molar volume
constexpr const char* BeforeKey = "kitUnitBefore";
constexpr const char* WithUnitKey = "kitWithUnit";
constexpr const char* ShownKey = "kitUnitShown";           // the text put there, while it stays
constexpr const char* PressurePatternKey = "kitPressureUnitPattern";
constexpr const char* DensityPatternKey = "kitDensityUnitPattern";
constexpr const char* PressureEntryKey = "kitPressureEntry";

const QString DensityHint = QStringLiteral("corresponding density");

// Remembers what the label shows, so that a change of unit shows it anew.
void remember(QLabel* label, const char* key, double value, const QString& before, bool withUnit)
{
    label->setProperty(PressureKey, QVariant());
    label->setProperty(PerPressureKey, QVariant());
    label->setProperty(VolumeKey, QVariant());
    label->setProperty(HintKey, QVariant());
    label->setProperty(key, value);
    label->setProperty(BeforeKey, before);
    label->setProperty(WithUnitKey, withUnit);
    label->setProperty(ShownKey, label->text());
}

bool stillShown(const QLabel* label)
{
    return label->text() == label->property(ShownKey).toString();
}

} // namespace

QString pressureUnitText() { return QString::fromUtf8(Procedures::UnitSymbol(settings().pressure)); }

QString densityUnitText() { return QString::fromUtf8(Procedures::UnitSymbol(settings().density)); }

double shownPressure(double MPa) { return Procedures::PressureIn(settings().pressure, MPa); }

double readPressure(const QLineEdit* field) { return Procedures::PressureFrom(settings().pressure, readNumber(field)); }

double shownDensity(double molarVolume) { return Procedures::DensityIn(settings().density, molarVolume); }

void showPressure(QLabel* label, double MPa, const QString& before, bool withUnit)
{
    if (!label)
        return;
    showNumber(label, shownPressure(MPa), before, withUnit ? QStringLiteral(" ") + pressureUnitText() : QString());
    remember(label, PressureKey, MPa, before, withUnit);
}

void showPerPressure(QLabel* label, double perMPa)
{
    if (!label)
        return;
    showNumber(label, perMPa / Procedures::PerMPa(settings().pressure));
    remember(label, PerPressureKey, perMPa, {}, false);
}

void showDensity(QLabel* label, double molarVolume, const QString& before, bool withUnit)
{
    if (!label)
        return;
    showNumber(label, shownDensity(molarVolume), before, withUnit ? QStringLiteral(" ") + densityUnitText() : QString());
    remember(label, VolumeKey, molarVolume, before, withUnit);
}

void showDensityHint(QLabel* label, double molarVolume)
{
    if (!label)
        return;
    const double rho = shownDensity(molarVolume);
    if (molarVolume > 0 && isResult(rho))
        showNumber(label, rho, DensityHint + QStringLiteral(" = "), QStringLiteral(" ") + densityUnitText());
    else
        label->setText(DensityHint);
    remember(label, HintKey, molarVolume, {}, true);
}

QString densityHintText(double molarVolume)
{
    const double rho = shownDensity(molarVolume);
    if (!(molarVolume > 0 && isResult(rho)))
        return DensityHint;
    return DensityHint + QStringLiteral(" = ") + numberText(rho) + QStringLiteral(" ") + densityUnitText();
}

void showPressureUnit(QLabel* label, const QString& pattern)
{
    if (!label)
        return;
    label->setProperty(PressurePatternKey, pattern);
    label->setText(pattern.arg(pressureUnitText()));
}

void showDensityUnit(QLabel* label, const QString& pattern)
{
    if (!label)
        return;
    label->setProperty(DensityPatternKey, pattern);
    label->setText(pattern.arg(densityUnitText()));
}

void typePressureIn(QLineEdit* field, bool on)
{
    if (field)
        field->setProperty(PressureEntryKey, on);
}

void convertShownUnits(const Settings& before, const Settings& after)
{
    const bool pressure = before.pressure != after.pressure;
    const bool density = before.density != after.density;
    if (!pressure && !density)
        return;
    for (QWidget* w : QApplication::allWidgets()) {
        if (auto* field = qobject_cast<QLineEdit*>(w)) {
            if (!pressure || !field->property(PressureEntryKey).toBool())
                continue;
            const QString text = field->text().trimmed();
            if (text.isEmpty() || readNumber(text) == 0.0)
                continue;
            const double MPa = Procedures::PressureFrom(before.pressure, readNumber(text));
            const QSignalBlocker quiet(field);
            field->setText(typedNumberText(Procedures::PressureIn(after.pressure, MPa)));
            continue;
        }
        auto* label = qobject_cast<QLabel*>(w);
        if (!label)
            continue;
        const QString pressurePattern = label->property(PressurePatternKey).toString();
        if (pressure && !pressurePattern.isEmpty()
            && label->text() == pressurePattern.arg(QString::fromUtf8(Procedures::UnitSymbol(before.pressure))))
            label->setText(pressurePattern.arg(pressureUnitText()));
        const QString densityPattern = label->property(DensityPatternKey).toString();
        if (density && !densityPattern.isEmpty()
            && label->text() == densityPattern.arg(QString::fromUtf8(Procedures::UnitSymbol(before.density))))
            label->setText(densityPattern.arg(densityUnitText()));
        if (!stillShown(label))
            continue;
        const QString text = label->property(BeforeKey).toString();
        const bool withUnit = label->property(WithUnitKey).toBool();
        if (pressure && label->property(PressureKey).isValid())
            showPressure(label, label->property(PressureKey).toDouble(), text, withUnit);
        else if (pressure && label->property(PerPressureKey).isValid())
            showPerPressure(label, label->property(PerPressureKey).toDouble());
        else if (density && label->property(VolumeKey).isValid())
            showDensity(label, label->property(VolumeKey).toDouble(), text, withUnit);
        else if (density && label->property(HintKey).isValid())
            showDensityHint(label, label->property(HintKey).toDouble());
    }
}

} // namespace Kit
