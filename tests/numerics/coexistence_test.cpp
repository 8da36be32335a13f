// Coexisting phases: the saturated volumes, the phase-equilibrium function
// with its bounded nudge loops, the temperature of a saturated volume, and
// the coexistence iteration of the phase-equilibrium windows.
#include "Coexistence.h"
#include "Globals.h"
#include "Iterations.h"
#include "ReferenceCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Globals;
using TestSupport::Reference;

namespace {

constexpr double CriticalVolume = 55.948074534161485;

// Fills the shared arrays with a marker to see whether a call wrote them.
void markArrays()
{
    for (int i = 0; i < 7; ++i) {
        MolarVolumes[i] = -1000.0 - i;
        Fugacity[i] = -2000.0 - i;
    }
}

bool arraysMarked()
{
    for (int i = 0; i < 7; ++i)
        if (MolarVolumes[i] != -1000.0 - i || Fugacity[i] != -2000.0 - i)
            return false;
    return true;
}

} // namespace

TEST(SaturationV, ReferenceValues)
{
    const Reference table[] = {
        {"vapour at 373.15", SaturationV(0, 373.15), "30120.89"},
        {"liquid at 373.15", SaturationV(1, 373.15), "18.7983"},
        {"liquid at 273.16", SaturationV(1, 273.16), "18.0191"},
        {"vapour at 273.16", SaturationV(0, 273.16), "3711229"},
    };
    TestSupport::expectReferences(table);
    EXPECT_EQ(SaturationV(0, 647.096), CriticalVolume);
    EXPECT_EQ(SaturationV(1, 647.096), CriticalVolume);
    EXPECT_EQ(SaturationV(0, 273.15), 0.0);
    EXPECT_EQ(SaturationV(1, 647.1), 0.0);
    EXPECT_EQ(SaturationV(2, 400), 0.0);
    EXPECT_EQ(SaturationV(-1, 400), 0.0);
}

TEST(FunctionLV, NearSaturationAt373K)
{
    markArrays();
    const Reference table[] = {
        {"Function_LV(0, 373.15, 0.101418)", Function_LV(0, 373.15, 0.101418), "-0.0000926"},
        {"liquid volume", MolarVolumes[0], "18.7974"},
        {"vapour volume", MolarVolumes[1], "30122.10"},
        {"liquid fugacity", Fugacity[0], "0.0998085"},
        {"vapour fugacity", Fugacity[1], "0.0999011"},
    };
    TestSupport::expectReferences(table);
    EXPECT_EQ(Function_LV(0, 373.15, 0.101418), Fugacity[0] - Fugacity[1]);
    // Only elements 0 and 1 are written.
    for (int i = 2; i < 7; ++i) {
        EXPECT_EQ(MolarVolumes[i], -1000.0 - i);
        EXPECT_EQ(Fugacity[i], -2000.0 - i);
    }
    const Internal::LiquidVapour lv = Internal::FunctionLVCounted(0, 373.15, 0.101418, Internal::NudgeLimit);
    EXPECT_EQ(lv.liquidNudges, 0);
    EXPECT_EQ(lv.vapourNudges, 0);
}

TEST(FunctionLV, NonPositiveTemperatureOrPressureLeavesTheArrays)
{
    const double cases[][2] = {{373.15, 0}, {373.15, -1}, {0, 0.1}, {-5, 0.1}, {std::nan(""), 0.1}, {373.15, std::nan("")}};
    for (const auto& c : cases) {
        markArrays();
        EXPECT_EQ(Function_LV(0, c[0], c[1]), 0.0) << c[0] << " " << c[1];
        EXPECT_EQ(Function_LV(1, c[0], c[1]), 0.0) << c[0] << " " << c[1];
        EXPECT_TRUE(arraysMarked()) << c[0] << " " << c[1];
    }
}

