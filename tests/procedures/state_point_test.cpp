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
        {"T-V in the two-phase region: coexistence", StateMode::TV, kelvin(500), 30, Status::Ok, 2.637293, 1e-6},
        {"T-V 15 cm3/mol at 260 K", StateMode::TV, kelvin(260), 15, Status::Ok, 0, 0},
        {"T-V below 15 cm3/mol", StateMode::TV, kelvin(300), 14.99, Status::OutOfRange, 0, 0},
        {"T-V below 260 K", StateMode::TV, kelvin(259.99), 18, Status::OutOfRange, 0, 0},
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
            // Newton on P and dP/drho (from the ideal gas's side where that is
            // nearer): the root of Newton and of the written iteration from the
            // panel's start, to their tolerances.
            const double start = StatePointVolumeStart(r.state.T, c.entry);
            EXPECT_TRUE(near(r.state.V, Globals::Haar_VolumeNewton(r.state.T, c.entry, start), 1e-13)) << c.name;
            EXPECT_TRUE(near(r.state.V, Globals::Haar_Volume(r.state.T, c.entry, start), 1e-11)) << c.name;
        } else {
            EXPECT_EQ(r.state.V, c.entry);
            if (r.phase.phase != Phase::LiquidVapour)
                EXPECT_EQ(r.state.P, Globals::Haar_Pressure(r.state.T, c.entry));
        }
    }
}

// A closed volume between the coexisting volumes is liquid + vapour: its
// pressure and fugacity are those of coexistence, its energies the lever
// rule's, and it has no single-phase heat capacity or speed of sound.
TEST(StatePointFrom, LiquidPlusVapour)
{
    const StatePointResult r = StatePointFrom(StateMode::TV, celsius(25), 25.736);
    ASSERT_EQ(r.status, Status::Ok);
    EXPECT_EQ(PhaseWords(r.phase), "liquid + vapour");
    EXPECT_TRUE(near(r.state.P, 0.00316909, 1e-5)) << r.state.P;
    const Globals::Coexistence c = Globals::LiquidVapourAt(298.15);
    EXPECT_TRUE(near(FugacityAt(r.state).f, Globals::Haar_Fugacity(298.15, c.P, c.VVapour), 1e-9));
    const double x = (25.736 - c.VLiquid) / (c.VVapour - c.VLiquid);
    const double UL = ThermodynamicFunctionAt(ThermoFunction::InternalEnergy, {298.15, c.P, c.VLiquid}, EnergyUnit::PerMole).tripleScale;
    const double UV = ThermodynamicFunctionAt(ThermoFunction::InternalEnergy, {298.15, c.P, c.VVapour}, EnergyUnit::PerMole).tripleScale;
    const double U = ThermodynamicFunctionAt(ThermoFunction::InternalEnergy, r.state, EnergyUnit::PerMole).tripleScale;
    EXPECT_TRUE(near(U, (1 - x) * UL + x * UV, 1e-12));
    EXPECT_EQ(HeatCapacityAt(HeatCapacity::Isochoric, r.state, EnergyUnit::PerMole).status, Status::TwoPhase);
    EXPECT_EQ(SpecialPropertyAt(SpecialProperty::SpeedOfSound, r.state).status, Status::TwoPhase);
    // The panel's T-P search lands on the stable phase, liquid above the
    // coexistence pressure and vapour below it.
    EXPECT_EQ(PhaseWords(StatePointFrom(StateMode::TP, celsius(100), 0.1014).phase), "liquid");
    EXPECT_EQ(PhaseWords(StatePointFrom(StateMode::TP, celsius(100), 0.1012).phase), "vapour");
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
    EXPECT_EQ(SaturationBoxAt(647.1271).kind, SaturationBoxKind::Volumes);
    EXPECT_EQ(SaturationBoxAt(CriticalTemperature).kind, SaturationBoxKind::Supercritical);
    EXPECT_EQ(SaturationBoxAt(273.15).kind, SaturationBoxKind::SubTriple);
    EXPECT_EQ(SaturationBoxAt(0).kind, SaturationBoxKind::Unchanged);
    const SaturationBox b = SaturationBoxAt(373.15);
    EXPECT_TRUE(near(b.liquid, 18.7983, 1e-4));
    EXPECT_EQ(b.vapour, Globals::LiquidVapourAt(373.15).VVapour);
}

