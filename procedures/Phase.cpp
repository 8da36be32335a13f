// The phase rule.  The melting and sublimation pressures are those of the
// IAPWS release R14-08 (2011) on the melting and sublimation curves of
// ordinary water substance.
#include "Phase.h"

#include "Coexistence.h"
#include "Globals.h"

#include <cmath>

namespace Procedures {

namespace {

constexpr double TripleT = 273.16;        // K
constexpr double TripleP = 611.657e-6;    // MPa, of the melting and sublimation curves

// Where the melting curves meet: the triple points Ih-III-liquid,
// III-V-liquid, V-VI-liquid, VI-VII-liquid, and the end of the ice VII curve.
constexpr double IhIIIT = 251.165, IhIIIP = 208.566;
constexpr double IIIVT = 256.164, IIIVP = 350.1;
constexpr double VVIT = 273.31, VVIP = 632.4;
constexpr double VIVIIT = 355.0, VIVIIP = 2216.0;
constexpr double VIIEndT = 715.0;
constexpr double IceFreeBelow = 620.0;   // MPa, below meltingV(273.16 K) = 629.3 MPa

double meltingIh(double T)
{
    const double t = T / TripleT;
    return TripleP
           * (1.0 + 0.119539337e7 * (1.0 - std::pow(t, 3.0)) + 0.808183159e5 * (1.0 - std::pow(t, 25.75))
              + 0.333826860e4 * (1.0 - std::pow(t, 103.75)));
}
double meltingIII(double T) { return IhIIIP * (1.0 - 0.299948 * (1.0 - std::pow(T / IhIIIT, 60.0))); }
double meltingV(double T) { return IIIVP * (1.0 - 1.18721 * (1.0 - std::pow(T / IIIVT, 8.0))); }
double meltingVI(double T) { return VVIP * (1.0 - 1.07476 * (1.0 - std::pow(T / VVIT, 4.6))); }
double meltingVII(double T)
{
    const double t = T / VIVIIT;
    return VIVIIP * std::exp(1.73683 * (1.0 - 1.0 / t) - 0.0544606 * (1.0 - std::pow(t, 5.0))
                             + 0.806106e-7 * (1.0 - std::pow(t, 22.0)));
}

// Negative dP/dV at (T, V) from the equation: M dP/drho > 0.
bool mechanicallyStable(double T, double V)
{
    double P, k;
    Globals::Haar_PressureAndSlope(T, V, P, k);
    return k > 0.0;
}

// The pre-test before a coexistence solve.  Below FastLimit the saturated
// volumes and pressure of the auxiliary correlations (Globals::SaturationV,
// SaturationP) lie within 0.22 % (liquid volume), 0.45 % (vapour volume)
// and 0.095 % (pressure) of the equation's own coexisting states, and the
// spinodals lie beyond 1.10 times the coexisting liquid volume and below
// the coexisting vapour volume over 1.22 (measured every 0.05 K from
// 273.16 to 640 K).  So, with room to spare:
//  - V below 0.97 times the correlation's liquid volume is below the
//    equation's: liquid; V above 1.03 times its vapour volume: vapour;
//  - V below 1.05 times the liquid volume (on the liquid branch, short of
//    its spinodal, where the pressure falls as V grows) at a pressure above
//    1.01 times the correlation's: above the coexistence pressure, so below
//    the coexisting liquid volume: liquid;
//  - V above the vapour volume over 1.1 (on the vapour branch) at a pressure
//    below 0.99 times the correlation's: vapour.
// Everything else (the states near the curve, and from 640 K to the
// critical point, where the correlations and the equation part) pays for
// the coexistence solve.  tests/procedures/phase_fast_test.cpp checks the
// pre-test against the full rule over a dense grid.
constexpr double FastLow = 273.16;    // K: the correlations' lower end
constexpr double FastLimit = 640.0;   // K
constexpr double CurveTc = 647.096;   // K, the correlations' critical temperature

// The correlations' saturated volumes and pressure with the fractional
// powers from one cube root and one square root (they agree with
// Globals::SaturationV and SaturationP to a few ulps, which the margins above
// dwarf).
struct CurveEstimate {
    double VLiquid, VVapour, P;
};

CurveEstimate curveEstimate(double T)
{
    const double tau = 1.0 - T / CurveTc;
    const double c = std::cbrt(tau);          // tau^(1/3)
    const double c2 = c * c;                   // tau^(2/3)
    const double s6 = std::sqrt(c);           // tau^(1/6)
    const double t2 = tau * tau, t3 = t2 * tau, t4 = t2 * t2, t5 = t4 * tau, t6 = t3 * t3, t7 = t6 * tau;
    const double t11 = t7 * t4, t14 = t7 * t7, t36 = t14 * t14 * t6 * t2;
    const double rhoV = 322.0
        * std::exp(-2.0315024 * c - 2.6830294 * c2 - 5.38626492 * tau * c - 17.2991605 * t3
                   - 44.7586581 * t6 * s6 - 63.9201063 * t11 * c2 * s6);
    const double rhoL = 322.0
        * (1.0 + 1.99274064 * c + 1.09965342 * c2 - 0.510839303 * tau * c2 - 1.75493479 * t5 * c
           - 45.5170352 * t14 * c - 674694.45 * t36 * c2);
    const double st = std::sqrt(tau);
    const double S = -7.85951783 * tau + 1.84408259 * tau * st - 11.7866497 * t3 + 22.6807411 * t3 * st
        - 15.9618719 * t4 + 1.80122502 * t7 * st;
    return {18015.28 / rhoL, 18015.28 / rhoV, 22.064 * std::exp(S * CurveTc / T)};
}

// Liquid or vapour without a coexistence solve where the pre-test decides
// it; Phase::None where it does not.  `pressure` gives the pressure at V.
template <class Pressure>
Phase fastSide(double T, double V, Pressure&& pressure)
{
    if (!(T >= FastLow && T <= FastLimit))
        return Phase::None;
    const CurveEstimate e = curveEstimate(T);
    if (V < 0.97 * e.VLiquid)
        return Phase::Liquid;
    if (V > 1.03 * e.VVapour)
        return Phase::Vapour;
    if (V < 1.05 * e.VLiquid)
        return pressure() > 1.01 * e.P ? Phase::Liquid : Phase::None;
    if (V > e.VVapour / 1.1)
        return pressure() < 0.99 * e.P ? Phase::Vapour : Phase::None;
    return Phase::None;
}

void markIce(PhaseState& s, double T)
{
    s.ice = StableIce(T, s.P);
    if (s.ice != Ice::None)
        s.metastable = true;
}

} // namespace

static_assert(CriticalTemperature == Globals::EquationCriticalTemperature);
static_assert(CriticalPressure == Globals::EquationCriticalPressure);
static_assert(CriticalVolume == Globals::EquationCriticalVolume);

double MeltingPressure(Ice ice, double T)
{
    switch (ice) {
    case Ice::Ih:
        return T >= IhIIIT && T <= TripleT ? meltingIh(T) : 0.0;
    case Ice::III:
        return T >= IhIIIT && T <= IIIVT ? meltingIII(T) : 0.0;
    case Ice::V:
        return T >= IIIVT && T <= VVIT ? meltingV(T) : 0.0;
    case Ice::VI:
        return T >= VVIT && T <= VIVIIT ? meltingVI(T) : 0.0;
    case Ice::VII:
        return T >= VIVIIT && T <= VIIEndT ? meltingVII(T) : 0.0;
    case Ice::None:
        break;
    }
    return 0.0;
}

double SublimationPressure(double T)
{
    if (!(T >= 50.0 && T <= TripleT))
        return 0.0;
    const double t = T / TripleT;
    return TripleP
           * std::exp((-0.212144006e2 * std::pow(t, 0.333333333e-2) + 0.273203819e2 * std::pow(t, 0.120666667e1)
                       - 0.610598130e1 * std::pow(t, 0.170333333e1))
                      / t);
}

std::vector<IceCurve> IceCurves()
{
    struct Range {
        Ice ice;
        double from, to;
    };
    const Range ranges[] = {{Ice::Ih, IhIIIT, TripleT}, {Ice::III, IhIIIT, IIIVT}, {Ice::V, IIIVT, VVIT},
                            {Ice::VI, VVIT, VIVIIT},    {Ice::VII, VIVIIT, VIIEndT}, {Ice::None, 220.0, TripleT}};
    constexpr int Points = 64;
    std::vector<IceCurve> curves;
    for (const Range& r : ranges) {
        IceCurve c;
        c.ice = r.ice;
        for (int i = 0; i < Points; ++i) {
            // The ends exactly: the curves meet at their triple points.
            const double T = i == Points - 1 ? r.to : r.from + (r.to - r.from) * i / (Points - 1);
            c.T.push_back(T);
            c.P.push_back(r.ice == Ice::None ? SublimationPressure(T) : MeltingPressure(r.ice, T));
        }
        curves.push_back(std::move(c));
    }
    return curves;
}

Ice StableIce(double T, double P)
{
    if (!(T > 0.0 && P > 0.0) || !std::isfinite(T) || !std::isfinite(P))
        return Ice::None;
    // From the triple point up no melting curve lies below 629 MPa (ice V
    // at 273.16 K), and none goes beyond 715 K: the fluid is stable there
    // without evaluating a curve.
    if ((T >= TripleT && P < IceFreeBelow) || T > VIIEndT)
        return Ice::None;
    if (T < TripleT) {
        // Below the sublimation curve the vapour is stable.
        if (P < SublimationPressure(T))
            return Ice::None;
        if (T < IhIIIT) {
            // Past the ends of the melting curves the liquid is metastable
            // at every pressure; the ice named is the one on the melting
            // curves' side of that pressure.
            if (P < IhIIIP)
                return Ice::Ih;
            if (P < IIIVP)
                return Ice::III;
            if (P < VVIP)
                return Ice::V;
            return P < VIVIIP ? Ice::VI : Ice::VII;
        }
        if (P < meltingIh(T))
            return Ice::Ih;
        if (T < IIIVT)
            return P > meltingIII(T) ? (P < IIIVP ? Ice::III : Ice::V) : Ice::None;
    }
    if (T < VVIT)
        return P > meltingV(T) ? (P < VVIP ? Ice::V : Ice::VI) : Ice::None;
    if (T < VIVIIT)
        return P > meltingVI(T) ? (P < VIVIIP ? Ice::VI : Ice::VII) : Ice::None;
    if (T <= VIIEndT)
        return P > meltingVII(T) ? Ice::VII : Ice::None;
    return Ice::None;
}

PhaseState PhaseOfVolume(double T, double V)
{
    PhaseState s;
    if (!(T > 0.0 && V > 0.0) || !std::isfinite(T) || !std::isfinite(V))
        return s;
    if (T >= CriticalTemperature) {
        s.phase = Phase::Supercritical;
        s.P = Globals::Haar_Pressure(T, V);
        markIce(s, T);
        return s;
    }
    double P = 0.0;
    bool hasP = false;
    const Phase side = fastSide(T, V, [&] {
        hasP = true;
        return P = Globals::Haar_Pressure(T, V);
    });
    if (side != Phase::None) {
        s.phase = side;
        s.P = hasP ? P : Globals::Haar_Pressure(T, V);
        markIce(s, T);
        return s;
    }
    const Globals::Coexistence c = Globals::LiquidVapourAtOrBelowTriple(T);
    if (c.found) {
        s.VLiquid = c.VLiquid;
        s.VVapour = c.VVapour;
        if (V > c.VLiquid && V < c.VVapour) {
            s.phase = Phase::LiquidVapour;
            s.P = c.P;
            s.vapourFraction = (V - c.VLiquid) / (c.VVapour - c.VLiquid);
            if (T < TripleT) {
                s.metastable = true;
                s.ice = Ice::Ih;
            }
            return s;
        }
        s.phase = V <= c.VLiquid ? Phase::Liquid : Phase::Vapour;
    } else {
        s.phase = V < CriticalVolume ? Phase::Liquid : Phase::Vapour;
    }
    s.P = Globals::Haar_Pressure(T, V);
    markIce(s, T);
    return s;
}

PhaseState PhaseOfRoot(double T, double P, double V)
{
    PhaseState s;
    if (!(T > 0.0 && V > 0.0 && P > 0.0) || !std::isfinite(T) || !std::isfinite(V) || !std::isfinite(P))
        return s;
    s.P = P;
    if (T >= CriticalTemperature) {
        s.phase = Phase::Supercritical;
        markIce(s, T);
        return s;
    }
    // The pre-test compares the pressure at V, not the given one, which
    // a root reproduces only to the solver's tolerance.
    const Phase side = fastSide(T, V, [&] { return Globals::Haar_Pressure(T, V); });
    if (side != Phase::None) {
        s.phase = side;
        markIce(s, T);   // from the triple point up: no sublimation curve to test
        return s;
    }
    const Globals::Coexistence c = Globals::LiquidVapourAtOrBelowTriple(T);
    s.phase = V < CriticalVolume ? Phase::Liquid : Phase::Vapour;
    if (c.found) {
        s.VLiquid = c.VLiquid;
        s.VVapour = c.VVapour;
        s.phase = V <= c.VLiquid ? Phase::Liquid : V >= c.VVapour ? Phase::Vapour : s.phase;
        if (V > c.VLiquid && V < c.VVapour) {
            s.metastable = true;
            s.unstable = !mechanicallyStable(T, V);
            s.stable = P > c.P ? Phase::Liquid : P < c.P ? Phase::Vapour : Phase::LiquidVapour;
        }
    }
    markIce(s, T);
    if (T < TripleT && s.ice == Ice::None && s.phase == Phase::Liquid && P < SublimationPressure(T))
        s.metastable = true;   // a liquid below the sublimation pressure: vapour is stable
    return s;
}

int PhaseCode(const PhaseState& s)
{
    return int(s.phase) + 8 * int(s.ice) + 64 * int(s.metastable) + 128 * int(s.unstable) + 256 * int(s.stable);
}

PhaseState PhaseOfCode(int code)
{
    PhaseState s;
    if (code < 0)
        return s;
    s.phase = Phase(code % 8);
    s.ice = Ice(code / 8 % 8);
    s.metastable = code / 64 % 2;
    s.unstable = code / 128 % 2;
    s.stable = Phase(code / 256 % 8);
    return s;
}

const char* IceName(Ice ice)
{
    switch (ice) {
    case Ice::Ih: return "ice Ih";
    case Ice::III: return "ice III";
    case Ice::V: return "ice V";
    case Ice::VI: return "ice VI";
    case Ice::VII: return "ice VII";
    case Ice::None: break;
    }
    return "";
}

namespace {

const char* plainWords(Phase p)
{
    switch (p) {
    case Phase::Liquid: return "liquid";
    case Phase::Vapour: return "vapour";
    case Phase::Supercritical: return "supercritical";
    case Phase::LiquidVapour: return "liquid + vapour";
    case Phase::None: break;
    }
    return "";
}

} // namespace

void AppendPhaseWords(std::string& out, const PhaseState& s)
{
    if (s.phase == Phase::None)
        return;
    if (s.unstable)
        out += "unstable";
    else if (s.metastable)
        out.append("metastable ").append(plainWords(s.phase));
    else
        out += plainWords(s.phase);
    const char* stable = "";
    if (s.ice != Ice::None)
        stable = IceName(s.ice);
    else if (s.stable != Phase::None)
        stable = plainWords(s.stable);
    else if (s.metastable && s.phase == Phase::Liquid)
        stable = "vapour";
    if (*stable != '\0')
        out.append(" (").append(stable).append(" stable)");
}

std::string PhaseWords(const PhaseState& s)
{
    std::string words;
    AppendPhaseWords(words, s);
    return words;
}

} // namespace Procedures
