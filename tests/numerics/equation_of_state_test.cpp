// The Helmholtz function, its three parts, pressure, fugacity and the caloric
// properties against reference values, the failure values, and the
// consistency of the derivatives.
#include "Globals.h"
#include "Iterations.h"
#include "ReferenceCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

using namespace Globals;
using TestSupport::Reference;

namespace {

constexpr double LiquidV = 18.07734285631749;   // liquid at 300 K and 0.1 MPa

} // namespace

TEST(Constants, IdealGasVolumeNeedsNoUnitFactor)
{
    EXPECT_NEAR(GasConstant * 300.0 / 0.1, 24943.416, 1e-9);
    EXPECT_NEAR(10.0 * GasConstant / MolarMass, SpecificGasConstant, 1e-15);
}

TEST(HaarBase, ReferenceValues)
{
    const Reference table[] = {
        {"code 0 at 500 K, 30", Haar_Base(0, 500, 30), "-121.1107"},
        {"code 1 at 500 K, 30", Haar_Base(1, 500, 30), "-2.915740"},
        {"code 2 at 500 K, 30", Haar_Base(2, 500, 30), "17897.279"},
        {"code 3 at 500 K, 30", Haar_Base(3, 500, 30), "-89.83745"},
        {"code 7 at 500 K, 30", Haar_Base(7, 500, 30), "-25.37520"},
        {"code 100 at 500 K, 30", Haar_Base(100, 500, 30), "-701.2266"},
        {"code 101 at 500 K, 30", Haar_Base(101, 500, 30), "0.9962551"},
        {"code 0 at 700 K, 1000", Haar_Base(0, 700, 1000), "5.485758"},
        {"code 0 at 300 K, 18", Haar_Base(0, 300, 18), "23.32171"},
    };
    TestSupport::expectReferences(table);
}

TEST(HaarBase, GibbsAndEnthalpyAddTheSamePV)
{
    for (double T : {300.0, 500.0, 700.0}) {
        for (double V : {18.0, 30.0, 1000.0}) {
            const double pv6 = Haar_Base(6, T, V) - Haar_Base(2, T, V);
            const double pv5 = Haar_Base(5, T, V) - Haar_Base(4, T, V);
            EXPECT_NEAR(pv6, pv5, 1e-9 * std::fabs(Haar_Base(4, T, V)) + 1e-9) << T << " " << V;
            // P V itself, from the base pressure.
            EXPECT_NEAR(pv6, Haar_Base(0, T, V) * V, 1e-6 * std::fabs(pv6) + 1e-9) << T << " " << V;
        }
    }
}

TEST(HaarBase, ZeroOutsideItsTemperatureRangeAndForUnknownCodes)
{
    for (std::int64_t code : {0, 1, 2, 3, 4, 5, 6, 7, 100, 101}) {
        EXPECT_EQ(Haar_Base(code, 200, 18), 0.0) << code;
        EXPECT_EQ(Haar_Base(code, 200, 1000), 0.0) << code;
        EXPECT_EQ(Haar_Base(code, 5345, 1000), 0.0) << code;
        EXPECT_EQ(Haar_Base(code, 500, 0), 0.0) << code;
        EXPECT_EQ(Haar_Base(code, 500, -30), 0.0) << code;
    }
    EXPECT_TRUE(std::isfinite(Haar_Base(0, 200.6, 18)));
    EXPECT_NE(Haar_Base(0, 200.6, 18), 0.0);
    for (std::int64_t code : {std::int64_t{8}, std::int64_t{-1}, std::int64_t{99}, std::int64_t{102},
                              std::numeric_limits<std::int64_t>::min()})
        EXPECT_EQ(Haar_Base(code, 500, 30), 0.0) << code;
}

TEST(HaarResidual, ReferenceValues)
{
    const Reference table[] = {
        {"code 0 at 500 K, 30", Haar_Residual(0, 500, 30), "80.53235"},
        {"code 1 at 500 K, 30", Haar_Residual(1, 500, 30), "-0.08497768"},
        {"code 2 at 500 K, 30", Haar_Residual(2, 500, 30), "-353.2723"},
        {"code 3 at 500 K, 30", Haar_Residual(3, 500, 30), "-9.012015"},
        {"code 7 at 500 K, 30", Haar_Residual(7, 500, 30), "74.41514"},
        {"code 100 at 500 K, 30", Haar_Residual(100, 500, 30), "-5165.897"},
        {"code 101 at 500 K, 30", Haar_Residual(101, 500, 30), "-0.9050124"},
        {"code 0 at 300 K, 18", Haar_Residual(0, 300, 18), "-13.57562"},
        {"code 0 at 700 K, 1000", Haar_Residual(0, 700, 1000), "-0.04233986"},
    };
    TestSupport::expectReferences(table);
}

