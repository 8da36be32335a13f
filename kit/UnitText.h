// Pressures and densities in the units of the settings: what a window shows
// and reads, and the labels and entries that follow a change of unit.  The
// windows compute in MPa and cm³/mol; only what the user sees is converted.
#pragma once

#include "Settings.h"

#include <QString>

class QLabel;
class QLineEdit;

namespace Kit {

QString pressureUnitText();   // "MPa", "bar" or "kbar"
QString densityUnitText();    // "g/cm³" or "kg/m³"

double shownPressure(double MPa);
// A typed pressure, in MPa; 0 where nothing readable is typed (as readNumber).
double readPressure(const QLineEdit* field);
// The density of a molar volume (cm³/mol) in the settings' unit.
double shownDensity(double molarVolume);

// Shows a pressure (MPa) or the density of a molar volume by the rule of
// showNumber, with `before` and, where `withUnit`, the unit after it.  The
// label shows it anew in a new unit for as long as it shows it.
void showPressure(QLabel* label, double MPa, const QString& before = {}, bool withUnit = false);
void showDensity(QLabel* label, double molarVolume, const QString& before = {}, bool withUnit = false);
// A quantity per MPa (the Joule-Thomson coefficient, K/MPa) per the
// pressure unit of the settings.
void showPerPressure(QLabel* label, double perMPa);

// "corresponding density = ... g/cm³" beside a molar volume field, or
// "corresponding density" where the volume has none.
void showDensityHint(QLabel* label, double molarVolume);
QString densityHintText(double molarVolume);   // the hint in full

// A label that names the unit: `pattern` with "%1" for the unit ("K/%1");
// it follows a change of unit while it shows that text.
void showPressureUnit(QLabel* label, const QString& pattern = QStringLiteral("%1"));
void showDensityUnit(QLabel* label, const QString& pattern = QStringLiteral("%1"));
// A field where a pressure is typed in the settings' unit: a change of unit
// converts what is typed (without the field's change signal, as the value
// stays the same).
void typePressureIn(QLineEdit* field, bool on = true);

// Converts every following label and field from the units of `before` to
// those of `after` (the settings call it on a change).
void convertShownUnits(const Settings& before, const Settings& after);

} // namespace Kit
