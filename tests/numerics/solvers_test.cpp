// The volume and temperature solvers: roots, pass counts and the ways they
// fail.  The solvers stop at a relative step below 1e-12, so their results
// are compared to about 1e-11 relative, not to every digit quoted.
#include "Globals.h"
#include "Iterations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Globals;

namespace {

constexpr double LiquidV = 18.07734285631749;   // liquid at 300 K and 0.1 MPa

} // namespace

TEST(HaarVolume, LiquidRootAndItsPassCount)
{
    const Internal::Counted r = Internal::HaarVolumeCounted(300, 0.1, 17);
    EXPECT_NEAR(r.value, LiquidV, 1e-11 * LiquidV);
    // The count is decided by rounding at the tolerance: 37 give or take the
    // order in which the residual sum is formed.
    EXPECT_GE(r.passes, 36);
    EXPECT_LE(r.passes, 38);
    EXPECT_EQ(Haar_Volume(300, 0.1, 17), r.value);
    EXPECT_NEAR(Haar_Volume(300, 0.1, 19), LiquidV, 1e-11 * LiquidV);
}

TEST(HaarVolume, RootDependsOnTheStart)
{
    // Vapour from a vapour-side start; the unstable middle root from a start
    // between liquid and vapour.
    const double vapour = Haar_Volume(400, 0.1, 30000);
    const double middle = Haar_Volume(300, 0.1, 100);
    EXPECT_NEAR(vapour, 32895.9645, 1e-4);
    EXPECT_NEAR(middle, 77.70873, 1e-5);
    EXPECT_NEAR(Haar_Pressure(400, vapour), 0.1, 1e-10);
    EXPECT_NEAR(Haar_Pressure(300, middle), 0.1, 1e-8);
}

// Inside the two-phase region the secant steps jump between branches; the
// outcome is decided by rounding: no root after 500 passes, or the liquid
// root near 21.4936 after many.
TEST(HaarVolume, ChaoticStartEndsInFailureOrTheLiquidRoot)
{
    const Internal::Counted r = Internal::HaarVolumeCounted(500, 10, 30);
    if (r.value == 0.0)
        EXPECT_EQ(r.passes, 500);
    else
        EXPECT_NEAR(r.value, 21.4936, 1e-4);
}

TEST(HaarTemperature, Roots)
{
    EXPECT_NEAR(Haar_Temperature(0.1, LiquidV, 310), 300.0, 1e-8);
    EXPECT_NEAR(Haar_Temperature(5.443418453011305, 1000, 800), 700.0, 1e-9);
    EXPECT_NEAR(Haar_Temperature(0.1, 30000, 400), 366.8516, 1e-4);
}

// A start that is itself a root: the first step is 0 and the start is the
// result after one pass.
TEST(Solvers, ExactRootAtTheStart)
{
    const double P = Haar_Pressure(300, 18.5);
    const Internal::Counted v = Internal::HaarVolumeCounted(300, P, 18.5);
    EXPECT_EQ(v.value, 18.5);
    EXPECT_EQ(v.passes, 1);
    const double P2 = Haar_Pressure(450, 1000);
    const Internal::Counted t = Internal::HaarTemperatureCounted(P2, 1000, 450);
    EXPECT_EQ(t.value, 450.0);
    EXPECT_EQ(t.passes, 1);
}

// The failure conventions: 0 after 500 passes, or the start value after one
// pass when adding 0.1 does not change it.
TEST(Solvers, FailuresAndDegenerateStarts)
{
    struct Case {
        const char* what;
        Internal::Counted r;
        double value;
        int passes;
    };
    const Case cases[] = {
        // A start of 0: the abscissa stays at 0 where the pressure is 0; the
        // flat-residual rule doubles a zero step until the passes run out.
        {"temperature from 0", Internal::HaarTemperatureCounted(0.1, 18, 0), 0.0, 500},
        {"volume from 0", Internal::HaarVolumeCounted(300, 0.1, 0), 0.0, 500},
        // A negative start creeps towards 0 from below and never arrives.
        {"volume from -5", Internal::HaarVolumeCounted(300, 0.1, -5), 0.0, 500},
        // NaN residuals never pass the tests.
        {"NaN pressure", Internal::HaarVolumeCounted(300, std::nan(""), 18), 0.0, 500},
        {"start 1e300", Internal::HaarVolumeCounted(300, 0.1, 1e300), 1e300, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.r.value, c.value) << c.what;
        EXPECT_EQ(c.r.passes, c.passes) << c.what;
    }
}