TEST(HaarResidual, ZeroForNonPositiveArgumentsAndUnknownCodes)
{
    for (std::int64_t code : {0, 1, 2, 3, 4, 5, 6, 7, 100, 101}) {
        EXPECT_EQ(Haar_Residual(code, 0, 30), 0.0) << code;
        EXPECT_EQ(Haar_Residual(code, -500, 30), 0.0) << code;
        EXPECT_EQ(Haar_Residual(code, 500, 0), 0.0) << code;
        EXPECT_EQ(Haar_Residual(code, 500, -30), 0.0) << code;
    }
    for (std::int64_t code : {8, -1, 102})
        EXPECT_EQ(Haar_Residual(code, 500, 30), 0.0) << code;
}

// At 640 K and exactly 0.319 g/cm3 the first three additional terms sit at
// the centre of their density Gaussian: no pressure, and terms 37 and 39 give
// M g exp(-beta theta^2) to the Helmholtz energy, term 38 nothing.
TEST(HaarResidual, AdditionalTermsAtTheirCentre)
{
    double sums[6];
    Internal::ResidualAdditionalTerms(640.0, 0.319, sums);
    EXPECT_NEAR(sums[1], 0.0, 1e-150);   // only term 40's e^-418 remains
    const double theta39 = (640.0 - 641.6) / 641.6;
    const double expected = MolarMass * (-0.225 + 0.055 * std::exp(-40000.0 * theta39 * theta39));
    EXPECT_NEAR(MolarMass * sums[0], expected, 1e-12);
    EXPECT_NEAR(MolarMass * sums[0], -3.2808, 1e-4);
}

// Each code sums only what it needs; the results must be those of the one
// pass that accumulates all six sums, bit for bit.
TEST(HaarResidual, PerCodeSumsEqualTheOnePassDefinition)
{
    const double states[][2] = {{300, 18}, {500, 30}, {640, 56.474232}, {641, 55}, {700, 1000}, {273.16, 18.02},
                                {1200, 50}, {260, 17}, {647.073, 56}};
    for (const auto& s : states) {
        const double T = s[0], V = s[1];
        const double rho = MolarMass / V;
        double w[6];
        Internal::ResidualAllSums(T, rho, w);
        const double M = MolarMass;
        EXPECT_EQ(Haar_Residual(0, T, V), rho * rho * w[1]) << T << " " << V;
        EXPECT_EQ(Haar_Residual(1, T, V), M * w[0] / (GasConstant * T));
        EXPECT_EQ(Haar_Residual(2, T, V), M * w[0]);
        EXPECT_EQ(Haar_Residual(3, T, V), -M * w[3]);
        EXPECT_EQ(Haar_Residual(4, T, V), M * (w[0] - T * w[3]));
        EXPECT_EQ(Haar_Residual(5, T, V), M * (w[0] - T * w[3] + rho * w[1]));
        EXPECT_EQ(Haar_Residual(6, T, V), M * (w[0] + rho * w[1]));
        EXPECT_EQ(Haar_Residual(7, T, V), -T * M * w[4]);
        EXPECT_EQ(Haar_Residual(100, T, V), M * (2.0 * rho * w[1] + rho * rho * w[2]));
        EXPECT_EQ(Haar_Residual(101, T, V), rho * rho * w[5]);
    }
}

