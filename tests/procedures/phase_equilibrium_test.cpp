// Homogenization conditions and the liquid-vapour equilibrium below them:
// the windows' iterations with their results and pass counts, the near-
// critical cases, and the check that a result is a coexistence point.
#include "Procedures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

using namespace Procedures;

namespace {

bool near(double a, double b, double relative) { return std::fabs(a - b) <= relative * std::fabs(b); }

HomogenizationInput temperature(double t, Homogenizes mode, TemperatureUnit unit = TemperatureUnit::Kelvin)
{
    return {Given::Temperature, mode, t, unit};
}
HomogenizationInput pressure(double p, Homogenizes mode) { return {Given::Pressure, mode, p, TemperatureUnit::Kelvin}; }

// The search as it runs on the shared arrays, for comparison.
struct Shared {
    Globals::CoexistenceResult found;
    double volumes[2];
    double fugacities[2];
};
Shared sharedSearch(std::int64_t selector, Globals::Sought sought, double given)
{
    Globals::ResetSharedState();
    Shared out{};
    if (sought == Globals::Sought::Pressure) {
        const double a = Globals::SaturationP(given);
        out.found = Globals::SeekCoexistence(selector, sought, given, 0.0, a, 0.999 * a);
    } else {
        const double a = Globals::SaturationT(given);
        out.found = Globals::SeekCoexistence(selector, sought, 0.0, given, a, a - 0.01);
    }
    for (int i = 0; i < 2; ++i) {
        out.volumes[i] = Globals::MolarVolumes[i];
        out.fugacities[i] = Globals::Fugacity[i];
    }
    return out;
}

TEST(Homogenization, ConvergedSearchesAreTheWindowsSearches)
{
    struct Case {
        const char* name;
        HomogenizationInput input;
    };
    const Case cases[] = {
        {"0.101325 MPa vapour", pressure(0.101325, Homogenizes::Vapour)},
        {"0.101325 MPa liquid", pressure(0.101325, Homogenizes::Liquid)},
        {"10 MPa vapour", pressure(10, Homogenizes::Vapour)},
        {"0.001 MPa liquid", pressure(0.001, Homogenizes::Liquid)},
        {"22 MPa vapour", pressure(22, Homogenizes::Vapour)},
        {"400 K liquid", temperature(400, Homogenizes::Liquid)},
        {"100 degC vapour", temperature(100, Homogenizes::Vapour, TemperatureUnit::Celsius)},
        {"600 K vapour", temperature(600, Homogenizes::Vapour)},
    };
    for (const Case& c : cases) {
        const HomogenizationResult r = Homogenization(c.input);
        ASSERT_EQ(r.status, Status::Ok) << c.name;
        EXPECT_EQ(r.source, CoexistenceSource::Iteration) << c.name;
        const std::int64_t selector = c.input.mode == Homogenizes::Liquid ? 0 : 1;
        const bool byT = c.input.given == Given::Temperature;
        const double given = byT ? TemperatureEntry{c.input.entry, c.input.unit}.kelvin() : c.input.entry;
        const Shared s = sharedSearch(selector, byT ? Globals::Sought::Pressure : Globals::Sought::Temperature, given);
        EXPECT_EQ(r.result, s.found.value) << c.name;
        EXPECT_EQ(r.pass, s.found.pass) << c.name;
        EXPECT_GT(r.pass, 0) << c.name;
        EXPECT_EQ(r.temperature, byT ? given : r.result) << c.name;
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(r.phases.volumes[i], s.volumes[i]) << c.name;
            EXPECT_EQ(r.phases.fugacities[i], s.fugacities[i]) << c.name;
            EXPECT_EQ(r.densities[i], 18.01528 / s.volumes[i]) << c.name;
        }
        EXPECT_TRUE(r.phases.volumes[0] < 55.948075 && r.phases.volumes[1] > 55.948075) << c.name;
        EXPECT_TRUE(near(r.phases.fugacities[0], r.phases.fugacities[1], 1e-8)) << c.name;
        EXPECT_TRUE(r.hasSurfaceTension);
        EXPECT_EQ(r.surfaceTension, Globals::Haar_SurfaceTension(r.temperature)) << c.name;
    }
    // The dew point at one atmosphere is the normal boiling point.
    EXPECT_LT(std::fabs(Homogenization(pressure(0.101325, Homogenizes::Vapour)).result - 373.12), 0.05);
}