// Results that are not finite numbers are reported as 0, the value every
// caller takes as "nothing found".
TEST(Solvers, NeverReturnNaNOrInfinity)
{
    const double inf = std::numeric_limits<double>::infinity();
    for (double r : {Haar_Volume(300, 0, inf), Haar_Volume(inf, 0.1, 18), Haar_Volume(300, 0.1, inf),
                     Haar_Volume(300, 0.1, std::nan("")), Haar_Temperature(0, 18, inf),
                     Haar_Temperature(0.1, inf, 300), Haar_Temperature(std::nan(""), 18, 300)}) {
        EXPECT_TRUE(std::isfinite(r)) << r;
    }
}

// A solver's result is shown only when it is a root: it reproduces the
// pressure to 1e-6 of itself, or the residual changes sign right beside it
// (steep liquid at low pressure, where a root found to the iteration's
// tolerance misses the pressure by more).  Where the iteration stopped on a
// flat residual it is neither.  Roots count wherever they lie.
TEST(Solvers, RootCheck)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::nan("");
    const double flatStop = Haar_Temperature(0.005, 1e7, SaturationT(0.005) + 1);
    const double steep = Haar_Temperature(0.001, 22.5, SaturationT(0.001) - 1);
    const double cold = Haar_Temperature(0.001, 15, SaturationT(0.001) - 1);
    const double steepV = Haar_Volume(300, 0.0001, 18);
    const double hotV = Haar_Volume(6000, 0.001, GasConstant * 6000 / 0.001);
    struct Case {
        const char* what;
        bool got;
        bool root;
    };
    const Case cases[] = {
        {"liquid volume at 300 K, 0.1 MPa", Haar_IsVolumeRoot(300, 0.1, LiquidV), true},
        {"its temperature", Haar_IsTemperatureRoot(0.1, LiquidV, Haar_Temperature(0.1, LiquidV, 310)), true},
        {"unstable middle root", Haar_IsVolumeRoot(300, 0.1, Haar_Volume(300, 0.1, 100)), true},
        {"gas at 700 K", Haar_IsTemperatureRoot(5.443418453011305, 1000, Haar_Temperature(5.443418453011305, 1000, 800)), true},
        {"steep liquid at 1 kPa, 22.5 cm3/mol (about 2e-6 off)", Haar_IsTemperatureRoot(0.001, 22.5, steep), true},
        {"steep liquid at 0.1 kPa, 300 K (about 2e-5 off)", Haar_IsVolumeRoot(300, 0.0001, steepV), true},
        {"a root at about 189 K, below 260 K", Haar_IsTemperatureRoot(0.001, 15, cold), true},
        {"1.1e34 K, stopped on a flat residual", Haar_IsTemperatureRoot(0.005, 1e7, flatStop), false},
        {"5e22 cm3/mol at 6000 K, stopped on a flat residual", Haar_IsVolumeRoot(6000, 0.001, hotV), false},
        {"a volume near the liquid root", Haar_IsVolumeRoot(300, 0.1, 18.08), false},
        {"the pole of the pressure near 4.18 cm3/mol", Haar_IsVolumeRoot(300, 1, 4.1757723133895093), false},
        {"no root found (0)", Haar_IsVolumeRoot(300, 0.1, 0), false},
        {"negative", Haar_IsTemperatureRoot(0.1, LiquidV, -300), false},
        {"NaN", Haar_IsVolumeRoot(300, 0.1, nan), false},
        {"infinite", Haar_IsTemperatureRoot(0.1, LiquidV, inf), false},
        {"NaN pressure", Haar_IsVolumeRoot(300, nan, LiquidV), false},
    };
    EXPECT_NEAR(flatStop, 1.1120774045431469e+34, 1e20);
    EXPECT_GT(std::fabs(Haar_Pressure(steep, 22.5) - 0.001), 1e-6 * 0.001);
    EXPECT_LT(cold, 260.0);
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.root) << c.what;
}