// The derivative codes of the base and residual parts against central
// differences of the lower codes (a wrong derivative term is off by far more
// than the 1e-5 allowed): P = rho^2 dA/drho / M, S = -dA/dT,
// Cv = T dS/dT, M dP/drho, dP/dT.
TEST(HelmholtzParts, DerivativeCodesMatchDifferences)
{
    const double states[][2] = {{300, 18}, {500, 30}, {640, 56.474232}, {645, 60}, {700, 1000}, {900, 40}};
    for (auto part : {&Haar_Base, &Haar_Residual}) {
        for (const auto& s : states) {
            const double T = s[0], V = s[1];
            // Steps large enough that the rounding of sums of terms up to 1e6
            // times larger than the result stays below the tolerance.
            const double hT = 1e-2, hV = 5e-5 * V;
            auto A = [&](double t, double v) { return part(2, t, v); };
            auto S = [&](double t, double v) { return part(3, t, v); };
            auto P = [&](double t, double v) { return part(0, t, v); };
            const double P_fd = -(A(T, V + hV) - A(T, V - hV)) / (2 * hV);
            const double S_fd = -(A(T + hT, V) - A(T - hT, V)) / (2 * hT);
            const double Cv_fd = T * (S(T + hT, V) - S(T - hT, V)) / (2 * hT);
            const double D_fd = -V * V * (P(T, V + hV) - P(T, V - hV)) / (2 * hV);
            const double E_fd = (P(T + hT, V) - P(T - hT, V)) / (2 * hT);
            auto close = [](double got, double want, double scale) {
                return std::fabs(got - want) <= 1e-5 * std::fabs(scale) + 1e-5;
            };
            EXPECT_PRED3(close, part(0, T, V), P_fd, part(0, T, V) + 1) << T << " " << V;
            EXPECT_PRED3(close, part(3, T, V), S_fd, part(3, T, V) + 1) << T << " " << V;
            EXPECT_PRED3(close, part(7, T, V), Cv_fd, part(7, T, V) + 1) << T << " " << V;
            EXPECT_PRED3(close, part(100, T, V), D_fd, part(100, T, V) + 1) << T << " " << V;
            EXPECT_PRED3(close, part(101, T, V), E_fd, part(101, T, V) + 1) << T << " " << V;
            EXPECT_NEAR(part(4, T, V), part(2, T, V) + T * part(3, T, V), 1e-9 * std::fabs(part(2, T, V)) + 1e-9);
        }
    }
}

TEST(HaarIdeal, ReferenceValues)
{
    const Reference table[] = {
        {"code 2 at 300 K", Haar_Ideal(2, 300), "-49208.243"},
        {"code 3 at 300 K", Haar_Ideal(3, 300), "197.24823"},
        {"code 4 at 300 K", Haar_Ideal(4, 300), "9966.2249"},
        {"code 7 at 300 K", Haar_Ideal(7, 300), "33.595574"},
        {"code 2 at 500 K", Haar_Ideal(2, 500), "-90541.501"},
        {"code 3 at 500 K", Haar_Ideal(3, 500), "214.74036"},
        {"code 4 at 500 K", Haar_Ideal(4, 500), "16828.677"},
        {"code 7 at 500 K", Haar_Ideal(7, 500), "35.226271"},
        {"code 2 at 1000 K", Haar_Ideal(2, 1000), "-205040.11"},
        {"code 3 at 1000 K", Haar_Ideal(3, 1000), "240.94460"},
        {"code 4 at 1000 K", Haar_Ideal(4, 1000), "35904.494"},
        {"code 7 at 1000 K", Haar_Ideal(7, 1000), "41.267785"},
    };
    TestSupport::expectReferences(table);
}

TEST(HaarIdeal, CodesItSharesAndCodesItLacks)
{
    for (double T : {1.0, 273.16, 300.0, 647.0, 2500.0}) {
        EXPECT_EQ(Haar_Ideal(5, T), Haar_Ideal(4, T)) << T;
        EXPECT_EQ(Haar_Ideal(6, T), Haar_Ideal(2, T)) << T;
        for (std::int64_t code : {0, 1, 8, 100, 101, -1})
            EXPECT_EQ(Haar_Ideal(code, T), 0.0) << code;
    }
    for (std::int64_t code : {2, 3, 4, 7}) {
        EXPECT_EQ(Haar_Ideal(code, 0), 0.0);
        EXPECT_EQ(Haar_Ideal(code, -300), 0.0);
    }
}

// At vanishing density the three parts together give the heat capacity of
// the ideal gas at constant volume: code 7 of the ideal part less R.
TEST(HaarIdeal, HeatCapacityOfTheDiluteGas)
{
    const double V = 1e10;
    const double Cv = Haar_Base(7, 300, V) + Haar_Residual(7, 300, V) + Haar_Ideal(7, 300);
    EXPECT_NEAR(Cv, Haar_Ideal(7, 300) - GasConstant, 1e-3);
    EXPECT_NEAR(Cv, 25.28, 0.005);
}