TEST(Homogenization, AtTheCriticalPointWithoutIteration)
{
    struct Case {
        const char* name;
        HomogenizationInput input;
        double T, P, result;
    };
    const Case cases[] = {
        {"647.126 K", temperature(647.126, Homogenizes::Liquid), 647.126, CriticalPressure, CriticalPressure},
        {"647.1251 K", temperature(647.1251, Homogenizes::Vapour), 647.1251, CriticalPressure, CriticalPressure},
        {"373.976 degC", temperature(373.976, Homogenizes::Liquid, TemperatureUnit::Celsius), 373.976 + 273.15, CriticalPressure, CriticalPressure},
        {"22.055 MPa", pressure(22.055, Homogenizes::Liquid), CriticalTemperature, 22.055, CriticalTemperature},
        {"22.054 MPa", pressure(22.054, Homogenizes::Vapour), CriticalTemperature, 22.054, CriticalTemperature},
        {"22.0559 MPa", pressure(22.0559, Homogenizes::Liquid), CriticalTemperature, 22.0559, CriticalTemperature},
    };
    for (const Case& c : cases) {
        const HomogenizationResult r = Homogenization(c.input);
        ASSERT_EQ(r.status, Status::Ok) << c.name;
        EXPECT_EQ(r.source, CoexistenceSource::CriticalPoint) << c.name;
        EXPECT_EQ(r.result, c.result) << c.name;
        EXPECT_EQ(r.temperature, c.T) << c.name;
        EXPECT_EQ(r.pass, 0) << c.name;
        const double V = r.phases.volumes[0];
        EXPECT_EQ(V, r.phases.volumes[1]) << c.name;
        EXPECT_EQ(r.phases.fugacities[0], r.phases.fugacities[1]) << c.name;
        EXPECT_TRUE(near(Globals::Haar_Pressure(c.T, V), c.P, 1e-6)) << c.name;
        EXPECT_EQ(r.phases.fugacities[0], Globals::Haar_Fugacity(c.T, c.P, V)) << c.name;
        EXPECT_EQ(r.surfaceTension, Globals::Haar_SurfaceTension(c.T)) << c.name;
    }
}

TEST(Homogenization, NoSolutionAndValidation)
{
    struct Case {
        const char* name;
        HomogenizationInput input;
        Status status;
    };
    const Case cases[] = {
        {"250 K, below the saturation curve", temperature(250, Homogenizes::Liquid), Status::NoSolution},
        {"647.2 K, above the critical point", temperature(647.2, Homogenizes::Vapour), Status::AboveCriticalTemperature},
        {"647.127 K", temperature(647.127, Homogenizes::Liquid), Status::NoSolution},
        {"22.06 MPa", pressure(22.06, Homogenizes::Liquid), Status::AboveCriticalPressure},
        {"22.056 MPa", pressure(22.056, Homogenizes::Vapour), Status::AboveCriticalPressure},
        {"no parameter chosen", {Given::Nothing, Homogenizes::Liquid, 373.15, TemperatureUnit::Kelvin}, Status::NoSolution},
        // Below the triple point neither the iteration nor the direct
        // solution finds a coexistence point.
        {"0.0005 MPa vapour", pressure(0.0005, Homogenizes::Vapour), Status::NoSolution},
        {"entry 0", temperature(0, Homogenizes::Liquid), Status::MissingInput},
        {"entry -5", pressure(-5, Homogenizes::Liquid), Status::MissingInput},
        {"0 degC, as typed", temperature(0, Homogenizes::Liquid, TemperatureUnit::Celsius), Status::MissingInput},
        {"no mode", temperature(400, Homogenizes::Unchosen), Status::MissingInput},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Homogenization(c.input).status, c.status) << c.name;
}

