// Volume and temperature solvers: the half-step secant iteration on
// g(x) = P - Haar_Pressure, from a start value chosen by the caller next to
// the root it wants.  The second start point lies 0.1 above the first; the
// one with the smaller residual becomes the current point.
#include "Globals.h"
#include "Iterations.h"
#include "SecantIteration.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Globals {

namespace Internal {

namespace {

template <class G>
Counted solvePressure(G&& g, double x0)
{
    const double x1 = x0 + 0.1;
    const double r0 = g(x0);
    const double r1 = g(x1);
    double a, fa, b, fb;
    if (std::fabs(r1) > std::fabs(r0)) {
        b = x0; fb = r0; a = x1; fa = r1;
    } else {
        b = x1; fb = r1; a = x0; fa = r0;
    }
    // This first step matters only when x0 + 0.1 rounds to x0.
    const double d = (b - a) / 2.0;
    return halfStepSecant(g, a, fa, b, fb, d, flatWhenEqualNonZero, creepStep, halveAtZero);
}

} // namespace

Counted HaarVolumeCounted(double T, double P, double V0)
{
    return solvePressure([T, P](double V) { return P - Haar_Pressure(T, V); }, V0);
}

Counted HaarTemperatureCounted(double P, double V, double T0)
{
    return solvePressure([P, V](double T) { return P - Haar_Pressure(T, V); }, T0);
}

} // namespace Internal

double Haar_Volume(double T, double P, double V0)
{
    return Internal::HaarVolumeCounted(T, P, V0).value;
}

double Haar_Temperature(double P, double V, double T0)
{
    return Internal::HaarTemperatureCounted(P, V, T0).value;
}

namespace Internal {

Counted HaarVolumeNewtonCounted(double T, double P, double V0)
{
    // Newton's method on the molar density n = 1/V: dP/dn = M dP/drho = D.
    auto fallback = [&] {
        Counted r = HaarVolumeCounted(T, P, V0);
        r.passes = -r.passes;   // negative: the written iteration's passes
        return r;
    };
    if (!(T > 0.0 && P > 0.0 && V0 > 0.0) || !std::isfinite(T) || !std::isfinite(P) || !std::isfinite(V0))
        return fallback();
    double p, D;
    Haar_PressureAndSlope(T, V0, p, D);
    if (!(D > 0.0) || !std::isfinite(D))
        return fallback();
    Counted out;
    out.passes = 1;
    double n = 1.0 / V0;
    // The residual's signs bracket the root: f < 0 at lo, f > 0 at hi.
    double lo = 0.0;
    double hi = std::numeric_limits<double>::infinity();
    for (int step = 0; step < NewtonSteps; ++step) {
        const double f = p - P;
        if (f == 0.0) {
            out.value = 1.0 / n;
            return out;
        }
        if (f < 0.0)
            lo = n;
        else
            hi = n;
        const double d = -f / D;
        double next = n + d;
        if (!(next > lo && next < hi))
            next = std::isfinite(hi) ? 0.5 * (lo + hi) : 2.0 * n;
        // Converged: the Newton step is below the tolerance, and the next one
        // would be below its square.
        if (std::fabs(next - n) <= NewtonTolerance * n) {
            out.value = 1.0 / next;
            return out;
        }
        // Stay on the branch of the start: halve a step that leaves it.
        double pn, Dn;
        int halvings = 0;
        for (;;) {
            Haar_PressureAndSlope(T, 1.0 / next, pn, Dn);
            ++out.passes;
            if (Dn > 0.0 && std::isfinite(Dn) && std::isfinite(pn))
                break;
            if (++halvings > 40)
                return fallback();
            next = n + 0.5 * (next - n);
        }
        n = next;
        p = pn;
        D = Dn;
    }
    return fallback();
}

} // namespace Internal

double Haar_VolumeNewton(double T, double P, double V0)
{
    return Internal::HaarVolumeNewtonCounted(T, P, V0).value;
}

namespace {

constexpr double RootResidual = 1e-6;   // relative to the pressure
constexpr double RootBracket = 1e-9;    // relative to the result

// Whether x is a root of g(x) = P - Haar_Pressure at the sought variable x.
// The iteration stops at a relative step below 1e-12, so a root it found
// lies well within the bracket; where it only stopped on a flat residual
// the residual keeps its sign far beyond it.
template <class G>
bool isRoot(G&& g, double P, double x)
{
    if (!(x > 0.0) || !std::isfinite(x) || !std::isfinite(P))
        return false;
    const double r = g(x);
    if (std::fabs(r) <= RootResidual * std::fabs(P))
        return true;
    const double below = g(x * (1.0 - RootBracket));
    const double above = g(x * (1.0 + RootBracket));
    const bool signChange = (below <= 0.0 && above >= 0.0) || (below >= 0.0 && above <= 0.0);
    // Across a pole of the pressure the residual changes sign too, but it is
    // largest next to the pole.
    return signChange && std::fabs(r) <= std::max(std::fabs(below), std::fabs(above));
}

} // namespace

bool Haar_IsVolumeRoot(double T, double P, double V)
{
    return isRoot([T, P](double v) { return P - Haar_Pressure(T, v); }, P, V);
}

bool Haar_IsTemperatureRoot(double P, double V, double T)
{
    return isRoot([P, V](double t) { return P - Haar_Pressure(t, V); }, P, T);
}

} // namespace Globals
