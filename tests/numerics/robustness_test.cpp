// Every routine fed random and extreme arguments (NaN, infinities, 0,
// negative, 1e-300, 1e308) returns: no crash, no hang, no sanitizer report,
// never an infinity, and the routines keep their conventions (NaN only from
// the parts and the caloric properties; a finite solver result, 0, or a
// negative value from a negative start, for none).
//
// Function_LV and the coexistence iteration are driven with a small nudge
// bound here: each nudge is a whole volume solve, and a bound of the real
// size would only multiply the time (the real bound is tested on its own).
#include "Coexistence.h"
#include "Globals.h"
#include "Iterations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

using namespace Globals;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

const std::vector<double> extremes = {std::numeric_limits<double>::quiet_NaN(), inf, -inf, 0.0, -0.0, -1.0, -300.0,
                                      1e-300, -1e-300, 1e308, -1e308, 4.9e-324, 2.0, 18.0, 300.0, 647.096, 1000.0};

const std::vector<std::int64_t> codes = {0, 1, 2, 3, 4, 5, 6, 7, 100, 101, -1, 8, 99, 102,
                                         std::numeric_limits<std::int64_t>::min(),
                                         std::numeric_limits<std::int64_t>::max()};

// Random arguments: mostly physical magnitudes of either sign, some extremes.
class Arguments {
public:
    double next()
    {
        const int kind = std::uniform_int_distribution<int>(0, 9)(rng);
        if (kind == 0)
            return extremes[std::uniform_int_distribution<std::size_t>(0, extremes.size() - 1)(rng)];
        const double magnitude = std::pow(10.0, std::uniform_real_distribution<double>(-4.0, 4.5)(rng));
        return kind == 1 ? -magnitude : magnitude;
    }
    std::int64_t code() { return codes[std::uniform_int_distribution<std::size_t>(0, codes.size() - 1)(rng)]; }

private:
    std::mt19937_64 rng{20240611};
};

bool solverConvention(double r) { return std::isfinite(r); }

} // namespace

// The parts and the caloric properties give a finite number or NaN, every
// other routine a finite number (0 for none).
TEST(Robustness, HelmholtzPartsAndProperties)
{
    auto finiteOrNaN = [](double x) { return !std::isinf(x); };
    auto finite = [](double x) { return std::isfinite(x); };
    for (std::int64_t code : codes) {
        for (double T : extremes) {
            EXPECT_PRED1(finiteOrNaN, Haar_Ideal(code, T)) << code << " " << T;
            for (double V : extremes) {
                EXPECT_PRED1(finiteOrNaN, Haar_Base(code, T, V)) << code << " " << T << " " << V;
                EXPECT_PRED1(finiteOrNaN, Haar_Residual(code, T, V)) << code << " " << T << " " << V;
            }
        }
    }
    using Property = double (*)(double, double);
    const Property caloric[] = {&Haar_Helmholtz, &Haar_Entropy, &Haar_Energy, &Haar_Enthalpy,
                                &Haar_Cv, &Haar_Cp, &Haar_Sound, &Haar_JouleThomson};
    const Property others[] = {&Haar_Pressure, &Haar_Viscosity, &Haar_Dielectric};
    for (double T : extremes) {
        for (double V : extremes) {
            for (Property f : caloric)
                EXPECT_PRED1(finiteOrNaN, f(T, V)) << T << " " << V;
            for (Property f : others)
                EXPECT_PRED1(finite, f(T, V)) << T << " " << V;
        }
    }
    for (double T : extremes) {
        EXPECT_PRED1(finite, Haar_SurfaceTension(T)) << T;
        EXPECT_PRED1(finite, SaturationP(T)) << T;
        for (double P : extremes)
            for (double V : extremes)
                EXPECT_PRED1(finite, Haar_Fugacity(T, P, V)) << T << " " << P << " " << V;
    }

    Arguments args;
    for (int i = 0; i < 20000; ++i) {
        const double T = args.next(), V = args.next(), P = args.next();
        const std::int64_t code = args.code();
        EXPECT_PRED1(finiteOrNaN, Haar_Base(code, T, V)) << code << " " << T << " " << V;
        EXPECT_PRED1(finiteOrNaN, Haar_Residual(code, T, V)) << code << " " << T << " " << V;
        EXPECT_PRED1(finiteOrNaN, Haar_Ideal(code, T)) << code << " " << T;
        EXPECT_PRED1(finite, Haar_Fugacity(T, P, V)) << T << " " << P << " " << V;
        for (Property f : caloric)
            EXPECT_PRED1(finiteOrNaN, f(T, V)) << T << " " << V;
        for (Property f : others)
            EXPECT_PRED1(finite, f(T, V)) << T << " " << V;
        EXPECT_PRED1(finite, Haar_SurfaceTension(T)) << T;
    }
}

