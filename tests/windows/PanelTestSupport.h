// Driving the state-point panel of the property windows as a user does.
#pragma once

#include "Globals.h"
#include "WindowTestSupport.h"

#include <QLabel>
#include <QWidget>

#include <cmath>

namespace PanelTest {

enum class Mode { TP, TV };
enum class Unit { Kelvin, Celsius };

inline QLabel* label(const Kit::Window* w, const char* name) { return w->controls().label(QString::fromLatin1(name)); }
inline QString text(const Kit::Window* w, const char* name) { return Kit::fullText(label(w, name)); }
inline double number(const Kit::Window* w, const char* name) { return Kit::readNumber(text(w, name)); }

// Selects the mode and the temperature unit, types the temperature and the
// pressure or molar volume, and presses the state-point button.
inline void enterState(Kit::Window* w, Mode mode, Unit unit, const QString& t, const QString& pv)
{
    const Kit::Controls& c = w->controls();
    TestKit::click(c.radio(mode == Mode::TP ? "RadioButtonTP" : "RadioButtonTV"));
    TestKit::click(c.radio(unit == Unit::Kelvin ? "Kelvin" : "Celsius"));
    TestKit::type(c.field("dataEntryT"), t);
    TestKit::type(c.field("dataEntryPV"), pv);
    TestKit::click(c.button("PushButton1"));
}

inline void calculate(Kit::Window* w) { TestKit::click(w->controls().button("calculate")); }

// Brings the window to the front again after another window was active, so
// that its activation handler runs.
inline void reactivate(QWidget* w)
{
    QWidget other;
    other.setObjectName(QStringLiteral("other"));
    TestKit::activate(&other);
    TestKit::activate(w);
}

// True when x agrees with the reference to the given relative tolerance.
inline bool near(double x, double reference, double relative)
{
    return std::fabs(x - reference) <= relative * std::fabs(reference);
}

} // namespace PanelTest