// Where the iteration ends on no coexistence point (a failed liquid solve
// lets it settle on a vapour near 1500 K; at 646.7817 K in the vapour mode
// its small-step test is met across a jump of the fugacity difference, the
// fugacities 0.8 % apart; near the critical point it does not converge),
// the result is the direct solution of the phase equilibrium, with both
// fugacities at its own temperature and pressure and no pass count.
TEST(Homogenization, DirectSolutionWhereTheIterationFindsNone)
{
    struct Case {
        const char* name;
        HomogenizationInput input;
    };
    const Case cases[] = {
        {"646.7817 K vapour", temperature(646.7817, Homogenizes::Vapour)},
        {"647 K vapour", temperature(647, Homogenizes::Vapour)},
        {"647.1 K liquid", temperature(647.1, Homogenizes::Liquid)},
        {"373.95 degC liquid", temperature(373.95, Homogenizes::Liquid, TemperatureUnit::Celsius)},
        {"22.04 MPa liquid", pressure(22.04, Homogenizes::Liquid)},
        {"22.05 MPa liquid", pressure(22.05, Homogenizes::Liquid)},
        {"22.0535 MPa vapour", pressure(22.0535, Homogenizes::Vapour)},
    };
    for (const Case& c : cases) {
        const HomogenizationResult r = Homogenization(c.input);
        ASSERT_EQ(r.status, Status::Ok) << c.name;
        EXPECT_EQ(r.source, CoexistenceSource::DirectSolution) << c.name;
        const bool byT = c.input.given == Given::Temperature;
        const double given = byT ? TemperatureEntry{c.input.entry, c.input.unit}.kelvin() : c.input.entry;
        const Globals::Coexistence d = byT ? Globals::LiquidVapourAt(given) : Globals::LiquidVapourAtPressure(given);
        ASSERT_TRUE(d.found) << c.name;
        EXPECT_EQ(r.result, byT ? d.P : d.T) << c.name;
        EXPECT_EQ(r.temperature, d.T) << c.name;
        EXPECT_EQ(r.pass, 0) << c.name;
        EXPECT_EQ(r.phases.volumes[0], d.VLiquid) << c.name;
        EXPECT_EQ(r.phases.volumes[1], d.VVapour) << c.name;
        EXPECT_EQ(r.phases.fugacities[0], Globals::Haar_Fugacity(d.T, d.P, d.VLiquid)) << c.name;
        EXPECT_EQ(r.phases.fugacities[1], Globals::Haar_Fugacity(d.T, d.P, d.VVapour)) << c.name;
        EXPECT_EQ(r.densities[1], 18.01528 / d.VVapour) << c.name;
        EXPECT_EQ(r.surfaceTension, Globals::Haar_SurfaceTension(d.T)) << c.name;

        // The written iteration ends on no coexistence point there.
        const std::int64_t selector = c.input.mode == Homogenizes::Liquid ? 0 : 1;
        const Shared s = sharedSearch(selector, byT ? Globals::Sought::Pressure : Globals::Sought::Temperature, given);
        EXPECT_FALSE(s.found.converged && Globals::IsCoexistencePoint(s.volumes, s.fugacities)) << c.name;
    }
    // A stopped search is not replaced.
    const std::atomic<bool> stop{true};
    EXPECT_EQ(Homogenization(pressure(22.05, Homogenizes::Liquid), &stop).status, Status::NoSolution);
}

TEST(HomogenizationTemperature, OfAMolarVolume)
{
    const HomogenizationTemperatureResult r = HomogenizationTemperature(18.8);
    ASSERT_EQ(r.status, Status::Ok);
    EXPECT_EQ(r.celsius, r.kelvin - 273.15);
    EXPECT_TRUE(near(Globals::LiquidVapourAt(r.kelvin).VLiquid, 18.8, 1e-12));
    EXPECT_EQ(HomogenizationTemperature(18.0).status, Status::Error);   // denser than any saturated liquid
    EXPECT_EQ(HomogenizationTemperature(4e6).status, Status::Error);    // lighter than the vapour at the triple point
    EXPECT_EQ(HomogenizationTemperature(1000).status, Status::Ok);
    // Around the density maximum the liquid volume takes V twice: the
    // higher temperature is where the volume turns one-phase for good.
    EXPECT_GT(HomogenizationTemperature(18.017).celsius, 4.0);
    EXPECT_NEAR(HomogenizationTemperature(CriticalVolume).kelvin, CriticalTemperature, 1e-6);
}

