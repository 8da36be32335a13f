// The one-pass properties at a known (T, V) and the Newton density solve
// against the routines they stand in for.
#include "Globals.h"
#include "Iterations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace Globals;

namespace {

// Bit for bit, with NaN equal to NaN.
bool same(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

struct TV {
    double T, V;
};

// Liquid, vapour, supercritical and near-critical states, the compressed
// liquid where Cv or Cp is not positive, the densest states where the base
// part's logarithm has no value, and states outside the domain.
std::vector<TV> tableOfStates()
{
    std::vector<TV> states = {
        {300, 18.07734285631749}, {273.16, 18.0182}, {373.15, 30185.0}, {647.1271494225272, 60.6909},
        {647.2, 56.0}, {700, 1000}, {1273, 20}, {2500, 10}, {300, 15.0}, {273.16, 12.0}, {300, 4.0},
        {300, 1e160}, {1e30, 18}, {0, 18}, {300, 0}, {-1, 18}, {300, -5}, {300, INFINITY}, {NAN, 18},
    };
    for (double T = 260; T < 2600; T *= 1.07)
        for (double V = 14; V < 1e7; V *= 1.19)
            states.push_back({T, V});
    return states;
}

} // namespace

// Every member of Haar_State bit-identical to its routine over a table of
// states, also where there is no result (0 or NaN).
TEST(OnePass, BitIdenticalToTheSeparateRoutines)
{
    int compared = 0;
    for (const TV& s : tableOfStates()) {
        const StateValues v = Haar_State(s.T, s.V);
        const double P = Haar_Pressure(s.T, s.V);
        const double G = s.T > 0 && s.V > 0 ? Haar_Base(CodeGibbs, s.T, s.V) + Haar_Residual(CodeGibbs, s.T, s.V)
                + Haar_Ideal(CodeGibbs, s.T)
                                             : 0.0;
        const struct {
            const char* name;
            double one, separate;
        } pairs[] = {
            {"P", v.P, P},
            {"A", v.A, Haar_Helmholtz(s.T, s.V)},
            {"S", v.S, Haar_Entropy(s.T, s.V)},
            {"U", v.U, Haar_Energy(s.T, s.V)},
            {"H", v.H, Haar_Enthalpy(s.T, s.V)},
            {"G", v.G, G},
            {"Cv", v.Cv, Haar_Cv(s.T, s.V)},
            {"Cp", v.Cp, Haar_Cp(s.T, s.V)},
            {"w", v.w, Haar_Sound(s.T, s.V)},
            {"muJT", v.muJT, Haar_JouleThomson(s.T, s.V)},
            {"f", Haar_Fugacity(v, s.T, P, s.V), Haar_Fugacity(s.T, P, s.V)},
            {"f at 0.1", Haar_Fugacity(v, s.T, 0.1, s.V), Haar_Fugacity(s.T, 0.1, s.V)},
        };
        for (const auto& p : pairs) {
            EXPECT_TRUE(same(p.one, p.separate)) << p.name << " at T " << s.T << " V " << s.V << ": " << p.one
                                                 << " vs " << p.separate;
            ++compared;
        }
        double Pn, D;
        Haar_PressureAndSlope(s.T, s.V, Pn, D);
        EXPECT_TRUE(same(Pn, P)) << s.T << " " << s.V;
        EXPECT_TRUE(same(D, Haar_Base(CodeDPdRho, s.T, s.V) + Haar_Residual(CodeDPdRho, s.T, s.V))) << s.T << " " << s.V;
    }
    EXPECT_GT(compared, 10000);
}

namespace {

// The starts the procedures take: beside the saturated volume on the side of
// the pressure (0.2 and 1 cm3/mol off), a fixed near-critical volume, and
// the ideal gas above the critical temperature.
std::vector<double> startsAt(double T, double P)
{
    std::vector<double> starts;
    if (T < 647.067) {
        const bool liquid = P > SaturationP(T);
        for (double offset : {0.2, 1.0})
            starts.push_back(liquid ? SaturationV(1, T) - offset : SaturationV(0, T) + offset);
    } else {
        starts.push_back(54.136030627024624);
    }
    if (T > 647.073)
        starts.push_back(GasConstant * T / P);
    return starts;
}

} // namespace

// The Newton solve against the written iteration from the same starts, over
// a grid on both sides of the saturation curve, close to it and above the
// critical point: the same root to 1e-11 wherever the written one finds a
// root, and never a root lost.
TEST(VolumeNewton, SameRootAsTheWrittenIteration)
{
    int compared = 0, fellBack = 0, worse = 0;
    double largest = 0.0;
    std::vector<double> pressures;
    for (double P = 1e-3; P <= 1000; P *= 1.13)
        pressures.push_back(P);
    for (double T = 273.16; T <= 1273; T += 3.7) {
        // Beside the curve: 0.1 % and 1 % above and below the saturation pressure.
        std::vector<double> here = pressures;
        if (T < 647.096)
            for (double f : {0.99, 0.999, 1.001, 1.01})
                here.push_back(f * SaturationP(T));
        for (double P : here) {
            for (double V0 : startsAt(T, P)) {
                const double written = Haar_Volume(T, P, V0);
                const Internal::Counted newton = Internal::HaarVolumeNewtonCounted(T, P, V0);
                fellBack += newton.passes < 0;
                const bool writtenRoot = Haar_IsVolumeRoot(T, P, written);
                const bool newtonRoot = Haar_IsVolumeRoot(T, P, newton.value);
                if (writtenRoot) {
                    ++compared;
                    const double d = std::fabs(newton.value - written) / written;
                    largest = std::max(largest, d);
                    EXPECT_TRUE(newtonRoot) << "T " << T << " P " << P << " V0 " << V0;
                    EXPECT_LE(d, 1e-11) << "T " << T << " P " << P << " V0 " << V0 << ": " << newton.value
                                        << " vs " << written;
                } else if (newtonRoot) {
                    ++worse;   // a root where the written iteration found none: reported, allowed
                }
            }
        }
    }
    std::printf("compared %d, fell back %d, roots the written iteration missed %d, largest difference %.3g\n",
                compared, fellBack, worse, largest);
    EXPECT_GT(compared, 10000);
}

// Where dP/drho is not positive at the start (at 500 K, 30 cm3/mol lies
// between the liquid spinodal and the loop inside the liquid-vapour region)
// Newton does not start: the written iteration's result stands, as it does
// for inputs outside the domain.  From 100 cm3/mol at 300 K both reach the
// middle root of the equation's loop, where dP/drho is positive.
TEST(VolumeNewton, FallsBackWhereItCannotStart)
{
    double P, D;
    Haar_PressureAndSlope(500, 30, P, D);
    ASSERT_LT(D, 0.0);
    const Internal::Counted r = Internal::HaarVolumeNewtonCounted(500, 10, 30);
    EXPECT_LT(r.passes, 0);
    EXPECT_EQ(r.value, Haar_Volume(500, 10, 30));
    EXPECT_EQ(Haar_VolumeNewton(0, 0.1, 18), Haar_Volume(0, 0.1, 18));
    EXPECT_EQ(Haar_VolumeNewton(300, -1, 18), Haar_Volume(300, -1, 18));
    EXPECT_EQ(Haar_VolumeNewton(300, 0.1, -1), Haar_Volume(300, 0.1, -1));
    const double middle = Haar_Volume(300, 0.1, 100);
    EXPECT_NEAR(Haar_VolumeNewton(300, 0.1, 100), middle, 1e-11 * middle);
}

namespace {

// The viscosity as written with std::pow for the integer powers.
double viscosityWithPow(double T, double V)
{
    static constexpr double B[5][6] = {
        {0.501938, 0.162888, -0.130356, 0.907919, -0.55119, 0.146543},
        {0.235622, 0.789393, 0.673665, 1.207552, 0.0670665, -0.084337},
        {-0.274637, -0.743539, -0.959456, -0.687343, -0.497089, 0.195286},
        {0.145831, 0.263129, 0.347247, 0.213468, 0.100754, -0.032932},
        {-0.0270448, -0.0253093, -0.0267758, -0.0822904, 0.0602253, -0.0202595},
    };
    static constexpr double H[4] = {0.0181583, 0.0177624, 0.0105287, -0.0036744};
    const double rhoBar = MolarMass / V / 0.317763;
    const double tauBar = 647.28 / T;
    const double s = H[0] + H[1] * tauBar + H[2] * tauBar * tauBar + H[3] * tauBar * tauBar * tauBar;
    const double eta0 = 1e-6 * std::sqrt(T / 647.28) / s;
    double S = 0.0;
    for (int j = 0; j < 5; ++j)
        for (int k = 0; k < 6; ++k)
            S += B[j][k] * std::pow(rhoBar - 1.0, j) * std::pow(tauBar - 1.0, k);
    return eta0 * std::exp(rhoBar * S);
}

} // namespace

// The viscosity's powers by multiplication stay within 1e-15 of std::pow's
// over the equation's range of states.
TEST(Viscosity, PowersByMultiplicationAgreeWithPow)
{
    double largest = 0.0;
    for (double T = 260; T <= 2500; T *= 1.01)
        for (double V = 12; V < 1e6; V *= 1.05) {
            const double ref = viscosityWithPow(T, V);
            const double d = std::fabs(Haar_Viscosity(T, V) - ref) / ref;
            largest = std::max(largest, d);
            EXPECT_LE(d, 1e-15) << T << " " << V;
        }
    std::printf("largest relative difference %.3g\n", largest);
}
