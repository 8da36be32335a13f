// The direct solution of the liquid-vapour equilibrium: found from the
// triple point to the critical point of the equation with both equalities
// (checked with the public routines), in agreement with the written
// coexistence iteration, invertible by pressure, false at once outside its
// range, and free of shared state.
#include "Coexistence.h"
#include "Globals.h"
#include "Iterations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

using namespace Globals;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
const double notANumber = std::numeric_limits<double>::quiet_NaN();

// 273.16 K to 647.1259 K: 1 K steps, 0.01 K from 640 K, 0.0001 K over the
// last hundredth of a kelvin, and the bounds themselves.
std::vector<double> temperatureTable()
{
    std::vector<double> Ts;
    for (double T = 273.16; T < 640.0; T += 1.0)
        Ts.push_back(T);
    for (int i = 0; i < 712; ++i)
        Ts.push_back(640.0 + 0.01 * i);
    for (int i = 0; i <= 59; ++i)
        Ts.push_back(647.12 + 0.0001 * i);
    Ts.push_back(647.1259);
    return Ts;
}

// The two equalities as the header states them, with the public routines:
// pressures and fugacities (at the vapour's pressure) to 1e-12 relative, or
// within what a change of 1e-11 of the liquid volume makes.
void expectCoexistence(const Coexistence& c, double T)
{
    ASSERT_TRUE(c.found) << T;
    EXPECT_EQ(c.T, T);
    EXPECT_GT(c.VLiquid, 0.0) << T;
    EXPECT_LT(c.VLiquid, c.VVapour) << T;
    const double PL = Haar_Pressure(T, c.VLiquid);
    const double PV = Haar_Pressure(T, c.VVapour);
    EXPECT_EQ(c.P, PV) << T;
    const double K = (Haar_Base(CodeDPdRho, T, c.VLiquid) + Haar_Residual(CodeDPdRho, T, c.VLiquid)) / c.VLiquid;
    EXPECT_GT(K, 0.0) << T;
    EXPECT_LE(std::fabs(PL - PV), 1e-12 * PV + 1e-11 * K) << T;
    const double fL = Haar_Fugacity(T, c.P, c.VLiquid);
    const double fV = Haar_Fugacity(T, c.P, c.VVapour);
    EXPECT_LE(std::fabs(fL / fV - 1.0), 1e-12 + 1e-11 * K * c.VLiquid / (GasConstant * T) + 1e-15) << T;
}

} // namespace

TEST(LiquidVapourAt, FoundWithBothEqualitiesUpToTheCriticalPoint)
{
    int most = 0;
    for (double T : temperatureTable()) {
        const Coexistence c = LiquidVapourAt(T);
        expectCoexistence(c, T);
        most = std::max(most, c.iterations);
    }
    // A handful of Newton steps, more only where two starts are tried.
    EXPECT_LE(most, 60);
}

// Where the equation's rounding allows, the equalities hold to 1e-12 of
// the pressure and the fugacity themselves: the pressures from 620 K, the
// fugacities from 400 K up to the critical point.
TEST(LiquidVapourAt, StrictEqualitiesWhereRoundingAllows)
{
    for (double T : {400.0, 500.0, 600.0, 620.0, 640.0, 646.0, 647.0, 647.12, 647.1259}) {
        const Coexistence c = LiquidVapourAt(T);
        ASSERT_TRUE(c.found) << T;
        if (T >= 620.0)
            EXPECT_LE(std::fabs(Haar_Pressure(T, c.VLiquid) / c.P - 1.0), 1e-12) << T;
        EXPECT_LE(std::fabs(Haar_Fugacity(T, c.P, c.VLiquid) / Haar_Fugacity(T, c.P, c.VVapour) - 1.0), 1e-12) << T;
    }
}

// The written iteration on the fugacity difference, where it converges with
// a liquid and a vapour, finds the same pressure up to 646 K.
TEST(LiquidVapourAt, AgreesWithTheWrittenIteration)
{
    std::vector<double> Ts;
    for (double T = 273.16; T < 640.0; T += 7.0)
        Ts.push_back(T);
    for (double T = 640.0; T <= 646.0; T += 0.25)
        Ts.push_back(T);
    int compared = 0;
    for (double T : Ts) {
        const Coexistence c = LiquidVapourAt(T);
        ASSERT_TRUE(c.found) << T;
        const double a = SaturationP(T);
        for (std::int64_t selector : {0, 1}) {
            const CoexistenceResult r = SeekCoexistence(selector, Sought::Pressure, T, 0.0, a, 0.999 * a);
            if (!r.converged || !(MolarVolumes[0] > 0.0))
                continue;
            ++compared;
            EXPECT_NEAR(r.value, c.P, 1e-9 * c.P) << T << " " << selector;
            EXPECT_NEAR(MolarVolumes[0], c.VLiquid, 1e-6 * c.VLiquid) << T << " " << selector;
            EXPECT_NEAR(MolarVolumes[1], c.VVapour, 1e-6 * c.VVapour) << T << " " << selector;
        }
    }
    EXPECT_GT(compared, 2 * int(Ts.size()) * 9 / 10);
}