// The bubble point and the dew point of a temperature give back that
// temperature as the homogenization temperature of their volumes: the
// bubble-dew point and the liquid-vapour windows agree on Th.
TEST(HomogenizationTemperature, RoundTripWithTheBubbleAndDewPoints)
{
    // To 1e-9 K where the liquid volume changes with temperature by more than
    // its own resolution (1e-11 relative) allows for; near the density
    // maximum the liquid volume barely moves and the bubble point at 0.5
    // degrees Celsius has a second, higher one.
    for (const double t : {0.5, 25.0, 100.0, 200.0, 300.0, 370.0, 373.0}) {
        for (const Homogenizes mode : {Homogenizes::Liquid, Homogenizes::Vapour}) {
            if (t < 1 && mode == Homogenizes::Liquid)
                continue;
            const HomogenizationResult h = Homogenization(temperature(t, mode, TemperatureUnit::Celsius));
            ASSERT_EQ(h.status, Status::Ok) << t;
            const double V = h.phases.volumes[mode == Homogenizes::Liquid ? 0 : 1];
            const HomogenizationTemperatureResult th = HomogenizationTemperature(V);
            ASSERT_EQ(th.status, Status::Ok) << t;
            EXPECT_NEAR(th.celsius, t, t < 50 && mode == Homogenizes::Liquid ? 1e-7 : 1e-9) << t << (mode == Homogenizes::Liquid ? " liquid" : " vapour");
        }
    }
}

TEST(LiquidVapourEquilibrium, BelowTheHomogenizationTemperature)
{
    struct Case {
        const char* name;
        double V, T;
    };
    const Case cases[] = {
        {"18.8 at 50 degC", 18.8, 50 + 273.15},
        {"18.8 at 373.2 K", 18.8, 373.2},
        {"1000 at 400 K", 1000, 400},
        {"50 at 640 K", 50, 640},
        {"1e5 at 0.02 degC", 1e5, 0.02 + 273.15},
    };
    for (const Case& c : cases) {
        const double Thc = HomogenizationTemperature(c.V).celsius;
        const LiquidVapourResult r = LiquidVapourEquilibrium(c.V, Thc, c.T);
        ASSERT_EQ(r.status, Status::Ok) << c.name;
        const Shared s = sharedSearch(0, Globals::Sought::Pressure, c.T);
        EXPECT_EQ(r.P, s.found.value) << c.name;
        EXPECT_TRUE(near(r.P, Globals::SaturationP(c.T), 2e-3)) << c.name;
        const double VL = r.phases.volumes[0];
        const double VV = r.phases.volumes[1];
        EXPECT_EQ(VL, s.volumes[0]) << c.name;
        EXPECT_EQ(VV, s.volumes[1]) << c.name;
        EXPECT_TRUE(VL > 0 && VL < c.V && c.V < VV) << c.name;
        EXPECT_EQ(r.densities[0], 18.01528 / VL) << c.name;
        ASSERT_EQ(r.fractionStatus, Status::Ok) << c.name;
        EXPECT_EQ(r.liquidFraction, VL * (c.V - VV) / (c.V * (VL - VV))) << c.name;
        EXPECT_TRUE(near(r.liquidFraction, (VV - c.V) / (VV - VL) * VL / c.V, 1e-12)) << c.name;
        EXPECT_EQ(r.vapourFraction, 1.0 - r.liquidFraction) << c.name;
        EXPECT_EQ(r.surfaceTension, Globals::Haar_SurfaceTension(c.T)) << c.name;
    }
}

// At 646.6 K the iteration's liquid solve fails: the direct solution.
TEST(LiquidVapourEquilibrium, DirectSolutionWhereTheIterationFindsNone)
{
    const LiquidVapourResult r = LiquidVapourEquilibrium(50, HomogenizationTemperature(50).celsius, 646.6);
    ASSERT_EQ(r.status, Status::Ok);
    EXPECT_EQ(r.source, CoexistenceSource::DirectSolution);
    const Globals::Coexistence d = Globals::LiquidVapourAt(646.6);
    ASSERT_TRUE(d.found);
    EXPECT_EQ(r.P, d.P);
    EXPECT_EQ(r.pass, 0);
    EXPECT_EQ(r.phases.volumes[0], d.VLiquid);
    EXPECT_EQ(r.phases.volumes[1], d.VVapour);
    ASSERT_EQ(r.fractionStatus, Status::Ok);
    EXPECT_EQ(r.liquidFraction, d.VLiquid * (50 - d.VVapour) / (50 * (d.VLiquid - d.VVapour)));
}

// Close below the homogenization temperature of 50 cm3/mol from the
// saturation correlations, the equation of state's liquid is already less
// dense than the given volume: no split into two phases.
TEST(LiquidVapourEquilibrium, FractionsOutsideZeroToOneAreAnError)
{
    const LiquidVapourResult r = LiquidVapourEquilibrium(50, 647.0 - 273.15, 646.87);
    ASSERT_EQ(r.status, Status::Ok);
    EXPECT_GT(r.P, 21);
    EXPECT_GT(r.phases.volumes[0], 50);
    EXPECT_EQ(r.fractionStatus, Status::Error);
}

