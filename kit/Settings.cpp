#include "Settings.h"

#include "UnitText.h"

#include <QApplication>
#include <QWidget>
#include <QSettings>

namespace Kit {

namespace {

constexpr const char* Its90Key = "temperatures/its90";
constexpr const char* DigitsKey = "numbers/significantDigits";
constexpr const char* PressureKey = "units/pressure";   // MPa, bar or kbar
constexpr const char* DensityKey = "units/density";     // g/cm3 or kg/m3

// In the user's configuration folder (XDG_CONFIG_HOME), as an INI file.
QSettings store()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Hydrana"), QStringLiteral("VarnelDIZ"));
}

int validDigits(int digits)
{
    return digits >= FewestSettableDigits && digits <= MostSettableDigits ? digits : 0;
}

Settings& current()
{
    static Settings s = [] {
        QSettings q = store();
        Settings out;
        out.its90 = q.value(QString::fromLatin1(Its90Key), false).toBool();
        out.digits = validDigits(q.value(QString::fromLatin1(DigitsKey), 0).toInt());
        const QString pressure = q.value(QString::fromLatin1(PressureKey)).toString();
        for (auto u : {Procedures::PressureUnit::Bar, Procedures::PressureUnit::Kbar})
            if (pressure == QLatin1String(Procedures::ColumnEnding(u)))
                out.pressure = u;
        if (q.value(QString::fromLatin1(DensityKey)).toString() == QLatin1String(Procedures::ColumnEnding(Procedures::DensityUnit::KgPerM3)))
            out.density = Procedures::DensityUnit::KgPerM3;
        return out;
    }();
    return s;
}

} // namespace

const Settings& settings()
{
    return current();
}

void setSettings(const Settings& s)
{
    Settings& c = current();
    const Settings before = c;
    c = s;
    c.digits = validDigits(s.digits);
    QSettings q = store();
    q.setValue(QString::fromLatin1(Its90Key), c.its90);
    q.setValue(QString::fromLatin1(DigitsKey), c.digits);
    q.setValue(QString::fromLatin1(PressureKey), QLatin1String(Procedures::ColumnEnding(c.pressure)));
    q.setValue(QString::fromLatin1(DensityKey), QLatin1String(Procedures::ColumnEnding(c.density)));
    q.sync();
    // What is typed and shown in a unit follows the unit's change.
    convertShownUnits(before, c);
    emit settingsNotifier()->changed();
    // Lists and labels draw their numbers anew in the new form.
    for (QWidget* w : QApplication::allWidgets())
        w->update();
}

Procedures::TemperatureScale temperatureScale()
{
    return settings().its90 ? Procedures::TemperatureScale::ITS90 : Procedures::TemperatureScale::IPTS68;
}

SettingsNotifier* settingsNotifier()
{
    static SettingsNotifier* n = new SettingsNotifier;
    return n;
}

} // namespace Kit
