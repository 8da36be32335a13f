// Liquid-vapour equilibrium solved directly on the equation of state: equal
// pressure and equal Gibbs energy of a liquid and a vapour volume at one
// temperature, by Newton's method on the two volumes with the analytic
// derivative M dP/drho of the Helmholtz function.
//
// With g(V) = G/RT up to a function of T alone,
//     g = ln(RT/V) + P V/RT + (A - A_ideal gas)/RT,
// dg/dV = (V/RT) dP/dV at constant T, so the Jacobian of
//     F1 = P(VL) - P(VV),   F2 = g(VL) - g(VV)
// needs only dP/dV at the two volumes, and the Newton step has a closed
// form.  Each step keeps both volumes where dP/dV < 0 (outside the
// spinodals): a step that would leave the stable or metastable branches is
// halved until it does not.
//
// Shape of the coexistence curve of the equation, which decides the start
// values (measured with this implementation of the equation):
// - Critical point at 647.12714942 K, 22.05423296 MPa, 60.6909 cm3/mol,
//   where the minimum over V of dP/drho reaches 0.  (The figures 647.126 K
//   and 22.055 MPa that the windows show are the published rounding.)
// - Up to about 646 K the saturated-density correlations are within 2 % of
//   the coexisting volumes (0.5 % up to 640 K), and Newton converges from
//   them in 2 to 6 steps.
// - Above 646.69 K the volumes follow the classical law of an analytic
//   equation, V = Vd -+ 12.7 (Tc - T)^1/2 with a diameter Vd that moves by
//   0.63 cm3/mol per kelvin, to 0.2 % up to the critical point.
// - Between 643 and 646.7 K the isotherms have a second loop inside the
//   two-phase region, and at 646.6871 K the stable liquid jumps from the
//   outer liquid branch (about 49.2 cm3/mol) to the inner one (about
//   50.7 cm3/mol): a triple point of the equation, not of water.  Near it
//   both pairs satisfy the two equalities; the stable one is the pair with
//   the lower pressure (the vapour's Gibbs energy rises fastest with
//   pressure, so it meets the lowest liquid first).  There both starts are
//   tried and the lower pressure kept.
#include "Coexistence.h"
#include "Globals.h"
#include "Iterations.h"

#include <cmath>