TEST(Robustness, Solvers)
{
    for (double a : extremes) {
        for (double b : extremes) {
            for (double c : extremes) {
                EXPECT_PRED1(solverConvention, Haar_Volume(a, b, c)) << a << " " << b << " " << c;
                EXPECT_PRED1(solverConvention, Haar_Temperature(a, b, c)) << a << " " << b << " " << c;
            }
        }
    }
    Arguments args;
    for (int i = 0; i < 300; ++i) {
        const double x = args.next(), y = args.next(), z = args.next();
        EXPECT_PRED1(solverConvention, Haar_Volume(x, y, z)) << x << " " << y << " " << z;
        EXPECT_PRED1(solverConvention, Haar_Temperature(x, y, z)) << x << " " << y << " " << z;
    }
}

TEST(Robustness, SaturationRoutines)
{
    Arguments args;
    std::vector<double> inputs = extremes;
    for (int i = 0; i < 300; ++i)
        inputs.push_back(args.next());
    for (double x : inputs) {
        EXPECT_TRUE(std::isfinite(SaturationT(x))) << x;
        const double T = SaturationTV(x);
        EXPECT_TRUE(T == 0.0 || (T > 273.16 && T < 647.096)) << x << " " << T;
        for (std::int64_t phase : {0, 1, 2, -1}) {
            const double V = SaturationV(phase, x);
            EXPECT_TRUE(std::isfinite(V) && V >= 0.0) << phase << " " << x;
        }
    }
}

TEST(Robustness, PhaseEquilibrium)
{
    const std::int64_t selectors[] = {0, 1, 2, -1};
    auto small = [](std::int64_t s, double T, double P) { return Internal::FunctionLVCounted(s, T, P, 3).value; };
    for (std::int64_t s : selectors)
        for (double T : extremes)
            for (double P : extremes)
                (void)small(s, T, P);

    // The public routines on arguments that end quickly (1e-300 and the like
    // run the nudge loops to their bound, which the small bound above covers).
    for (double bad : {std::nan(""), inf, -inf, 0.0, -1.0})
        for (std::int64_t s : selectors) {
            (void)Function_LV(s, bad, 0.1);
            (void)Function_LV(s, 373.15, bad);
            const CoexistenceResult p = SeekCoexistence(s, Sought::Pressure, 373.15, 0.0, bad, 0.1);
            const CoexistenceResult t = SeekCoexistence(s, Sought::Temperature, 0.0, 0.1, 373.0, bad);
            EXPECT_FALSE(p.converged && !std::isfinite(p.value));
            EXPECT_FALSE(t.converged && !std::isfinite(t.value));
        }

    Arguments args;
    for (int i = 0; i < 30; ++i) {
        const std::int64_t s = selectors[i % 4];
        const double T = args.next(), P = args.next(), a = args.next(), b = args.next();
        const bool sought = i % 2 == 0;
        auto flv = [&](double t, double p) { return small(s, t, p); };
        const CoexistenceResult r = Internal::seekCoexistenceWith(
            flv, sought ? Sought::Pressure : Sought::Temperature, T, P, a, b);
        EXPECT_FALSE(r.converged && !std::isfinite(r.value));
    }
}
