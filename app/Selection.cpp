#include "Selection.h"

#include "Globals.h"
#include "Openers.h"

#include <QPushButton>
#include <QRadioButton>

using namespace Kit;

namespace {

constexpr int pt = 14;

const Control table[] = {
    {.kind = Kind::Label, .name = "StaticText1", .left = 20, .top = 20, .width = 200, .height = 22, .text = "Calculation procedure", .pt = 18},
    {.kind = Kind::RadioButton, .name = "Pressures", .left = 40, .top = 60, .width = 240, .height = 20, .text = " Pressures", .pt = pt},
    {.kind = Kind::RadioButton, .name = "MolarVolumes", .left = 40, .top = 90, .width = 240, .height = 20, .text = " Molar Volumes", .pt = pt},
    {.kind = Kind::RadioButton, .name = "Temperatures", .left = 40, .top = 120, .width = 240, .height = 20, .text = " Temperatures", .pt = pt},
    {.kind = Kind::RadioButton, .name = "Fugacities", .left = 40, .top = 150, .width = 240, .height = 20, .text = " Fugacities", .pt = pt},
    {.kind = Kind::RadioButton, .name = "Homogenisation", .left = 40, .top = 180, .width = 240, .height = 20, .text = " Homogenization (saturation)", .pt = pt},
    {.kind = Kind::RadioButton, .name = "LiquidVapour", .left = 40, .top = 210, .width = 240, .height = 20, .text = " Liquid-Vapour Equilibrium", .pt = pt},
    {.kind = Kind::RadioButton, .name = "InternalEnergy", .left = 40, .top = 240, .width = 240, .height = 20, .text = " Relative internal energy (U)", .pt = pt},
    {.kind = Kind::RadioButton, .name = "Enthalpy", .left = 40, .top = 270, .width = 240, .height = 20, .text = " Relative enthalpy (H)", .pt = pt},
    {.kind = Kind::RadioButton, .name = "Entropy", .left = 40, .top = 300, .width = 240, .height = 20, .text = " Entropy (S)", .pt = pt},
    {.kind = Kind::RadioButton, .name = "HelmholtzEnergy", .left = 40, .top = 330, .width = 240, .height = 20, .text = " Relative Helmholtz energy (A)", .pt = pt},
    {.kind = Kind::RadioButton, .name = "GibbsEnergy", .left = 296, .top = 60, .width = 260, .height = 20, .text = " Relative Gibbs energy (G)", .pt = pt},
    {.kind = Kind::RadioButton, .name = "HeatCapacityV", .left = 296, .top = 90, .width = 260, .height = 20, .text = " Heat Capacity (constant volume)", .pt = pt},
    {.kind = Kind::RadioButton, .name = "HeatCapacityP", .left = 296, .top = 120, .width = 260, .height = 20, .text = " Heat Capacity (constant pressure)", .pt = pt},
    {.kind = Kind::RadioButton, .name = "SpeedSound", .left = 296, .top = 150, .width = 260, .height = 20, .text = " Speed of Sound", .pt = pt},
    {.kind = Kind::RadioButton, .name = "JouleThomson", .left = 296, .top = 180, .width = 260, .height = 20, .text = " Joule-Thomson Coefficient", .pt = pt},
    {.kind = Kind::RadioButton, .name = "Viscosity", .left = 296, .top = 210, .width = 260, .height = 20, .text = " Viscosity", .pt = pt},
    {.kind = Kind::RadioButton, .name = "Dielectric", .left = 296, .top = 240, .width = 260, .height = 20, .text = " Static Relative Dielectric Constant", .pt = pt},
    {.kind = Kind::RadioButton, .name = "FluidTables", .left = 296, .top = 270, .width = 260, .height = 20, .text = " Fluid tables", .pt = pt},
    {.kind = Kind::PushButton, .name = "PushButton1", .left = 456, .top = 320, .width = 75, .height = 30, .text = "next", .pt = pt, .flags = Default},
};

// The procedures in the order "next" tests them: radio button, the code it
// stores in WindowChoice (0: none) and the window it opens.
struct Procedure {
    const char* radio;
    std::int64_t code;
    void (*open)();
};

const Procedure procedures[] = {
    {"MolarVolumes", 0, Open::VolumeWindow},
    {"Pressures", 0, Open::PressuresWindow},
    {"Temperatures", 0, Open::TemperatureWindow},
    {"Fugacities", 0, Open::FugacityWindow},
    {"Homogenisation", 0, Open::BubbleDewPoint},
    {"LiquidVapour", 0, Open::LiquidVapourEq},
    {"InternalEnergy", 1, Open::Thermo1},
    {"Enthalpy", 2, Open::Thermo1},
    {"Entropy", 3, Open::Thermo1},
    {"HelmholtzEnergy", 4, Open::Thermo1},
    {"GibbsEnergy", 5, Open::Thermo1},
    {"HeatCapacityV", 6, Open::Thermo2},
    {"HeatCapacityP", 7, Open::Thermo2},
    {"SpeedSound", 8, Open::Thermo3},
    {"JouleThomson", 9, Open::Thermo3},
    {"Viscosity", 10, Open::Thermo3},
    {"Dielectric", 11, Open::Thermo3},
    {"FluidTables", 0, Open::FluidTables},
};

} // namespace

const WindowDesign Selection::design = {"Selection", "Procedures", 565, 375};

ControlTable Selection::controlTable() { return table; }

Selection::Selection() : Window(design, table)
{
    for (const Procedure& p : procedures) {
        if (p.code == 0)
            continue;
        const std::int64_t code = p.code;
        connect(controls_.radio(QString::fromLatin1(p.radio)), &QRadioButton::clicked, this,
                [this, code] { procedure_Action(code); });
    }
    connect(controls_.button("PushButton1"), &QPushButton::clicked, this, &Selection::PushButton1_Action);
}

void Selection::procedure_Action(std::int64_t code)
{
    Globals::WindowChoice = code;
}

void Selection::PushButton1_Action()
{
    for (const Procedure& p : procedures) {
        if (!controls_.radio(QString::fromLatin1(p.radio))->isChecked())
            continue;
        if (p.code != 0)
            Globals::WindowChoice = p.code;
        p.open();
    }
}
