// The saturation curve and its inverse.
#include "Globals.h"
#include "Iterations.h"
#include "ReferenceCheck.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Globals;
using TestSupport::Reference;

TEST(SaturationP, ReferenceValues)
{
    const Reference table[] = {
        {"SaturationP(273.16)", SaturationP(273.16), "0.000611657"},
        {"SaturationP(373.15)", SaturationP(373.15), "0.101418"},
        {"SaturationP(647.0961)", SaturationP(647.0961), "23.9175"},
        {"SaturationP(700)", SaturationP(700), "42.3629"},
    };
    TestSupport::expectReferences(table);
    EXPECT_EQ(SaturationP(647.096), 22.064);
    EXPECT_EQ(SaturationP(273.15), 0.0);
    EXPECT_EQ(SaturationP(-5), 0.0);
    EXPECT_EQ(SaturationP(std::nan("")), 0.0);
}

TEST(SaturationT, ReferenceValuesAndPassCounts)
{
    const Reference table[] = {
        {"SaturationT(0.101325)", SaturationT(0.101325), "373.1243"},
        {"SaturationT(1)", SaturationT(1), "453.0280"},
        {"SaturationT(10)", SaturationT(10), "584.1474"},
        {"SaturationT(20)", SaturationT(20), "638.8972"},
        {"SaturationT(24)", SaturationT(24), "647.3907"},   // on the extension branch
    };
    TestSupport::expectReferences(table);
    EXPECT_EQ(Internal::SaturationTCounted(0.101325).passes, 39);

    // At exactly the triple-point pressure the first step is 0.
    const Internal::Counted triple = Internal::SaturationTCounted(SaturationP(273.16));
    EXPECT_NEAR(triple.value, 273.16, 1e-12);
    EXPECT_EQ(triple.passes, 1);

    // Between the curve's critical pressure and the start of the extension
    // there is no root; the secant runs all its passes.
    const Internal::Counted gap = Internal::SaturationTCounted(23);
    EXPECT_EQ(gap.value, 0.0);
    EXPECT_EQ(gap.passes, 500);
}

// Where the secant ends away from a root (22 MPa gives about 230 K, and so do
// bands near 5.35-5.57, 10.79-11.23 and 21.86-22.064 MPa), the root is found
// by bisection; every temperature of the curve comes back.
TEST(SaturationT, ReturnsTheSaturationTemperatureAlongTheWholeCurve)
{
    int failures = 0;
    for (double T = 273.16; T <= 647.09 && failures < 10; T += 0.01) {
        const double back = SaturationT(SaturationP(T));
        if (!(std::fabs(back - T) <= 1e-8 * T)) {
            ++failures;
            ADD_FAILURE() << "T " << T << " gives back " << back;
        }
    }
    for (double P : {5.35, 5.45, 5.57, 10.79, 11.0, 11.23, 21.86, 22.0, 22.06, 22.064}) {
        const double T = SaturationT(P);
        EXPECT_GE(T, 273.16) << P;
        EXPECT_NEAR(SaturationP(T), P, 1e-9 * P) << P;
    }
    // The secant's own answer stands where it converges to a root.
    EXPECT_EQ(SaturationT(0.101325), Internal::SaturationTSecant(0.101325).value);
    EXPECT_EQ(SaturationT(24), Internal::SaturationTSecant(24).value);
    // The extension branch beyond the secant's reach.
    const double hot = SaturationT(1000);
    EXPECT_NEAR(SaturationP(hot), 1000, 1e-9 * 1000);
}

TEST(SaturationT, ZeroWhereTheCurveNeverGoes)
{
    for (double P = 22.07; P <= 23.9; P += 0.01)
        EXPECT_EQ(SaturationT(P), 0.0) << P;
    EXPECT_EQ(SaturationT(22.0641), 0.0);
    // The extension never reaches 10^4.6637 MPa.
    EXPECT_EQ(SaturationT(50000), 0.0);
    EXPECT_EQ(SaturationT(1e308), 0.0);
}

// Below the triple-point pressure the curve has no root and the secant's
// answer is kept: it comes to rest below 273.16 K.
TEST(SaturationT, BelowTheTriplePointPressureAsTheSecantEnds)
{
    for (double P : {0.0005, 0.0001}) {
        const double T = SaturationT(P);
        EXPECT_EQ(T, Internal::SaturationTSecant(P).value);
        EXPECT_LT(T, 273.16);
    }
}
