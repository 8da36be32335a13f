/*
 * Shows one special property of water (speed of sound, Joule-Thomson coefficient, viscosity or
 * static relative dielectric constant) at the StatePointPanel's state point, as chosen by
 * Globals::WindowChoice 8 to 11. Activation sets the definition text, the formula pictures, the
 * result's name and its unit from the properties table. A calculation asks
 * Procedures::SpecialPropertyAt for the value. The Joule-Thomson coefficient alone follows the
 * settings' pressure unit, both in its unit label and in how its value is shown.
 */
#include "Thermo3.h"

#include "Globals.h"
#include "Openers.h"
#include "PhaseText.h"
#include "StatePointPanel.h"

#include <QLabel>
#include <QPushButton>

using namespace Kit;
using Panel::at;

namespace {

// Besides the shared panel controls, the saturation lines get a fixed colour and the Celsius
// button its own text. The texts given here for Definition, Textfunc and StaticText11 hold until
// the first valid activation.
const Control table[] = {
    at(Panel::Clear, 385, 190, 50, 25),
    {.kind = Kind::Label, .name = "Definition", .left = 20, .top = 20, .width = 322, .height = 25, .text = "Definition Static rel. Dielectric Constant:", .pt = 16},
    at(Panel::Parameter, 20, 440, 130, 25),
    at(Panel::dataEntryT, 145, 300, 120, 25),
    at(Panel::dataEntryPV, 160, 440, 120, 25),
    at(Panel::Parameter1, 20, 540, 130, 25),
    at(Panel::Unit1, 290, 540, 75, 25),
    at(Panel::PushButton1, 135, 495, 171, 25),
    at(Panel::Line1, 20, 640, 420, 0),
    at(Panel::GroupBox1, 20, 190, 292, 95),
    at(Panel::RadioButtonTP, 40, 219, 250, 25),
    at(Panel::RadioButtonTV, 40, 249, 250, 25),
    at(Panel::Unit0, 290, 440, 75, 25),
    at(Panel::ResultPV, 160, 540, 120, 25),
    at(Panel::Rectangle1, 20, 340, 330, 85),
    at(Panel::sat1, 30, 345, 312, 40),
    Panel::withColour(at(Panel::satliq, 40, 380, 266, 20), "#FF2600"),
    Panel::withColour(at(Panel::satvap, 40, 400, 266, 20), "#FF2600"),
    at(Panel::Temperature, 20, 300, 119, 25),
    at(Panel::StaticText1, 275, 300, 80, 25),
    at(Panel::GroupBox2, 360, 265, 80, 65),
    at(Panel::Kelvin, 367, 285, 70, 20),
    Panel::withText(at(Panel::Celsius, 367, 305, 70, 20), "\u00B0Celsius"),
    at(Panel::Density1, 160, 465, 280, 20),
    at(Panel::Density2, 160, 565, 280, 20),
    at(Panel::warning, 162, 600, 270, 30),
    at(Panel::calculate, 30, 600, 105, 30),
    {.kind = Kind::Label, .name = "Result", .left = 260, .top = 650, .width = 100, .height = 25, .pt = 16},
    {.kind = Kind::Label, .name = "Textfunc", .left = 20, .top = 650, .width = 235, .height = 25, .text = "Static rel. Dielectric Constant", .pt = 16},
    {.kind = Kind::Canvas, .name = "CanvasDiel", .left = 70, .top = 55, .width = 320, .height = 78, .text = "diel.JPG"},
    {.kind = Kind::Canvas, .name = "CanvasSound", .left = 180, .top = 55, .width = 95, .height = 58, .text = "sound.JPG"},
    {.kind = Kind::Canvas, .name = "CanvasJoule", .left = 190, .top = 55, .width = 82, .height = 45, .text = "joule.JPG"},
    {.kind = Kind::Canvas, .name = "CanvasVisc1", .left = 50, .top = 50, .width = 361, .height = 65, .text = "visc1.JPG"},
    {.kind = Kind::Canvas, .name = "CanvasVisc2", .left = 105, .top = 120, .width = 246, .height = 58, .text = "visc2.JPG"},
    {.kind = Kind::Label, .name = "StaticText11", .left = 365, .top = 650, .width = 65, .height = 25, .text = "K/MPa", .pt = 16},
};

// One property: its texts and which canvases show it (in the order
// CanvasSound, CanvasDiel, CanvasJoule, CanvasVisc1, CanvasVisc2).
struct Property {
    const char* definition;
    // One flag per entry of canvases, in that array's order. Canvases are looked up by name, so
    // their order in the control table does not matter.
    bool visible[5];
    const char* name;
    const char* unit;
};

// Keyed by WindowChoice 8 to 11, the procedure's SpecialProperty.  The
// viscosity is shown in Pa·s, the unit the procedure gives and the label
// names.
const Property properties[] = {
    {"Speed of Sound:", {true, false, false, false, false}, "Speed of Sound", "m/s"},
    {"Joule-Thomson Coefficient:", {false, false, true, false, false}, "Joule-Thomson Coefficient", "K/MPa"},
    {"Viscosity:", {false, false, false, true, true}, "Viscosity", "Pa\u00B7s"},
    {"Definition Static rel. Dielectric Constant:", {false, true, false, false, false}, "Static rel. Dielectric Constant", ""},
};

const char* const canvases[] = {"CanvasSound", "CanvasDiel", "CanvasJoule", "CanvasVisc1", "CanvasVisc2"};

const Property* propertyOf(std::int64_t choice)
{
    // Choice 8 maps to the first entry and 11 to the last; anything else gives null.
    return choice >= 8 && choice <= 11 ? &properties[choice - 8] : nullptr;
}

} // namespace