namespace Globals {

namespace {

constexpr double TripleTemperature = 273.16;
constexpr double CurveCriticalTemperature = 647.096;   // end of the saturated-density correlations

// The classical expansion around the critical point.
constexpr double HalfWidthAmplitude = 12.7;   // cm3/mol per K^1/2
constexpr double DiameterSlope = 0.63;        // cm3/mol per K

// Where the stable liquid changes branch (see above): between these two
// temperatures both starts are tried; below them the correlations lead,
// above them the expansion.
constexpr double BranchChangeLow = 646.68;
constexpr double BranchChangeHigh = 646.69;

constexpr int MaxNewtonSteps = 40;
constexpr int MaxHalvings = 60;

// The relative error of a liquid volume that the equalities allow for: in
// the liquid, the pressure is a difference of terms of up to 1e7 MPa, and
// its rounding (up to 3e-12 of the bulk modulus at the triple point) is
// larger than 1e-12 of the pressure below about 620 K, and that of the
// liquid's fugacity larger than 1e-12 below about 400 K.  No double volume
// gives equality to 1e-12 of the pressure there (one unit in the last place
// of the volume changes the pressure by 4e-10 of itself at the triple
// point); 1e-11 of the volume is what the equation resolves.
constexpr double LiquidVolumeResolution = 1e-11;
constexpr double Tolerance = 1e-12;

// One phase at (T, V): pressure, dP/dV, and (A - A_ideal gas)/RT without
// its ln V part (the code-1 sums of the base and residual functions).
struct Phase {
    double V = 0, P = 0, dPdV = 0, c1 = 0;
};

Phase phaseAt(double T, double V)
{
    Phase s;
    s.V = V;
    s.P = Haar_Pressure(T, V);
    s.dPdV = -(Haar_Base(CodeDPdRho, T, V) + Haar_Residual(CodeDPdRho, T, V)) / (V * V);
    s.c1 = Haar_Base(CodeFugacity, T, V) + Haar_Residual(CodeFugacity, T, V);
    return s;
}

// g = G/RT up to a function of T, at the phase's own pressure.
double gibbs(const Phase& s, double RT)
{
    return std::log(RT / s.V) + s.P * s.V / RT + s.c1;
}

// ln fL - ln fV with both fugacities at the pressure P, as Haar_Fugacity
// forms them: ln f = ln(RT/V) + P V/RT - 1 + c1.
double lnFugacityRatio(const Phase& L, const Phase& V, double P, double RT)
{
    return std::log(V.V / L.V) + P * (L.V - V.V) / RT + L.c1 - V.c1;
}

bool onBranches(const Phase& L, const Phase& V)
{
    return std::isfinite(L.V) && std::isfinite(V.V) && L.V > 0.0 && L.V < Internal::EquationCriticalVolume
        && V.V > Internal::EquationCriticalVolume && L.dPdV < 0.0 && V.dPdV < 0.0 && std::isfinite(L.P)
        && std::isfinite(V.P) && std::isfinite(L.c1) && std::isfinite(V.c1);
}

// How closely the two equalities can hold at a pair of phases: 1e-12
// relative, or what the liquid volume's resolution changes, whichever is
// larger: dP = K dV/V with the bulk modulus K = -V dP/dV, and
// d ln f = (K V/RT) dV/V.
struct Tolerances {
    double pressure = 0;      // MPa
    double lnFugacity = 0;    // also the resolution of ln P along the curve
};

Tolerances tolerances(const Phase& L, double P, double RT)
{
    const double K = -L.V * L.dPdV;
    return {Tolerance * P + LiquidVolumeResolution * K, Tolerance + LiquidVolumeResolution * K * L.V / RT};
}

// Both equalities, with the fugacities at the vapour's pressure.
bool equal(const Phase& L, const Phase& V, double RT)
{
    const double P = V.P;
    if (!(P > 0.0))
        return false;
    const Tolerances tol = tolerances(L, P, RT);
    return std::fabs(L.P - P) <= tol.pressure && std::fabs(lnFugacityRatio(L, V, P, RT)) <= tol.lnFugacity;
}

// A coexistence point with the resolution of ln P that its equalities give.
struct Solution {
    Coexistence c;
    double lnPressureResolution = 0;
};

// Newton's method from the volumes VL, VV.  It ends when both equalities
// hold after a step of less than 1e-8 of the volumes (the step before
// reached the rounding of the equation, so the result is as good as it
// gets, not merely inside the tolerance), or after one more step from a
// state where they held: within some 1e-5 K of the critical point rounding
// alone moves the volumes by more than that, and may even undo the
// equalities, in which case the state where they held is the result.
Solution newton(double T, double VL, double VV)
{
    Solution out;
    out.c.T = T;
    const double RT = GasConstant * T;
    Phase L = phaseAt(T, VL);
    Phase V = phaseAt(T, VV);
    if (!onBranches(L, V))
        return out;
    auto result = [&](const Phase& l, const Phase& v) {
        out.c.found = true;
        out.c.P = v.P;
        out.c.VLiquid = l.V;
        out.c.VVapour = v.V;
        out.lnPressureResolution = tolerances(l, v.P, RT).lnFugacity;
        return out;
    };
    double lastStep = 1.0;
    bool held = false;
    Phase heldL, heldV;
    for (int step = 0; step <= MaxNewtonSteps; ++step) {
        out.c.iterations = step;
        const bool equalities = equal(L, V, RT);
        if (equalities && (lastStep < 1e-8 || held || step == MaxNewtonSteps))
            return result(L, V);
        if (held)
            return result(heldL, heldV);
        if (step == MaxNewtonSteps)
            break;
        held = equalities;
        heldL = L;
        heldV = V;
        // J (dL, dV) = -F with x = P'L dL and y = P'V dV.
        const double F1 = L.P - V.P;
        const double F2 = gibbs(L, RT) - gibbs(V, RT);
        const double x = (V.V * F1 - RT * F2) / (L.V - V.V);
        const double y = (L.V * F1 - RT * F2) / (L.V - V.V);
        const double dL = x / L.dPdV;
        const double dV = y / V.dPdV;
        double lambda = 1.0;
        bool moved = false;
        for (int h = 0; h < MaxHalvings && !moved; ++h, lambda *= 0.5) {
            const Phase L2 = phaseAt(T, L.V + lambda * dL);
            const Phase V2 = phaseAt(T, V.V + lambda * dV);
            if (onBranches(L2, V2)) {
                lastStep = std::fmax(std::fabs(L2.V - L.V) / L.V, std::fabs(V2.V - V.V) / V.V);
                L = L2;
                V = V2;
                moved = true;
            }
        }
        if (!moved)
            return held ? result(heldL, heldV) : out;
    }
    return out;
}

// Start from the saturated-density correlations (up to their critical
// temperature) or from the expansion around the critical point.
Solution fromCorrelations(double T)
{
    if (T > CurveCriticalTemperature)
        return Solution{.c = {.T = T}};
    return newton(T, SaturationV(1, T), SaturationV(0, T));
}

Solution fromCriticalExpansion(double T)
{
    const double t = Internal::EquationCriticalTemperature - T;
    const double half = HalfWidthAmplitude * std::sqrt(t);
    const double diameter = Internal::EquationCriticalVolume + DiameterSlope * t;
    return newton(T, diameter - half, diameter + half);
}

// Of two tries the one found, or of two found the one with the lower
// pressure; the steps of both count.
Solution stabler(const Solution& a, const Solution& b)
{
    Solution out = !b.c.found || (a.c.found && a.c.P <= b.c.P) ? a : b;
    out.c.iterations = a.c.iterations + b.c.iterations;
    return out;
}

Solution solveAt(double T)
{
    if (!(T >= TripleTemperature && T < Internal::EquationCriticalTemperature))
        return Solution{.c = {.T = std::isfinite(T) ? T : 0.0}};
    if (T < BranchChangeLow) {
        const Solution a = fromCorrelations(T);
        return a.c.found ? a : stabler(a, fromCriticalExpansion(T));
    }
    if (T <= BranchChangeHigh)
        return stabler(fromCorrelations(T), fromCriticalExpansion(T));
    const Solution b = fromCriticalExpansion(T);
    return b.c.found ? b : stabler(b, fromCorrelations(T));
}

constexpr int MaxTemperatureSteps = 60;

// d ln P/dT along the curve (Clausius-Clapeyron): the entropy difference
// over the volume difference, over P; the ideal-gas part of the entropy is
// the same for both phases and drops out.
double logSlope(const Coexistence& c)
{
    const double T = c.T;
    auto S = [T](double V) { return Haar_Base(CodeEntropy, T, V) + Haar_Residual(CodeEntropy, T, V); };
    return (S(c.VVapour) - S(c.VLiquid)) / ((c.VVapour - c.VLiquid) * c.P);
}

} // namespace

Coexistence LiquidVapourAt(double T)
{
    return solveAt(T).c;
}

namespace {

constexpr double LowestSupercooledTemperature = 250.0;   // K
// Enthalpy of vaporization over R near the triple point, for the vapour's
// first volume below it (Clausius-Clapeyron).
constexpr double VaporizationTemperature = 5420.0;        // K
constexpr double TripleLiquidVolume = 18.0195;            // cm3/mol

// Where the coexisting liquid volume has its minimum (the density maximum),
// measured with this implementation: the liquid branch rises from here.
constexpr double DensityMaximumTemperature = 277.13;     // K
constexpr int MaxVolumeSteps = 200;

} // namespace

Coexistence LiquidVapourAtOrBelowTriple(double T)
{
    if (!(T >= LowestSupercooledTemperature && T < TripleTemperature))
        return LiquidVapourAt(T);
    // The liquid's volume hardly moves; the vapour's follows the pressure.
    const double P = Internal::EquationTriplePressure
                     * std::exp(VaporizationTemperature * (1.0 / TripleTemperature - 1.0 / T));
    return newton(T, TripleLiquidVolume, GasConstant * T / P).c;
}

// Bisection and regula falsi (Illinois) on the volume's difference from V,
// in a variable along which it is nearly linear: the square root of the
// distance from the critical temperature for the liquid, 1/T against ln V
// for the vapour.
Coexistence LiquidVapourAtVolume(double V)
{
    using namespace Internal;
    if (!(V > 0.0 && std::isfinite(V)))
        return {};
    const bool liquid = V <= EquationCriticalVolume;
    const double Tc = EquationCriticalTemperature;
    auto temperatureOf = [&](double s) { return liquid ? Tc - s * s : 1.0 / s; };
    // f(s) = 0 at the sought point; f < 0 on the one-phase side of it.
    auto f = [&](const Coexistence& c) {
        return liquid ? std::log(V / c.VLiquid) : std::log(c.VVapour / V);
    };
    // The bracket: s at the far end of the branch and s next to the critical point.
    const double lowT = liquid ? DensityMaximumTemperature : TripleTemperature;
    double a = liquid ? std::sqrt(Tc - lowT) : 1.0 / lowT;
    const Coexistence far = LiquidVapourAt(lowT);
    if (!far.found)
        return {};
    double fa = f(far);
    if (fa < 0.0)
        return {};   // never on the curve: always one phase
    if (fa == 0.0)
        return far;
    // Next to the critical point both volumes reach the critical volume.
    double b = liquid ? std::sqrt(1e-9) : 1.0 / (Tc - 1e-9);
    Coexistence cb = LiquidVapourAt(temperatureOf(b));
    if (!cb.found)
        return {};
    double fb = f(cb);
    if (fb > 0.0) {
        // Between the last point solved and the critical point.
        Coexistence c{.found = true, .T = Tc, .P = EquationCriticalPressure, .VLiquid = EquationCriticalVolume,
                      .VVapour = EquationCriticalVolume};
        return c;
    }
    Coexistence best = std::fabs(fa) < std::fabs(fb) ? far : cb;
    int side = 0;
    for (int step = 0; step < MaxVolumeSteps; ++step) {
        double s = (a * fb - b * fa) / (fb - fa);
        if (!(s > std::fmin(a, b) && s < std::fmax(a, b)))
            s = a + (b - a) / 2.0;
        const double T = temperatureOf(s);
        const Coexistence c = LiquidVapourAt(T);
        if (!c.found)
            break;
        const double fs = f(c);
        if (std::fabs(fs) < std::fabs(f(best)))
            best = c;
        if (std::fabs(fs) <= 1e-16 || std::fabs(temperatureOf(a) - temperatureOf(b)) <= 1e-13 * T)
            break;
        if ((fs > 0.0) == (fa > 0.0)) {
            a = s;
            fa = fs;
            if (side == -1)
                fb /= 2.0;
            side = -1;
        } else {
            b = s;
            fb = fs;
            if (side == 1)
                fa /= 2.0;
            side = 1;
        }
    }
    return best;
}

// The temperature whose coexistence pressure is P: Newton's method on ln P
// over 1/T (nearly linear, as Clausius-Clapeyron has it), inside a bracket
// that starts as the triple and critical temperatures and shrinks with
// every temperature tried; a step out of the bracket is replaced by its
// midpoint.
Coexistence LiquidVapourAtPressure(double P)
{
    using namespace Internal;
    if (!(P >= EquationTriplePressure && P < EquationCriticalPressure))
        return Coexistence{.P = std::isfinite(P) ? P : 0.0};
    double lo = TripleTemperature;
    double hi = EquationCriticalTemperature;
    // ln P linear in 1/T through the triple and critical points.
    const double B = std::log(EquationCriticalPressure / EquationTriplePressure) / (1.0 / lo - 1.0 / hi);
    double T = 1.0 / (1.0 / hi - std::log(P / EquationCriticalPressure) / B);
    if (!(T > lo && T < hi))
        T = lo;
    const double lnP = std::log(P);
    int iterations = 0;
    for (int step = 0; step < MaxTemperatureSteps; ++step) {
        const Solution s = solveAt(T);
        Coexistence c = s.c;
        iterations += c.iterations;
        if (!c.found)
            break;
        c.iterations = iterations;
        // The pressure along the curve is as exact as the fugacities agree.
        const double r = std::log(c.P) - lnP;
        if (std::fabs(r) <= s.lnPressureResolution)
            return c;
        if (r > 0.0)
            hi = T;
        else
            lo = T;
        const double u = 1.0 / T + r / (T * T * logSlope(c));
        double next = 1.0 / u;
        if (!(next > lo && next < hi))
            next = lo + (hi - lo) / 2.0;
        if (next == T)
            break;
        T = next;
    }
    return Coexistence{.P = P, .iterations = iterations};
}

} // namespace Globals