TEST(FugacityAt, LiquidAt300K)
{
    const FugacityResult r = FugacityAt(liquidAt300K());
    ASSERT_EQ(r.status, Status::Ok);
    EXPECT_TRUE(near(r.f, 0.003532630, 1e-6)) << r.f;
    EXPECT_EQ(r.coefficient, r.f / 0.1);
    EXPECT_EQ(FugacityAt({300, 0, LiquidVolume}).status, Status::MissingInput);
}

// Each scale is fixed by U and S at its reference state, so that
// H = U + PV, A = U - TS and G = H - TS hold at every state on both.
TEST(ThermodynamicFunctionAt, ConsistentScales)
{
    auto at = [](const StatePoint& s, ThermoFunction f, EnergyUnit unit = EnergyUnit::PerMole) {
        return ThermodynamicFunctionAt(f, s, unit);
    };
    using F = ThermoFunction;
    const StatePoint states[] = {
        liquidAt300K(),
        StatePointFrom(StateMode::TP, celsius(25), 0.1).state,
        StatePointFrom(StateMode::TP, kelvin(700), 50).state,
        StatePointFrom(StateMode::TP, kelvin(400), 0.1).state,
        StatePointFrom(StateMode::TV, kelvin(500), 30).state,   // liquid + vapour
    };
    for (const StatePoint& s : states) {
        for (const bool triple : {true, false}) {
            auto v = [&](F f) { return triple ? at(s, f).tripleScale : at(s, f).roomScale; };
            const double U = v(F::InternalEnergy), H = v(F::Enthalpy), S = v(F::Entropy);
            const double A = v(F::HelmholtzEnergy), G = v(F::GibbsEnergy);
            const double tol = 1e-9 * std::fabs(U) + 1e-6;
            EXPECT_NEAR(H, U + s.P * s.V, tol) << s.T << " " << s.V;
            EXPECT_NEAR(A, U - s.T * S, tol) << s.T << " " << s.V;
            EXPECT_NEAR(G, H - s.T * S, tol) << s.T << " " << s.V;
        }
        const ThermoFunctionResult mol = at(s, F::GibbsEnergy);
        const ThermoFunctionResult kg = at(s, F::GibbsEnergy, EnergyUnit::PerKilogram);
        EXPECT_EQ(kg.tripleScale, mol.tripleScale / M);
        EXPECT_EQ(kg.roomScale, mol.roomScale / M);
    }
    // The reference states: U = S = A = 0 and H = G = PV = 0.01102 J/mol
    // for the liquid at the triple point; H = -285831.8 J/mol and
    // S = 69.95 J/(mol K) at 25 degrees Celsius and 0.1 MPa.
    const StatePoint t = ReferenceState(ReferenceScale::TriplePoint);
    EXPECT_EQ(t.T, 273.16);
    EXPECT_NEAR(at(t, F::InternalEnergy).tripleScale, 0.0, 1e-9);
    EXPECT_NEAR(at(t, F::Entropy).tripleScale, 0.0, 1e-12);
    EXPECT_NEAR(at(t, F::HelmholtzEnergy).tripleScale, 0.0, 1e-9);
    EXPECT_NEAR(at(t, F::GibbsEnergy).tripleScale, 0.01102, 2e-5);
    const StatePoint r = ReferenceState(ReferenceScale::Room);
    EXPECT_NEAR(at(r, F::Enthalpy).roomScale, -285831.8, 1e-9);
    EXPECT_NEAR(at(r, F::Entropy).roomScale, 69.95, 1e-12);
    // The Gibbs energy is A + P V on the Helmholtz function's scale.
    const StatePoint s = liquidAt300K();
    const double A = Globals::Haar_Helmholtz(300, s.V);
    EXPECT_TRUE(near(GibbsEnergy(300, s.V), A + s.P * s.V, 1e-12));
    EXPECT_EQ(GibbsEnergy(0, 18), 0.0);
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
    EXPECT_EQ(SpecialPropertyAt(SpecialProperty::SpeedOfSound, cold).status, Status::Unphysical);
    EXPECT_EQ(SpecialPropertyAt(SpecialProperty::Viscosity, cold).status, Status::Ok);

    // Between the spinodals (400 K, 1000 cm3/mol) the closed volume is
    // liquid + vapour: no single-phase Cp (the equation's is negative there)
    // and no Joule-Thomson coefficient.
    const StatePoint unstable = StatePointFrom(StateMode::TV, kelvin(400), 1000).state;
    ASSERT_TRUE(unstable.complete());
    ASSERT_LT(Globals::Haar_Cp(400, 1000), 0.0);
    EXPECT_EQ(SpecialPropertyAt(SpecialProperty::JouleThomson, unstable).status, Status::TwoPhase);
    EXPECT_EQ(HeatCapacityAt(HeatCapacity::Isobaric, unstable, EnergyUnit::PerMole).status, Status::TwoPhase);

    // Cv and Cp below 0 in the compressed liquid far above the melting
    // pressure of ice VI: no result, and no w or Joule-Thomson coefficient.
    const StatePoint compressed = StatePointFrom(StateMode::TP, celsius(25), 1000).state;
    EXPECT_EQ(PhaseWords(PhaseOfRoot(compressed.T, compressed.P, compressed.V)), "metastable liquid (ice VI stable)");
    for (const HeatCapacity c : {HeatCapacity::Isochoric, HeatCapacity::Isobaric})
        EXPECT_EQ(HeatCapacityAt(c, compressed, EnergyUnit::PerMole).status, Status::Unphysical);
    EXPECT_EQ(SpecialPropertyAt(SpecialProperty::SpeedOfSound, compressed).status, Status::Unphysical);
    // Its viscosity is extrapolated: the state is denser than 15 cm3/mol.
    EXPECT_EQ(SpecialPropertyAt(SpecialProperty::Viscosity, compressed).status, Status::OutOfRange);

    // Denser than the equation reaches (3 cm3/mol at 300 K) the fugacity
    // routine has no finite value and says so with 0.
    ASSERT_EQ(Globals::Haar_Fugacity(300, 1, 3), 0.0);
    EXPECT_EQ(FugacityAt({300, 1, 3}).status, Status::NoResult);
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
    EXPECT_EQ(none.state.status, Status::OutOfRange);
    EXPECT_EQ(none.fugacity.status, Status::MissingInput);
}

} // namespace