TEST(PressureFugacity, ReferenceValues)
{
    const Reference table[] = {
        {"Haar_Pressure(300, 18)", Haar_Pressure(300, 18), "9.746090"},
        {"Haar_Pressure(500, 30)", Haar_Pressure(500, 30), "-40.57839"},
        {"Haar_Pressure(700, 1000)", Haar_Pressure(700, 1000), "5.443418"},
        {"Haar_Pressure(150, 18)", Haar_Pressure(150, 18), "-21171.91"},
        {"Haar_Fugacity(373.15, 0.101418, liquid)", Haar_Fugacity(373.15, 0.101418, 18.797389947544065),
         "0.09980848"},
        {"Haar_Fugacity(373.15, 0.101418, vapour)", Haar_Fugacity(373.15, 0.101418, 30122.096792863835),
         "0.09990105"},
        {"Haar_Fugacity(300, 0.1, liquid)", Haar_Fugacity(300, 0.1, LiquidV), "0.003532630"},
    };
    TestSupport::expectReferences(table);
    EXPECT_NEAR(Haar_Pressure(300, LiquidV), 0.1, 2e-9);
    // Below the base part's range the pressure is the residual part alone.
    EXPECT_EQ(Haar_Pressure(150, 18), Haar_Residual(0, 150, 18));
}

TEST(PressureFugacity, FailureValues)
{
    EXPECT_EQ(Haar_Pressure(0, 18), 0.0);
    EXPECT_EQ(Haar_Pressure(-300, 18), 0.0);
    EXPECT_EQ(Haar_Pressure(300, 0), 0.0);
    EXPECT_EQ(Haar_Pressure(300, -18), 0.0);
    // Fugacity: the given pressure for a non-positive input, 0 when |ln(f/P)| >= 227.
    EXPECT_EQ(Haar_Fugacity(300, -1, 18), -1.0);
    EXPECT_EQ(Haar_Fugacity(0, 5, 18), 5.0);
    EXPECT_EQ(Haar_Fugacity(300, 5, 0), 5.0);
    EXPECT_EQ(Haar_Fugacity(300, 0, 18), 0.0);
    EXPECT_EQ(Haar_Fugacity(-1, -7, -1), -7.0);
    EXPECT_EQ(Haar_Fugacity(300, 1000000, 18), 0.0);
}

TEST(Caloric, ReferenceValues)
{
    const Reference table[] = {
        {"A liquid", Haar_Helmholtz(300, LiquidV), "-55087.444"},
        {"S liquid", Haar_Entropy(300, LiquidV), "70.417194"},
        {"U liquid", Haar_Energy(300, LiquidV), "-33962.286"},
        {"H liquid", Haar_Enthalpy(300, LiquidV), "-33960.478"},
        {"Cv liquid", Haar_Cv(300, LiquidV), "74.435238"},
        {"Cp liquid", Haar_Cp(300, LiquidV), "75.357995"},
        {"w liquid", Haar_Sound(300, LiquidV), "1501.9785"},
        {"mu liquid", Haar_JouleThomson(300, LiquidV), "-0.21996567"},
        {"Cv gas", Haar_Cv(700, 1000), "32.014872"},
        {"Cp gas", Haar_Cp(700, 1000), "44.043958"},
        {"w gas", Haar_Sound(700, 1000), "622.25164"},
        {"mu gas", Haar_JouleThomson(700, 1000), "6.5544262"},
        {"Cp two-phase", Haar_Cp(500, 30), "83.627681"},
        {"Cv two-phase", Haar_Cv(500, 30), "84.266213"},
        {"Cp near critical", Haar_Cp(647, 56), "100848"},
        {"Cv near critical", Haar_Cv(647, 56), "125.08"},
    };
    TestSupport::expectReferences(table);
    EXPECT_LT(Haar_Cp(500, 30), Haar_Cv(500, 30));
    EXPECT_EQ(Haar_Sound(500, 30), 0.0);
}