TEST(LiquidVapourEquilibrium, Validation)
{
    const double Thc = HomogenizationTemperature(18.8).celsius;
    struct Case {
        const char* name;
        double V, Thc, T;
    };
    const Case cases[] = {
        {"at the homogenization temperature", 18.8, Thc, Thc + 273.15},
        {"above it", 18.8, Thc, 374},
        {"at the triple point", 18.8, Thc, 273.16},
        {"below it", 18.8, Thc, 273},
        {"no temperature", 18.8, Thc, 0},
        {"no homogenization temperature", 18.8, 0, 300},
        {"volume 0", 0, Thc, 300},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LiquidVapourEquilibrium(c.V, c.Thc, c.T).status, Status::MissingInput) << c.name;
}

TEST(PhaseEquilibria, StopBreaksOffAsNoSolution)
{
    const std::atomic<bool> stop{true};
    EXPECT_EQ(Homogenization(temperature(400, Homogenizes::Liquid), &stop).status, Status::NoSolution);
    EXPECT_EQ(LiquidVapourEquilibrium(18.8, 100, 320, &stop).status, Status::NoSolution);
    // At the critical point there is nothing to break off.
    EXPECT_EQ(Homogenization(temperature(647.126, Homogenizes::Liquid), &stop).status, Status::Ok);
}

// The phase diagram's curve: the direct solution at each of its
// temperatures, from the triple point to just below the critical point.
TEST(LiquidVapourCurve, DirectSolutionsFromTheTriplePointUp)
{
    const std::vector<CurvePoint> curve = LiquidVapourCurve();
    ASSERT_EQ(curve.size(), 1 + 745 + 8 + 1u);   // 273.16 K, 274 to 646 K by 0.5 K, the near-critical ones, the end
    EXPECT_EQ(curve.front().T, 273.16);
    EXPECT_EQ(curve[1].T, 274.0);
    EXPECT_EQ(curve.back().T, CurveEndTemperature);
    for (std::size_t i : {std::size_t(0), std::size_t(400), curve.size() - 1}) {
        const Globals::Coexistence d = Globals::LiquidVapourAt(curve[i].T);
        EXPECT_EQ(curve[i].P, d.P) << i;
        EXPECT_EQ(curve[i].VLiquid, d.VLiquid) << i;
        EXPECT_EQ(curve[i].VVapour, d.VVapour) << i;
    }
    EXPECT_FALSE(LiquidVapourCurveAt(273.0).has_value());
    EXPECT_FALSE(LiquidVapourCurveAt(647.2).has_value());
}

// Searches on several threads at once give what each gives alone.
TEST(PhaseEquilibria, ThreadSafe)
{
    const HomogenizationInput inputs[] = {
        temperature(373.15, Homogenizes::Liquid), temperature(600, Homogenizes::Vapour),
        pressure(1.0, Homogenizes::Liquid),       pressure(20, Homogenizes::Vapour),
        temperature(646.5, Homogenizes::Liquid),  pressure(0.01, Homogenizes::Vapour),
    };
    std::vector<HomogenizationResult> alone;
    for (const HomogenizationInput& in : inputs)
        alone.push_back(Homogenization(in));
    // Each input twice at once.
    const std::size_t n = std::size(inputs);
    std::vector<HomogenizationResult> together(2 * n);
    std::vector<std::thread> threads;
    for (std::size_t k = 0; k < 2 * n; ++k)
        threads.emplace_back([&, k] { together[k] = Homogenization(inputs[k % n]); });
    for (std::thread& t : threads)
        t.join();
    for (std::size_t k = 0; k < 2 * n; ++k) {
        const HomogenizationResult& a = alone[k % n];
        EXPECT_EQ(together[k].status, a.status) << k;
        EXPECT_EQ(together[k].result, a.result) << k;
        EXPECT_EQ(together[k].pass, a.pass) << k;
        EXPECT_EQ(together[k].phases.volumes[0], a.phases.volumes[0]) << k;
        EXPECT_EQ(together[k].phases.fugacities[1], a.phases.fugacities[1]) << k;
    }
}

} // namespace