// Away from saturation the nudge loops would run for a very long time (at
// 640 K and 40 MPa more than 100000 whole volume solves): they stop at the
// bound, return NaN and leave the arrays as they were.
TEST(FunctionLV, NudgeLoopsStopAtTheBound)
{
    for (std::int64_t selector : {0, 1}) {
        markArrays();
        const Internal::LiquidVapour lv = Internal::FunctionLVCounted(selector, 640, 40, Internal::NudgeLimit);
        EXPECT_TRUE(lv.limitReached) << selector;
        EXPECT_TRUE(std::isnan(lv.value)) << selector;
        EXPECT_EQ(std::max(lv.liquidNudges, lv.vapourNudges), Internal::NudgeLimit) << selector;
        EXPECT_TRUE(arraysMarked()) << selector;
    }
    // A selector that nudges nothing would repeat the same solve forever.
    const Internal::LiquidVapour other = Internal::FunctionLVCounted(2, 640, 40, Internal::NudgeLimit);
    EXPECT_TRUE(other.limitReached);
    EXPECT_EQ(other.liquidNudges + other.vapourNudges, 0);
    EXPECT_TRUE(std::isnan(Function_LV(7, 640, 40)));
    // It matters only when a loop has to run.
    EXPECT_EQ(Function_LV(7, 373.15, 0.101418), Function_LV(0, 373.15, 0.101418));
}

// Below the bound a loop's answer is unchanged: well above the saturation
// pressure the vapour solve lands on the liquid side until the pressure has
// been lowered (or the temperature raised) far enough.
TEST(FunctionLV, BoundDoesNotChangeACallThatEndsBelowIt)
{
    for (std::int64_t selector : {0, 1}) {
        const double T = 600, P = SaturationP(600) + 2;
        const Internal::LiquidVapour a = Internal::FunctionLVCounted(selector, T, P, Internal::NudgeLimit);
        const Internal::LiquidVapour b = Internal::FunctionLVCounted(selector, T, P, 100 * Internal::NudgeLimit);
        EXPECT_FALSE(a.limitReached) << selector;
        EXPECT_GT(a.vapourNudges, 50) << selector;
        EXPECT_EQ(a.value, b.value) << selector;
        EXPECT_EQ(a.vapourNudges, b.vapourNudges) << selector;
        EXPECT_EQ(Function_LV(selector, T, P), a.value) << selector;
    }
}

TEST(SaturationTV, ReferenceValuesAndPassCounts)
{
    const Reference table[] = {
        {"SaturationTV(18.8)", SaturationTV(18.8), "373.2715"},
        {"SaturationTV(1000)", SaturationTV(1000), "517.2704"},
        {"SaturationTV(55.948)", SaturationTV(55.948), "647.0960"},
    };
    TestSupport::expectReferences(table);
    EXPECT_EQ(Internal::SaturationTVCounted(18.8).passes, 39);
    // Outside the curve's volumes there is no zero: 0 after 500 passes.
    for (double V : {18.0, 10000000.0, 0.0, -5.0}) {
        const Internal::Counted r = Internal::SaturationTVCounted(V);
        EXPECT_EQ(r.value, 0.0) << V;
        EXPECT_EQ(r.passes, 500) << V;
    }
}

TEST(SeekCoexistence, BubblePointAt373K)
{
    const double T = 373.15;
    const double a = SaturationP(T);
    const CoexistenceResult r = SeekCoexistence(0, Sought::Pressure, T, 0.0, a, 0.999 * a);
    ASSERT_TRUE(r.converged);
    EXPECT_NEAR(r.value, 0.1013225, 1e-7);
    // The fugacities of the coexisting phases agree, at the volumes left in
    // the shared arrays.
    EXPECT_NEAR(Fugacity[0], Fugacity[1], 1e-12);
    EXPECT_NEAR(Haar_Pressure(T, MolarVolumes[0]), r.value, 1e-8);
    EXPECT_NEAR(Haar_Pressure(T, MolarVolumes[1]), r.value, 1e-8);
    EXPECT_LT(MolarVolumes[0], 19.0);
    EXPECT_GT(MolarVolumes[1], 30000.0);
    // Linear convergence from the saturation-curve guess: a few dozen passes.
    EXPECT_GE(r.pass, 15);
    EXPECT_LE(r.pass, 40);
}

