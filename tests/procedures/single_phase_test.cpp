// The pressure, molar volume and temperature procedures, their first
// approaches, the root check, the analysis rows and the saturation hints.
#include "Procedures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Procedures;

namespace {

bool near(double a, double b, double relative) { return std::fabs(a - b) <= relative * std::fabs(b); }

TEST(PressureAt, TableOfCases)
{
    struct Case {
        const char* name;
        double T, V;
        Status status;
        double P;   // expected to 1e-6 relative when Ok
    };
    const Case cases[] = {
        {"liquid 300 K, 18", 300, 18, Status::Ok, 9.746090},
        {"two-phase 500 K, 30: the coexistence pressure", 500, 30, Status::Ok, 2.637293},
        {"gas 700 K, 1000", 700, 1000, Status::Ok, 5.443418},
        {"26.85 degC, 18", 26.85 + 273.15, 18, Status::Ok, 9.746090},
        {"lowest volume and temperature", 260, 15, Status::Ok, 0},
        {"volume below 15", 300, 14.99, Status::OutOfRange, 0},
        {"temperature below 260", 259.99, 18, Status::OutOfRange, 0},
        {"volume 0", 300, 0, Status::MissingInput, 0},
        {"temperature -5", -5, 18, Status::MissingInput, 0},
        {"temperature 0 K (-273.15 degC)", -273.15 + 273.15, 18, Status::MissingInput, 0},
    };
    for (const Case& c : cases) {
        const PressureResult r = PressureAt(c.T, c.V);
        EXPECT_EQ(r.status, c.status) << c.name;
        if (r.status == Status::Ok) {
            // The window's value itself, not just a close one.
            if (r.phase.phase != Phase::LiquidVapour)
                EXPECT_EQ(r.P, Globals::Haar_Pressure(c.T, c.V)) << c.name;
            if (c.P != 0)
                EXPECT_TRUE(near(r.P, c.P, 1e-6)) << c.name << " " << r.P;
        }
    }
}

TEST(MolarVolumeAt, AutomaticFirstApproachFindsTheWindowsVolumes)
{
    struct Case {
        const char* name;
        double T, P;
        double V, tolerance;
    };
    const Case cases[] = {
        {"liquid 300 K, 0.1 MPa", 300, 0.1, 18.07734285631749, 1e-12},
        {"vapour 400 K, 0.1 MPa", 400, 0.1, 32895.9645, 1e-8},
        {"supercritical 700 K", 700, 5.443418453011305, 1000, 1e-9},
    };
    for (const Case& c : cases) {
        const VolumeResult r = MolarVolumeAt(c.T, c.P, FirstApproach::Automatic);
        ASSERT_EQ(r.status, Status::Ok) << c.name;
        EXPECT_TRUE(near(r.V, c.V, c.tolerance)) << c.name << " " << r.V;
        // Newton on P and dP/drho from the first approach, which reaches the
        // written iteration's root to its tolerance.
        EXPECT_EQ(r.V, Globals::Haar_VolumeNewton(c.T, c.P, r.start)) << c.name;
        EXPECT_TRUE(near(r.V, Globals::Haar_Volume(c.T, c.P, r.start), 1e-11)) << c.name;
        EXPECT_EQ(r.density, 18.01528 / r.V) << c.name;
    }
}

TEST(MolarVolumeAt, FirstApproaches)
{
    // Ideal gas above the critical temperature, the saturation curve at and below it.
    const double above = std::nextafter(CriticalTemperature, 1e9);
    EXPECT_EQ(AutomaticVolumeStart(above, 22.04), Globals::GasConstant * above / 22.04);
    EXPECT_EQ(AutomaticVolumeStart(647.073, 22.04), Globals::SaturationV(0, 647.073) + 1.0);
    // Liquid side above the saturation pressure, vapour side at or below it.
    const double Ps = Globals::SaturationP(400);
    EXPECT_EQ(AutomaticVolumeStart(400, Ps * 1.01), Globals::SaturationV(1, 400) - 1.0);
    EXPECT_EQ(AutomaticVolumeStart(400, Ps), Globals::SaturationV(0, 400) + 1.0);
    // Below the triple point the saturation routines give 0.
    EXPECT_EQ(AutomaticVolumeStart(250, 0.1), -1.0);

    EXPECT_EQ(MolarVolumeAt(300, 0.1, FirstApproach::Manual, 17.0).start, 17.0);
    EXPECT_EQ(MolarVolumeAt(300, 0.1, FirstApproach::None, 17.0).start, 0.0);
}

TEST(MolarVolumeAt, ValidationAndNoRoot)
{
    EXPECT_EQ(MolarVolumeAt(300, 0, FirstApproach::Automatic).status, Status::MissingInput);
    EXPECT_EQ(MolarVolumeAt(0, 0.1, FirstApproach::Automatic).status, Status::MissingInput);
    EXPECT_EQ(MolarVolumeAt(300, -1, FirstApproach::Automatic).status, Status::MissingInput);
    // Without a first approach there is nothing to start from.
    EXPECT_EQ(MolarVolumeAt(300, 0.1, FirstApproach::None).status, Status::NoFirstApproach);
    EXPECT_EQ(TemperatureAt(0.1, 18, FirstApproach::None).status, Status::NoFirstApproach);
}

TEST(TemperatureAt, TableOfCases)
{
    struct Case {
        const char* name;
        double P, V;
        FirstApproach approach;
        double manual;
        Status status;
        double T;
    };
    const Case cases[] = {
        {"liquid at 0.1 MPa", 0.1, 18.07734285631749, FirstApproach::Automatic, 0, Status::Ok, 300},
        {"gas, manual 800 K", 5.443418453011305, 1000, FirstApproach::Manual, 800, Status::Ok, 700},
        // The secant creeps along the flat residual to 1.1e34 K and stops on
        // its small-step test: no root.
        {"1e7 cm3/mol at 0.005 MPa", 0.005, 1e7, FirstApproach::Automatic, 0, Status::ChangeFirstApproach, 0},
        {"no volume", 0.1, 0, FirstApproach::Automatic, 0, Status::MissingInput, 0},
        {"no pressure", 0, 18, FirstApproach::Automatic, 0, Status::MissingInput, 0},
    };
    for (const Case& c : cases) {
        const TemperatureResult r = TemperatureAt(c.P, c.V, c.approach, c.manual);
        EXPECT_EQ(r.status, c.status) << c.name;
        if (r.status == Status::Ok) {
            EXPECT_TRUE(near(r.T, c.T, 1e-9)) << c.name << " " << r.T;
            EXPECT_EQ(r.T, Globals::Haar_Temperature(c.P, c.V, r.start)) << c.name;
            EXPECT_EQ(r.celsius, r.T - 273.15) << c.name;
        }
    }
    EXPECT_GT(Globals::Haar_Temperature(0.005, 1e7, AutomaticTemperatureStart(0.005, 1e7)), 1e33);
}

TEST(TemperatureAt, AutomaticFirstApproach)
{
    EXPECT_EQ(AutomaticTemperatureStart(std::nextafter(CriticalPressure, 1e9), 50), 800.0);
    const double P = 1.0;
    const double Ts = Globals::SaturationT(P);
    const double Vl = Globals::SaturationV(1, Ts);
    const double Vv = Globals::SaturationV(0, Ts);
    EXPECT_EQ(AutomaticTemperatureStart(P, Vl * 0.99), Ts - 1.0);
    EXPECT_EQ(AutomaticTemperatureStart(P, Vv * 1.01), Ts + 1.0);
    EXPECT_EQ(AutomaticTemperatureStart(P, (Vl + Vv) / 2), Ts);
    // At the critical pressure exactly the curve still gives the start.
    EXPECT_NE(AutomaticTemperatureStart(CriticalPressure, 50), 800.0);
}

// A root found to the solver's tolerance counts; a number where the
// solver stopped without one does not.  The rule is the numerical core's
// root check, which the windows use too.
TEST(SolverResults, CountWhereTheRootCheckAcceptsThem)
{
    // Near the triple-point pressure the liquid root the solver finds misses
    // the pressure by several 1e-6 relative, yet the pressure crosses it.
    const double T = 273.16, P = 0.000611718;
    const double V = Globals::Haar_Volume(T, P, Globals::SaturationV(1, T) - 1.0);
    ASSERT_GT(V, 18.0);
    EXPECT_GT(std::fabs(Globals::Haar_Pressure(T, V) - P), 1e-6 * P);
    // (Below the equation's coexistence pressure there, so the liquid is
    // metastable and only a manual first approach finds it.)
    const VolumeResult r = MolarVolumeAt(T, P, FirstApproach::Manual, Globals::SaturationV(1, T) - 1.0);
    EXPECT_EQ(r.status, Status::Ok);
    EXPECT_TRUE(near(r.V, V, 1e-11)) << r.V;
    EXPECT_EQ(PhaseWords(r.phase), "metastable liquid (vapour stable)");

    // From the ideal gas at 6000 K and 1 kPa the volume solver creeps along
    // the flat residual to 5e22 cm3/mol and stops there: no root.
    const VolumeResult flat = MolarVolumeAt(6000, 0.001, FirstApproach::Automatic);
    EXPECT_GT(Globals::Haar_Volume(6000, 0.001, flat.start), 1e20);
    EXPECT_EQ(flat.status, Status::ChangeFirstApproach);
    EXPECT_EQ(flat.V, 0.0);
}

TEST(ZeroFunctions, RowsAsTheAnalysisWindowsList)
{
    const std::vector<ZeroFunctionRow> v = VolumeZeroFunction(300, 0.1);
    ASSERT_EQ(v.size(), 501u);
    EXPECT_EQ(v[0].x, 1.01 * 16.0);
    double V = 16;
    for (int i = 0; i < 501; ++i)
        V = 1.01 * V;
    EXPECT_EQ(v.back().x, V);
    EXPECT_EQ(v.back().zero, Globals::Haar_Pressure(300, V) - 0.1);

    const std::vector<ZeroFunctionRow> t = TemperatureZeroFunction(0.1, 18.07734285631749);
    ASSERT_EQ(t.size(), 1001u);
    EXPECT_EQ(t[0].x, 273.16);
    double T = 272.16;
    for (int i = 0; i < 1001; ++i)
        T = 1.0 + T;
    EXPECT_EQ(t.back().x, T);
    EXPECT_EQ(t.back().zero, Globals::Haar_Pressure(T, 18.07734285631749) - 0.1);

    // Without both numbers of its state a list has no rows.
    EXPECT_TRUE(VolumeZeroFunction(0, 0.1).empty());
    EXPECT_TRUE(VolumeZeroFunction(300, -1).empty());
    EXPECT_TRUE(TemperatureZeroFunction(0.1, 0).empty());
}

TEST(SaturationHints, ShownBelowTheirCriticalValues)
{
    const SaturationHint at373 = SaturationHintAtTemperature(373.15);
    EXPECT_TRUE(at373.shown);
    EXPECT_TRUE(near(at373.liquid, 18.7983, 1e-4));
    EXPECT_EQ(at373.vapour, Globals::LiquidVapourAt(373.15).VVapour);
    EXPECT_FALSE(SaturationHintAtTemperature(CriticalTemperature).shown);
    EXPECT_TRUE(SaturationHintAtTemperature(647.1271).shown);
    EXPECT_FALSE(SaturationHintAtTemperature(250).shown);

    const SaturationHint at1 = SaturationHintAtPressure(1.0);
    EXPECT_TRUE(at1.shown);
    EXPECT_EQ(at1.liquid, Globals::LiquidVapourAtPressure(1.0).VLiquid);
    EXPECT_FALSE(SaturationHintAtPressure(CriticalPressure).shown);
    EXPECT_TRUE(SaturationHintAtPressure(22.0542).shown);
}

} // namespace