namespace {

bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

} // namespace

// PropertiesAt, which finds the phase once and evaluates the equation once
// per state, gives each property as the single-property functions do, bit
// for bit, over a grid of T-P and T-V states: liquid, vapour, supercritical,
// liquid + vapour, metastable roots, the compressed liquid where the
// equation's heat capacities turn negative.
TEST(PropertiesAt, SameAsTheSinglePropertiesOverAGrid)
{
    int rows = 0;
    auto check = [&rows](StateMode mode, double T, double x) {
        const AllProperties all = PropertiesAt(mode, kelvin(T), x);
        const StatePointResult state = StatePointFrom(mode, kelvin(T), x);
        ASSERT_EQ(all.state.status, state.status) << T << " " << x;
        ASSERT_TRUE(same(all.state.state.V, state.state.V)) << T << " " << x;
        ASSERT_TRUE(same(all.state.state.P, state.state.P)) << T << " " << x;
        const StatePoint s = all.state.state;
        if (state.status != Status::Ok)
            return;
        ++rows;
        const FugacityResult f = FugacityAt(s);
        EXPECT_EQ(all.fugacity.status, f.status) << T << " " << x;
        EXPECT_TRUE(same(all.fugacity.f, f.f) && same(all.fugacity.coefficient, f.coefficient)) << T << " " << x;
        for (int i = 0; i < 5; ++i) {
            const ThermoFunctionResult one = ThermodynamicFunctionAt(ThermoFunction(i + 1), s, EnergyUnit::PerMole);
            EXPECT_EQ(all.functions[i].status, one.status) << i << " " << T << " " << x;
            EXPECT_TRUE(same(all.functions[i].tripleScale, one.tripleScale)) << i << " " << T << " " << x;
            EXPECT_TRUE(same(all.functions[i].roomScale, one.roomScale)) << i << " " << T << " " << x;
        }
        for (int i = 0; i < 2; ++i) {
            const ValueResult one = HeatCapacityAt(HeatCapacity(i + 6), s, EnergyUnit::PerMole);
            EXPECT_EQ(all.capacities[i].status, one.status) << i << " " << T << " " << x;
            EXPECT_TRUE(same(all.capacities[i].value, one.value)) << i << " " << T << " " << x;
        }
        for (int i = 0; i < 4; ++i) {
            const ValueResult one = SpecialPropertyAt(SpecialProperty(i + 8), s);
            EXPECT_EQ(all.special[i].status, one.status) << i << " " << T << " " << x;
            EXPECT_TRUE(same(all.special[i].value, one.value)) << i << " " << T << " " << x;
        }
    };
    for (double T = 260; T < 1300; T *= 1.023) {
        for (double P = 1e-3; P < 3000; P *= 1.7)
            check(StateMode::TP, T, P);
        if (T >= 273.16 && T < 647.096)
            for (double f : {0.999, 1.001})
                check(StateMode::TP, T, f * Globals::SaturationP(T));
        for (double V = 15; V < 1e6; V *= 1.3)
            check(StateMode::TV, T, V);
    }
    // Roots inside the liquid-vapour region that the state point keeps: the
    // vapour-side start at a pressure above the vapour spinodal's, close to
    // the critical point.
    for (double T = 640; T < 647.12; T += 0.37)
        for (double P = 18; P < 22.1; P += 0.13)
            check(StateMode::TP, T, P);
    EXPECT_GT(rows, 2000);
}

