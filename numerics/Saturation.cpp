// Saturation curve: the vapour pressure (Wagner and Pruss 1993, with its own
// critical point 647.096 K, 22.064 MPa and an extension above it) and its
// inverse by the half-step secant iteration.
#include "Globals.h"
#include "Iterations.h"
#include "SecantIteration.h"

#include <cmath>
#include <limits>

namespace Globals {

namespace {

constexpr double TripleTemperature = 273.16;
constexpr double CurveCriticalTemperature = 647.096;
constexpr double CurveCriticalPressure = 22.064;

} // namespace

double SaturationP(double T)
{
    if (!(T >= TripleTemperature))
        return 0.0;
    if (T <= CurveCriticalTemperature) {
        const double tau = 1.0 - T / CurveCriticalTemperature;
        const double S = -7.85951783 * tau + 1.84408259 * std::pow(tau, 1.5) - 11.7866497 * (tau * tau * tau)
            + 22.6807411 * std::pow(tau, 3.5) - 15.9618719 * (tau * tau * tau * tau)
            + 1.80122502 * std::pow(tau, 7.5);
        return CurveCriticalPressure * std::exp(S * CurveCriticalTemperature / T);
    }
    // Extension above the critical temperature; it does not join the curve.
    return std::pow(10.0, 4.6637 - 2125.7 / T);
}

namespace Internal {

Counted SaturationTSecant(double P)
{
    auto f = [P](double T) { return SaturationP(T) - P; };
    const double a = 323.548;
    const double b = TripleTemperature;
    return halfStepSecant(f, a, f(a), b, f(b), 0.0, flatWhenEqualNonZero, creepStep, halveAtZero);
}

namespace {

// Bisection of f(T) = SaturationP(T) - P on [lo, hi] with f(lo) <= 0 <= f(hi),
// down to adjacent doubles or a relative width of 1e-15.
double bisect(double P, double lo, double hi)
{
    for (int i = 0; i < 200; ++i) {
        const double mid = lo + (hi - lo) / 2.0;
        if (mid <= lo || mid >= hi || hi - lo <= 1e-15 * hi)
            break;
        const double f = SaturationP(mid) - P;
        if (f == 0.0)
            return mid;
        if (f < 0.0)
            lo = mid;
        else
            hi = mid;
    }
    return std::fabs(SaturationP(lo) - P) <= std::fabs(SaturationP(hi) - P) ? lo : hi;
}

// Whether T is a saturation temperature of P: on the curve, not below the
// triple point, and P matched to well within what the secant's tolerance
// leaves.
bool isRoot(double T, double P)
{
    return std::isfinite(P) && T >= TripleTemperature && std::fabs(SaturationP(T) - P) <= 1e-9 * P;
}

// The root of SaturationP(T) = P by a bracketed method, for a pressure at or
// above the triple-point pressure; 0 when the curve never takes P.
double bracketedRoot(double P)
{
    if (P <= CurveCriticalPressure)
        return bisect(P, TripleTemperature, CurveCriticalTemperature);
    // Above the critical pressure only the extension branch can hold a root;
    // it starts at about 23.9175 MPa and rises towards 10^4.6637 MPa.
    double lo = std::nextafter(CurveCriticalTemperature, std::numeric_limits<double>::infinity());
    if (SaturationP(lo) > P)
        return 0.0;
    for (int i = 0; i < 1100; ++i) {
        const double hi = 2.0 * lo;
        if (!std::isfinite(hi))
            return 0.0;
        if (SaturationP(hi) >= P)
            return bisect(P, lo, hi);
        lo = hi;
    }
    return 0.0;
}

} // namespace

Counted SaturationTCounted(double P)
{
    Counted r = SaturationTSecant(P);
    // Below the triple-point pressure the curve has no root; the secant's
    // answer stands there as it is.
    if (!(P >= SaturationP(TripleTemperature)) || isRoot(r.value, P))
        return r;
    // The secant came to rest away from a root (below the triple point, at
    // the jump at the critical point, or nowhere): find the root, if any.
    r.value = bracketedRoot(P);
    return r;
}

} // namespace Internal

double SaturationT(double P)
{
    return Internal::SaturationTCounted(P).value;
}

} // namespace Globals