// Near 646.6871 K the equation has a second liquid branch, and liquid and
// vapour coexist on either: the written iteration, from the correlations,
// stays on the outer branch; the stable pair is the one with the lower
// pressure, on the inner branch.
TEST(LiquidVapourAt, StableLiquidBeyondTheEquationsBranchChange)
{
    const double T = 646.6875;
    const Coexistence c = LiquidVapourAt(T);
    expectCoexistence(c, T);
    EXPECT_NEAR(c.VLiquid, 50.78, 0.01);
    const double a = SaturationP(T);
    const CoexistenceResult outer = SeekCoexistence(0, Sought::Pressure, T, 0.0, a, 0.999 * a);
    ASSERT_TRUE(outer.converged);
    EXPECT_NEAR(MolarVolumes[0], 49.29, 0.01);
    EXPECT_LT(c.P, outer.value * (1 - 1e-8));
    // Just below the change the outer branch is the stable one.
    const Coexistence below = LiquidVapourAt(646.6868);
    EXPECT_NEAR(below.VLiquid, 49.15, 0.01);
}

TEST(LiquidVapourAtPressure, ReturnsTheTemperature)
{
    std::vector<double> Ts = temperatureTable();
    for (double T : Ts) {
        const Coexistence c = LiquidVapourAt(T);
        const Coexistence back = LiquidVapourAtPressure(c.P);
        ASSERT_TRUE(back.found) << T;
        // As exact as the pressure along the curve is: ln P to the
        // fugacities' agreement, about 2e-10 at the triple point.
        EXPECT_NEAR(back.T, T, 1e-10 * T) << T;
        expectCoexistence(back, back.T);
        EXPECT_NEAR(back.P, c.P, 2e-10 * c.P) << T;
    }
    // The normal boiling point of the equation.
    const Coexistence boil = LiquidVapourAtPressure(0.101325);
    ASSERT_TRUE(boil.found);
    EXPECT_NEAR(boil.T, 373.1507, 1e-4);
}

// Above the critical point, below the triple point and for arguments that
// are no state, nothing is sought at all.
TEST(LiquidVapourAt, FalseAtOnceOutsideItsRange)
{
    using Internal::EquationCriticalPressure;
    using Internal::EquationCriticalTemperature;
    for (double T : {EquationCriticalTemperature, 647.128, 650.0, 1e300, inf, 273.15, 0.0, -300.0, -inf, notANumber}) {
        const Coexistence c = LiquidVapourAt(T);
        EXPECT_FALSE(c.found) << T;
        EXPECT_EQ(c.iterations, 0) << T;
    }
    for (double P : {EquationCriticalPressure, 22.0543, 22.1, 1e300, inf, 0.0006, 0.0, -1.0, -inf, notANumber}) {
        const Coexistence c = LiquidVapourAtPressure(P);
        EXPECT_FALSE(c.found) << P;
        EXPECT_EQ(c.iterations, 0) << P;
    }
}

// The constants of the range: the critical temperature is where the
// isotherms stop having a region of dP/drho < 0, and the triple-point
// pressure is the coexistence pressure at 273.16 K.
TEST(LiquidVapourAt, RangeConstantsBelongToTheEquation)
{
    auto leastSlope = [](double T) {
        double least = inf;
        for (double V = 58.0; V <= 64.0; V += 0.001)
            least = std::min(least, Haar_Base(CodeDPdRho, T, V) + Haar_Residual(CodeDPdRho, T, V));
        return least;
    };
    EXPECT_LT(leastSlope(Internal::EquationCriticalTemperature - 1e-6), 0.0);
    EXPECT_GT(leastSlope(Internal::EquationCriticalTemperature + 1e-6), 0.0);
    const Coexistence triple = LiquidVapourAt(273.16);
    ASSERT_TRUE(triple.found);
    EXPECT_NEAR(triple.P, Internal::EquationTriplePressure, 1e-15 * triple.P);
    const Coexistence back = LiquidVapourAtPressure(Internal::EquationTriplePressure);
    ASSERT_TRUE(back.found);
    EXPECT_NEAR(back.T, 273.16, 1e-9);
}

// No shared state: the shared arrays stay as they were, and results from
// several threads at once are those of one thread.
TEST(LiquidVapourAt, ThreadSafeAndWritesNoSharedState)
{
    for (int i = 0; i < 7; ++i)
        MolarVolumes[i] = Fugacity[i] = -1.0 - i;
    const std::vector<double> Ts = temperatureTable();
    std::vector<Coexistence> serial;
    for (double T : Ts)
        serial.push_back(LiquidVapourAt(T));
    std::vector<std::vector<Coexistence>> parallel(4);
    std::vector<std::thread> threads;
    for (auto& out : parallel)
        threads.emplace_back([&Ts, &out] {
            for (double T : Ts)
                out.push_back(LiquidVapourAtPressure(LiquidVapourAt(T).P));
        });
    for (auto& t : threads)
        t.join();
    for (const auto& out : parallel)
        for (std::size_t i = 0; i < Ts.size(); ++i) {
            EXPECT_EQ(out[i].P, LiquidVapourAtPressure(serial[i].P).P) << Ts[i];
            EXPECT_EQ(out[i].VLiquid, LiquidVapourAtPressure(serial[i].P).VLiquid) << Ts[i];
        }
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(MolarVolumes[i], -1.0 - i);
        EXPECT_EQ(Fugacity[i], -1.0 - i);
    }
}
