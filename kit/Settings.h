// The user's settings, remembered between runs: the temperature scale of
// every entered and shown temperature, the units of pressures and densities,
// and the significant digits of every number shown, copied and saved.  Every window reads them when it reads an
// entry or shows a value; a change is announced to those that show values
// already.
#pragma once

#include "TemperatureScale.h"
#include "Units.h"

#include <QObject>

namespace Kit {

struct Settings {
    bool its90 = false;   // temperatures on ITS-90 rather than the equation's IPTS-68
    int digits = 0;       // significant digits: 0 the shortest round-trip text, otherwise 4 to 12
    Procedures::PressureUnit pressure = Procedures::PressureUnit::MPa;
    Procedures::DensityUnit density = Procedures::DensityUnit::GramPerCm3;
};

inline constexpr int FewestSettableDigits = 4;
inline constexpr int MostSettableDigits = 12;

const Settings& settings();
// Stores the settings (out-of-range digits become the shortest text) and
// announces the change.
void setSettings(const Settings& s);

Procedures::TemperatureScale temperatureScale();

// Announces changes of the settings.
class SettingsNotifier : public QObject {
    Q_OBJECT
signals:
    void changed();
};
SettingsNotifier* settingsNotifier();

} // namespace Kit