// The state point's Newton start (the ideal gas's side where that is nearer)
// finds the root the panel's start leads to, on both sides of the curve and
// above the critical temperature up to the range's end.
TEST(StatePointFrom, SameRootAsFromThePanelsStart)
{
    int compared = 0;
    for (double T = 273.16; T <= 2500; T *= 1.021)
        for (double P = 1e-3; P <= 3000; P *= 1.37) {
            const StatePointResult r = StatePointFrom(StateMode::TP, {T, TemperatureUnit::Kelvin}, P);
            // (A metastable root from the panel's start is left for the stable
            // one; that second search is the same from either start.)
            const double panel = Globals::Haar_VolumeNewton(T, P, StatePointVolumeStart(T, P));
            if (!Globals::Haar_IsVolumeRoot(T, P, panel))
                continue;
            const PhaseState phase = PhaseOfRoot(T, P, panel);
            if (phase.stable != Phase::None || phase.unstable)
                continue;
            ASSERT_TRUE(r.state.V > 0) << T << " K " << P << " MPa";
            // Where Newton from the panel's start gave up, the written
            // iteration's root is within its tolerance.
            EXPECT_NEAR(r.state.V, panel, 1e-11 * panel) << T << " K " << P << " MPa";
            ++compared;
        }
    EXPECT_GT(compared, 2000);
}
