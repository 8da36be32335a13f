// Internal view of the iterations of the numerical core: the routines with
// their pass and nudge counts, for tests, benchmarks and measurements.  The
// windows use Globals.h and Coexistence.h only.
#pragma once

#include "Coexistence.h"
#include "Globals.h"
#include "SecantIteration.h"

#include <cmath>
#include <cstdint>

namespace Globals::Internal {

Counted HaarVolumeCounted(double T, double P, double V0);
Counted HaarTemperatureCounted(double P, double V, double T0);
// Haar_VolumeNewton with its pressure evaluations (each P with dP/drho);
// where it fell back on the written iteration, minus that one's passes.
Counted HaarVolumeNewtonCounted(double T, double P, double V0);
inline constexpr int NewtonSteps = 60;
inline constexpr double NewtonTolerance = 1e-13;   // relative step in the density
Counted SaturationTSecant(double P);    // the secant iteration alone
Counted SaturationTCounted(double P);   // the routine; passes of its secant iteration
Counted SaturationTVCounted(double V);

// The one-pass definition of the residual part with all six sums:
// psi, dpsi/drho, d2psi/drho2, dpsi/dT, d2psi/dT2, d2psi/drho dT.
void ResidualAllSums(double T, double rho, double out[6]);
// The same sums over the four additional terms alone.
void ResidualAdditionalTerms(double T, double rho, double out[6]);

// Function_LV re-solves the liquid (vapour) volume at a pressure raised
// (lowered) or a temperature lowered (raised) by a small nudge until the
// solver lands on the wanted side of the critical volume.  Each nudge is a
// whole volume solve, so the two loops share one bound on the nudges of a
// call; at the bound the function gives up and returns NaN (not 0, which
// would read as coexistence), which ends the coexistence iteration as
// failed.
//
// Measured over the phase-equilibrium windows' inputs (bench/nudge_sweep.cpp,
// nudges of both loops per call, exploration cap 20000): below about 646 K
// and 21.75 MPa no call nudges at all; in the last kelvin below the critical
// point a converging calculation needs at most 1902 nudges in one call,
// except 131 that reach 20000 (and need 40000 to 200000 to converge, taking
// seconds to half a minute).  5000 keeps every other converging calculation
// as it is, with room to spare.  A call that reaches it makes at most 5002
// volume solves of at most 502 pressure evaluations each: the two slowest
// states known, where every nudge is a solve that runs all its passes,
// take 0.19 s of processor time each (bench/numerics,
// BM_Function_LV_AtNudgeBound: Release build, one core of the development
// machine, median of three calls).
inline constexpr int NudgeLimit = 5000;

// The critical point of the equation of state, where the minimum over V of
// dP/drho reaches 0 (bisection in T on the minimum found by golden-section
// search), and its coexistence pressure at the triple point 273.16 K.
using Globals::EquationCriticalTemperature;
using Globals::EquationCriticalPressure;
using Globals::EquationCriticalVolume;
using Globals::EquationTriplePressure;

struct LiquidVapour {
    double value = 0.0;          // fL - fV, or NaN when a loop reached the bound
    int liquidNudges = 0;
    int vapourNudges = 0;
    bool limitReached = false;
    // Whether both volumes were solved; then `phases` holds the state that
    // Function_LV leaves in the shared arrays.
    bool evaluated = false;
    CoexistingPhases phases;
};

// Function_LV with its counts; writes the shared arrays as Function_LV does.
LiquidVapour FunctionLVCounted(std::int64_t selector, double T, double P, int nudgeLimit);
// The same evaluation writing no shared state, safe on several threads.
LiquidVapour FunctionLVState(std::int64_t selector, double T, double P, int nudgeLimit);

// The coexistence iteration over any phase-equilibrium function
// flv(T, P) -> fL - fV.  A value that is not a number (Function_LV at its
// nudge bound) or a step that is not a finite number ends it as failed, and
// so does a zero step: the iteration could only repeat the same state.
template <class Flv>
CoexistenceResult seekCoexistenceWith(Flv&& flv, Sought sought, double T, double P, double a, double b)
{
    auto at = [&](double x) {
        if (sought == Sought::Pressure)
            P = x;
        else
            T = x;
        return flv(T, P);
    };
    CoexistenceResult out;
    double Fa = at(a);
    double Fb = at(b);
    if (std::isnan(Fa) || std::isnan(Fb)) {
        out.value = b;
        return out;
    }
    double d = 0.0;
    std::int64_t k = 0;
    while (k <= 1000) {
        out.pass = k;
        d = Fb != Fa ? 0.5 * (a - b) * Fb / (Fb - Fa) : 0.0;
        a = b;
        Fa = Fb;
        b = b + d;
        out.value = b;
        if (d == 0.0 || !std::isfinite(d))
            return out;
        Fb = at(b);
        if (std::isnan(Fb))
            return out;
        if (std::fabs(d) > 1e300)
            k = 1001;
        else if (std::fabs(d / b) < 1e-12)
            k = 1010;
        ++k;
    }
    out.converged = k > 1005 && d != 0.0;
    return out;
}

} // namespace Globals::Internal
