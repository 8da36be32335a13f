// The state-point panel and the properties of the four windows that share
// it, with the values the windows show.
#include "Procedures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Procedures;

namespace {

bool near(double a, double b, double relative) { return std::fabs(a - b) <= relative * std::fabs(b); }

constexpr double M = 18.01528;
constexpr double LiquidVolume = 18.07734285631749;   // 300 K, 0.1 MPa

TemperatureEntry kelvin(double t) { return {t, TemperatureUnit::Kelvin}; }
TemperatureEntry celsius(double t) { return {t, TemperatureUnit::Celsius}; }

StatePoint liquidAt300K() { return StatePointFrom(StateMode::TP, kelvin(300), 0.1).state; }

TEST(StatePointFrom, TableOfCases)
{
    struct Case {
        const char* name;
        StateMode mode;
        TemperatureEntry T;
        double entry;
        Status status;
        double computed, tolerance;
    };
    const Case cases[] = {
        {"liquid 300 K, 0.1 MPa", StateMode::TP, kelvin(300), 0.1, Status::Ok, LiquidVolume, 1e-11},
        {"liquid 26.85 degC, 0.1 MPa", StateMode::TP, celsius(26.85), 0.1, Status::Ok, LiquidVolume, 1e-11},
        {"vapour 400 K, 0.1 MPa", StateMode::TP, kelvin(400), 0.1, Status::Ok, 32895.9645, 2e-9},
        {"gas 700 K", StateMode::TP, kelvin(700), 5.443418453011305, Status::Ok, 1000.0, 1e-9},
        {"T-V gas 700 K", StateMode::TV, kelvin(700), 1000, Status::Ok, 5.443418, 1e-6},
        {"T-V 426.85 degC", StateMode::TV, celsius(426.85), 1000, Status::Ok, 5.443418, 1e-6},
        {"T-V liquid at 0.1 MPa", StateMode::TV, kelvin(300), LiquidVolume, Status::Ok, 0.1, 1e-7},
        {"T-V in the two-phase region", StateMode::TV, kelvin(500), 30, Status::Ok, -40.57839, 1e-6},
        {"T-V 15 cm3/mol at 260 K", StateMode::TV, kelvin(260), 15, Status::Ok, 0, 0},
        {"T-V below 15 cm3/mol", StateMode::TV, kelvin(300), 14.99, Status::NoResult, 0, 0},
        {"T-V below 260 K", StateMode::TV, kelvin(259.99), 18, Status::NoResult, 0, 0},
        {"0 degC is missing as typed", StateMode::TP, celsius(0), 0.1, Status::MissingInput, 0, 0},
        {"-5 degC", StateMode::TV, celsius(-5), 18, Status::MissingInput, 0, 0},
        {"no pressure", StateMode::TP, kelvin(300), 0, Status::MissingInput, 0, 0},
    };
    for (const Case& c : cases) {
        const StatePointResult r = StatePointFrom(c.mode, c.T, c.entry);
        EXPECT_EQ(r.status, c.status) << c.name;
        if (r.status != Status::Ok)
            continue;
        EXPECT_EQ(r.state.T, c.T.kelvin()) << c.name;
        if (c.tolerance > 0)
            EXPECT_TRUE(near(r.computed, c.computed, c.tolerance)) << c.name << " " << r.computed;
        if (c.mode == StateMode::TP) {
            EXPECT_EQ(r.state.P, c.entry);
            EXPECT_EQ(r.state.V, Globals::Haar_Volume(r.state.T, c.entry, StatePointVolumeStart(r.state.T, c.entry)));
        } else {
            EXPECT_EQ(r.state.V, c.entry);
            EXPECT_EQ(r.state.P, Globals::Haar_Pressure(r.state.T, c.entry));
        }
    }
    // A negative pressure is a state point, but not a complete one.
    EXPECT_FALSE(StatePointFrom(StateMode::TV, kelvin(500), 30).state.complete());
    EXPECT_EQ(FugacityAt(StatePointFrom(StateMode::TV, kelvin(500), 30).state).status, Status::MissingInput);
}

TEST(StatePointFrom, VolumeSearchStart)
{
    EXPECT_EQ(StatePointVolumeStart(647.067, 22), 54.136030627024624);
    EXPECT_EQ(StatePointVolumeStart(647.073, 22), 54.136030627024624);
    const double T = 647.0669;
    const double Ps = Globals::SaturationP(T);
    EXPECT_EQ(StatePointVolumeStart(T, Ps * 1.001), Globals::SaturationV(1, T) - 0.2);
    // A pressure equal to the saturation pressure starts on the vapour side.
    EXPECT_EQ(StatePointVolumeStart(373.15, Globals::SaturationP(373.15)), Globals::SaturationV(0, 373.15) + 0.2);
}

TEST(SaturationBoxAt, Kinds)
{
    EXPECT_EQ(SaturationBoxAt(273.16).kind, SaturationBoxKind::Volumes);
    EXPECT_EQ(SaturationBoxAt(647.073).kind, SaturationBoxKind::Volumes);
    EXPECT_EQ(SaturationBoxAt(647.0731).kind, SaturationBoxKind::Supercritical);
    EXPECT_EQ(SaturationBoxAt(273.15).kind, SaturationBoxKind::SubTriple);
    EXPECT_EQ(SaturationBoxAt(0).kind, SaturationBoxKind::Unchanged);
    const SaturationBox b = SaturationBoxAt(373.15);
    EXPECT_TRUE(near(b.liquid, 18.7983, 1e-5));
    EXPECT_TRUE(near(b.vapour, 30120.89, 1e-6));
}

TEST(FugacityAt, LiquidAt300K)
{
    const FugacityResult r = FugacityAt(liquidAt300K());
    ASSERT_EQ(r.status, Status::Ok);
    EXPECT_TRUE(near(r.f, 0.003532630, 1e-6)) << r.f;
    EXPECT_EQ(r.coefficient, r.f / 0.1);
    EXPECT_EQ(FugacityAt({300, 0, LiquidVolume}).status, Status::MissingInput);
}

// The two scales of each function at 300 K, 0.1 MPa, from its absolute
// value X (J/mol; entropy J/(mol K)).
TEST(ThermodynamicFunctionAt, BothScalesPerMoleAndPerKilogram)
{
    struct Case {
        ThermoFunction function;
        double (*routine)(double T, double V);
        double X;   // to 1e-7 relative
        double tripleShift, roomShift;
    };
    const Case cases[] = {
        {ThermoFunction::InternalEnergy, Globals::Haar_Energy, -33962.286, 35988.58582056208, -251730.1034},
        {ThermoFunction::Enthalpy, Globals::Haar_Enthalpy, -33960.478, 35988.5747981403, -251731.9103},
        {ThermoFunction::Entropy, Globals::Haar_Entropy, 70.417194, -63.34092753865809, 0.0},
        {ThermoFunction::HelmholtzEnergy, Globals::Haar_Helmholtz, -55087.444, 53290.79360014136, -251730.3982},
        {ThermoFunction::GibbsEnergy, GibbsEnergy, -55087.444 + 0.1 * LiquidVolume, 53290.79360014136, -251730.3982},
    };
    const StatePoint s = liquidAt300K();
    for (const Case& c : cases) {
        const auto name = static_cast<int>(c.function);
        const ThermoFunctionResult mol = ThermodynamicFunctionAt(c.function, s, EnergyUnit::PerMole);
        ASSERT_EQ(mol.status, Status::Ok) << name;
        const double X = c.routine(s.T, s.V);
        EXPECT_TRUE(near(X, c.X, 1e-7)) << name << " " << X;
        EXPECT_EQ(mol.tripleScale, X + c.tripleShift) << name;
        EXPECT_EQ(mol.roomScale, X + c.roomShift) << name;
        const ThermoFunctionResult kg = ThermodynamicFunctionAt(c.function, s, EnergyUnit::PerKilogram);
        EXPECT_EQ(kg.tripleScale, mol.tripleScale / M) << name;
        EXPECT_EQ(kg.roomScale, mol.roomScale / M) << name;
    }
    // The Gibbs energy is A + P V on the Helmholtz function's scale.
    const double A = Globals::Haar_Helmholtz(300, s.V);
    EXPECT_TRUE(near(GibbsEnergy(300, s.V), A + s.P * s.V, 1e-12));
    EXPECT_EQ(GibbsEnergy(0, 18), 0.0);
    // Relative to the liquid at the triple point: G(liq) = 0.01102 J/mol.
    const StatePoint triple = StatePointFrom(StateMode::TP, kelvin(273.16), 0.00061166).state;
    const ThermoFunctionResult g = ThermodynamicFunctionAt(ThermoFunction::GibbsEnergy, triple, EnergyUnit::PerMole);
    EXPECT_LT(std::fabs(g.tripleScale - 0.01102), 2e-5) << g.tripleScale;
}

TEST(PropertiesOfTheStatePoint, TableOfValues)
{
    struct Case {
        const char* name;
        StateMode mode;
        double T, entry;
        HeatCapacity capacity;
        SpecialProperty special;
        double capacityValue, specialValue, tolerance;
    };
    const Case cases[] = {
        {"Cv and sound, liquid", StateMode::TP, 300, 0.1, HeatCapacity::Isochoric, SpecialProperty::SpeedOfSound, 74.435238, 1501.9785, 1e-7},
        {"Cp and Joule-Thomson, liquid", StateMode::TP, 300, 0.1, HeatCapacity::Isobaric, SpecialProperty::JouleThomson, 75.357995, -0.21996567, 1e-7},
        {"Cp and sound, gas", StateMode::TV, 700, 1000, HeatCapacity::Isobaric, SpecialProperty::SpeedOfSound, 44.043958, 622.25164, 1e-7},
        {"Cv and Joule-Thomson, gas", StateMode::TV, 700, 1000, HeatCapacity::Isochoric, SpecialProperty::JouleThomson, 32.014872, 6.5544262, 1e-7},
        {"viscosity at 298.15 K", StateMode::TV, 298.15, 18.06858, HeatCapacity::Isochoric, SpecialProperty::Viscosity, 0, 0.00088974, 1e-5},
        {"dielectric constant at 298.15 K", StateMode::TV, 298.15, 18.01528, HeatCapacity::Isochoric, SpecialProperty::Dielectric, 0, 78.71351, 1e-7},
    };
    for (const Case& c : cases) {
        const StatePoint s = StatePointFrom(c.mode, kelvin(c.T), c.entry).state;
        const ValueResult cap = HeatCapacityAt(c.capacity, s, EnergyUnit::PerMole);
        ASSERT_EQ(cap.status, Status::Ok) << c.name;
        if (c.capacityValue != 0)
            EXPECT_TRUE(near(cap.value, c.capacityValue, c.tolerance)) << c.name << " " << cap.value;
        EXPECT_EQ(HeatCapacityAt(c.capacity, s, EnergyUnit::PerKilogram).value, cap.value / M) << c.name;
        const ValueResult sp = SpecialPropertyAt(c.special, s);
        ASSERT_EQ(sp.status, Status::Ok) << c.name;
        EXPECT_TRUE(near(sp.value, c.specialValue, c.tolerance)) << c.name << " " << sp.value;
    }
}

// Where a routine's value is not a finite number, or is the 0 by which it
// reports none for a quantity positive by nature, there is no result.
TEST(PropertiesOfTheStatePoint, NoResultInsteadOfInfinityOrNotANumber)
{
    const StatePoint huge{300, Globals::Haar_Pressure(300, 1e153), 1e153};
    ASSERT_TRUE(huge.complete());
    EXPECT_FALSE(std::isfinite(Globals::Haar_Cp(300, 1e153)));
    EXPECT_EQ(HeatCapacityAt(HeatCapacity::Isobaric, huge, EnergyUnit::PerMole).status, Status::NoResult);
    EXPECT_EQ(SpecialPropertyAt(SpecialProperty::SpeedOfSound, huge).status, Status::NoResult);
    EXPECT_EQ(SpecialPropertyAt(SpecialProperty::JouleThomson, huge).status, Status::NoResult);

    const StatePoint hot{1e30, Globals::Haar_Pressure(1e30, 15), 15};
    ASSERT_TRUE(hot.complete());
    EXPECT_EQ(ThermodynamicFunctionAt(ThermoFunction::InternalEnergy, hot, EnergyUnit::PerMole).status, Status::NoResult);

    // Far into the compressed cold liquid the equation gives no real speed
    // of sound; the routine says so with 0, which is no speed of sound.
    const StatePoint cold = StatePointFrom(StateMode::TV, kelvin(260), 15).state;
    ASSERT_TRUE(cold.complete());
    ASSERT_EQ(Globals::Haar_Sound(260, 15), 0.0);
    EXPECT_EQ(SpecialPropertyAt(SpecialProperty::SpeedOfSound, cold).status, Status::NoResult);
    EXPECT_EQ(SpecialPropertyAt(SpecialProperty::Viscosity, cold).status, Status::Ok);
}

TEST(PropertiesAt, EveryPropertyAsTheWindowsGiveIt)
{
    const AllProperties all = PropertiesAt(StateMode::TP, kelvin(300), 0.1);
    ASSERT_EQ(all.state.status, Status::Ok);
    const StatePoint s = all.state.state;
    EXPECT_EQ(all.fugacity.f, FugacityAt(s).f);
    for (int i = 0; i < 5; ++i) {
        const ThermoFunctionResult one = ThermodynamicFunctionAt(ThermoFunction(i + 1), s, EnergyUnit::PerMole);
        EXPECT_EQ(all.functions[i].tripleScale, one.tripleScale) << i;
        EXPECT_EQ(all.functions[i].roomScale, one.roomScale) << i;
    }
    EXPECT_EQ(all.capacities[1].value, HeatCapacityAt(HeatCapacity::Isobaric, s, EnergyUnit::PerMole).value);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(all.special[i].status, Status::Ok) << i;
        EXPECT_EQ(all.special[i].value, SpecialPropertyAt(SpecialProperty(i + 8), s).value) << i;
    }
    const AllProperties none = PropertiesAt(StateMode::TV, kelvin(300), 10);
    EXPECT_EQ(none.state.status, Status::NoResult);
    EXPECT_EQ(none.fugacity.status, Status::MissingInput);
}

} // namespace