// The equation of state boils at 0.101325 MPa slightly above 373.15 K (its
// coexistence pressure at 373.15 K is 0.1013225 MPa), not at the 373.124 K
// of the saturation curve it starts from.
TEST(SeekCoexistence, HomogenizationTemperatureFromPressure)
{
    const double P = 0.101325;
    const double a = SaturationT(P);
    for (std::int64_t selector : {0, 1}) {
        const CoexistenceResult r = SeekCoexistence(selector, Sought::Temperature, 0.0, P, a, a - 0.01);
        ASSERT_TRUE(r.converged) << selector;
        EXPECT_NEAR(r.value, 373.1507, 1e-4) << selector;
        EXPECT_NEAR(Fugacity[0], Fugacity[1], 1e-12) << selector;
    }
}

// Below 273.16 K both guesses are 0, Function_LV gives 0 twice, the first
// step is 0 and no solution is found.
TEST(SeekCoexistence, ZeroFirstStepFails)
{
    const double a = SaturationP(250);
    ASSERT_EQ(a, 0.0);
    markArrays();
    const CoexistenceResult r = SeekCoexistence(0, Sought::Pressure, 250, 0.0, a, 0.999 * a);
    EXPECT_FALSE(r.converged);
    EXPECT_TRUE(arraysMarked());
}

// A call that reaches the nudge bound ends the iteration as failed at once
// instead of running on: just above the curve's critical temperature the
// first guess lies on the extension branch, where the vapour solve needs
// nearly 19000 nudges.
TEST(SeekCoexistence, NudgeBoundEndsTheIterationAsFailed)
{
    const double T = 647.11;
    const double a = SaturationP(T);
    for (std::int64_t selector : {0, 1}) {
        const CoexistenceResult r = SeekCoexistence(selector, Sought::Pressure, T, 0.0, a, 0.999 * a);
        EXPECT_FALSE(r.converged) << selector;
        EXPECT_EQ(r.pass, 0) << selector;
    }
}

// NaN anywhere in the iteration means failure, never a converged NaN.
TEST(SeekCoexistence, NotANumberFails)
{
    int calls = 0;
    auto flv = [&](double, double) {
        ++calls;
        return calls < 5 ? 1.0 / calls : std::nan("");
    };
    const CoexistenceResult r = Internal::seekCoexistenceWith(flv, Sought::Pressure, 400, 0, 0.3, 0.2);
    EXPECT_FALSE(r.converged);
    EXPECT_EQ(calls, 5);
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        const CoexistenceResult s = SeekCoexistence(0, Sought::Pressure, 400, 0, bad, 0.2);
        EXPECT_FALSE(s.converged) << bad;
    }
}

// A coexistence point has two positive, distinct volumes and fugacities
// equal to 1e-6; the 646.7817 K vapour search ends "converged" on
// fugacities 0.8 % apart.
TEST(IsCoexistencePoint, VolumesAndFugacities)
{
    struct Case {
        double V[2], f[2];
        bool point;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {{18.8, 30150.0}, {0.0998085, 0.0998085}, true},
        {{18.8, 30150.0}, {0.0998085, 0.0998085 * (1 + 0.9e-6)}, true},
        {{18.8, 30150.0}, {0.0998085, 0.0998085 * (1 + 1.1e-6)}, false},
        {{30.1833, 70.2907}, {14.44117, 14.32759}, false},
        {{0.0, 562.873}, {22.05, 22.05}, false},
        {{60.0, 60.0}, {22.0, 22.0}, false},
        {{-1.0, 100.0}, {1.0, 1.0}, false},
        {{18.8, 30150.0}, {0.0, 0.0}, false},
        {{18.8, 30150.0}, {nan, nan}, false},
        {{nan, 30150.0}, {0.1, 0.1}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsCoexistencePoint(c.V, c.f), c.point) << c.V[0] << " " << c.V[1] << " " << c.f[0] << " " << c.f[1];
    // The search at 373.15 K leaves one.
    const double a = SaturationP(373.15);
    ASSERT_TRUE(SeekCoexistence(1, Sought::Pressure, 373.15, 0.0, a, 0.999 * a).converged);
    EXPECT_TRUE(IsCoexistencePoint(MolarVolumes, Fugacity));
}