const WindowDesign Thermo3::design = {"Thermo3", "Special Properties H2O", 460, 700};

ControlTable Thermo3::controlTable() { return table; }

Thermo3::Thermo3()
    : Window(design, table),
      panel_(new StatePointPanel(this, {"Result"})),
      ui_{
          .Definition = controls_.label("Definition"),
          .Textfunc = controls_.label("Textfunc"),
          .Result = controls_.label("Result"),
          .StaticText11 = controls_.label("StaticText11"),
      }
{
    connect(controls_.button("calculate"), &QPushButton::clicked, this, &Thermo3::calculate_Action);
    centreOnScreen();
}

void Thermo3::Event_Activate()
{
    // Cleared on every activation; an unknown choice stops here and the previous texts stay.
    ui_.Result->clear();
    const Property* p = propertyOf(Globals::WindowChoice);
    if (!p)
        return;
    ui_.Definition->setText(QString::fromUtf8(p->definition));
    for (int i = 0; i < 5; ++i)
        controls_.canvas(QString::fromLatin1(canvases[i]))->setVisible(p->visible[i]);
    ui_.Textfunc->setText(QString::fromUtf8(p->name));
    // The Joule-Thomson coefficient per the pressure unit of the settings.
    if (p == &properties[1])
        showPressureUnit(ui_.StaticText11, QStringLiteral("K/%1"));
    else
        ui_.StaticText11->setText(QString::fromUtf8(p->unit));
}

void Thermo3::calculate_Action()
{
    // An incomplete state point leaves the window unchanged.
    if (!panel_->stateIsComplete())
        return;
    if (propertyOf(Globals::WindowChoice)) {
        const Procedures::ValueResult r = Procedures::SpecialPropertyAt(
            static_cast<Procedures::SpecialProperty>(Globals::WindowChoice), panel_->statePoint());
        if (acceptResult({ui_.Result}, r.status)) {
            // The Joule-Thomson coefficient is recognised here by comparing WindowChoice with the
            // procedure's JouleThomson value. Its value is shown per the settings' pressure unit,
            // matching the unit label set at activation.
            if (Globals::WindowChoice == std::int64_t(Procedures::SpecialProperty::JouleThomson))
                showPerPressure(ui_.Result, r.value);
            else
                showNumber(ui_.Result, r.value);
            Kit::colourForRange(ui_.Result, r.status);
        }
        // For a valid choice the state words follow the result's status; otherwise the plain state
        // words are shown.
        panel_->showStateWordsFor(r.status);
        return;
    }
    panel_->showStateWords();
}

void Open::Thermo3()
{
    Kit::open<::Thermo3>();
}
