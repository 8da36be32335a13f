#include "Settings.h"

#include <QApplication>
#include <QWidget>
#include <QSettings>

namespace Kit {

namespace {

constexpr const char* Its90Key = "temperatures/its90";
constexpr const char* DigitsKey = "numbers/significantDigits";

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
    c = s;
    c.digits = validDigits(s.digits);
    QSettings q = store();
    q.setValue(QString::fromLatin1(Its90Key), c.its90);
    q.setValue(QString::fromLatin1(DigitsKey), c.digits);
    q.sync();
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