TEST(Caloric, ZeroForNonPositiveArguments)
{
    using Property = double (*)(double, double);
    for (Property f : {&Haar_Helmholtz, &Haar_Entropy, &Haar_Energy, &Haar_Enthalpy, &Haar_Cv, &Haar_Cp,
                       &Haar_Sound, &Haar_JouleThomson}) {
        EXPECT_EQ(f(300, -1), 0.0);
        EXPECT_EQ(f(0, 18), 0.0);
        EXPECT_EQ(f(-300, 18), 0.0);
        EXPECT_EQ(f(300, 0), 0.0);
    }
}

// Where a routine has no finite value it says so: the parts and the caloric
// properties with NaN (0 is one of their legitimate values), every other
// routine with 0.  Never an infinity, never a NaN where 0 is promised.
TEST(NoResult, NaNOrZeroWhereThereIsNoFiniteValue)
{
    const double inf = std::numeric_limits<double>::infinity();
    enum Expect { NaN, Zero };
    struct Case {
        const char* what;
        double got;
        Expect expect;
    };
    const Case cases[] = {
        // T V^2 overflows in the heat capacity of a very dilute gas.
        {"Cp(300, 1e153)", Haar_Cp(300, 1e153), NaN},
        {"w(300, 1e153)", Haar_Sound(300, 1e153), NaN},
        {"mu(300, 1e153)", Haar_JouleThomson(300, 1e153), NaN},
        {"Cp(300, 1e160): dP/drho overflows", Haar_Cp(300, 1e160), NaN},
        {"Cp(300, 1.06e163)", Haar_Cp(300, 1.06e163), NaN},
        {"Cp(300, 1e200)", Haar_Cp(300, 1e200), NaN},
        {"base dP/drho(300, 1e160)", Haar_Base(CodeDPdRho, 300, 1e160), NaN},
        // The ideal part overflows at extreme temperatures.
        {"U(1e30, 15)", Haar_Energy(1e30, 15), NaN},
        {"H(1e30, 15)", Haar_Enthalpy(1e30, 15), NaN},
        {"ideal U(1e30)", Haar_Ideal(CodeEnergy, 1e30), NaN},
        // Beyond the base part's highest density its logarithm has no value.
        {"A(300, 3)", Haar_Helmholtz(300, 3), NaN},
        {"S(300, 3)", Haar_Entropy(300, 3), NaN},
        {"base A(300, 3)", Haar_Base(CodeHelmholtz, 300, 3), NaN},
        // Infinite arguments.
        {"A(inf, 18)", Haar_Helmholtz(inf, 18), NaN},
        {"Cv(inf, 18)", Haar_Cv(inf, 18), NaN},
        {"residual dP/dT(300, -inf)", Haar_Residual(CodeDPdT, 300, -inf), Zero},
        {"ideal Cv(inf)", Haar_Ideal(CodeCv, inf), NaN},
        {"U(-inf, 18)", Haar_Energy(-inf, 18), Zero},
        {"P(300, inf)", Haar_Pressure(300, inf), Zero},
        {"f(300, inf, 18)", Haar_Fugacity(300, inf, 18), Zero},
        {"f(300, -inf, 18)", Haar_Fugacity(300, -inf, 18), Zero},
        {"f(inf, 0.1, 18)", Haar_Fugacity(inf, 0.1, 18), Zero},
        {"viscosity(inf, 18)", Haar_Viscosity(inf, 18), Zero},
        {"dielectric(inf, 18)", Haar_Dielectric(inf, 18), Zero},
        {"surface tension(inf)", Haar_SurfaceTension(inf), Zero},
    };
    for (const Case& c : cases) {
        if (c.expect == NaN)
            EXPECT_TRUE(std::isnan(c.got)) << c.what << " = " << c.got;
        else
            EXPECT_EQ(c.got, 0.0) << c.what;
    }
    // Next to those: the finite values these routines do have, also the
    // limits at an infinite argument where they are finite.
    EXPECT_NEAR(Haar_Cp(300, 1e150), 33.5956, 1e-4);
    EXPECT_EQ(Haar_Dielectric(300, inf), 1.0);
    EXPECT_EQ(Haar_Cv(300, inf), Haar_Ideal(CodeCv, 300));
    EXPECT_TRUE(std::isfinite(Haar_Energy(1e25, 15)));
    EXPECT_TRUE(std::isfinite(Haar_Helmholtz(300, 5)));
}
