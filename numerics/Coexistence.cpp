// Coexisting liquid and vapour: the saturated volumes of the auxiliary
// density correlations (Wagner and Pruss 1993), the phase-equilibrium
// function of the equation of state, the temperature of a saturated volume,
// and the coexistence iteration that the phase-equilibrium windows run.
#include "Coexistence.h"
#include "Globals.h"
#include "Iterations.h"
#include "SecantIteration.h"

#include <cmath>
#include <limits>

namespace Globals {

namespace {

constexpr double TripleTemperature = 273.16;
constexpr double CurveCriticalTemperature = 647.096;
constexpr double CurveCriticalDensity = 322.0;                  // kg/m3
constexpr double VolumeFromDensity = 18015.28;                   // cm3/mol from kg/m3
constexpr double CriticalVolumeLV = 55.948075;                   // liquid-vapour divide of Function_LV
constexpr double CriticalVolumeCurve = 55.948074534161485;       // 18015.28 / 322
constexpr double Nudge = 0.0001;                                 // MPa or K

} // namespace

double SaturationV(std::int64_t phase, double T)
{
    if (T < TripleTemperature || T > CurveCriticalTemperature)
        return 0.0;
    const double tau = 1.0 - T / CurveCriticalTemperature;
    double rho = 0.0;
    if (phase == 0) {
        rho = CurveCriticalDensity
            * std::exp(-2.0315024 * std::pow(tau, 1.0 / 3.0) - 2.6830294 * std::pow(tau, 2.0 / 3.0)
                       - 5.38626492 * std::pow(tau, 4.0 / 3.0) - 17.2991605 * (tau * tau * tau)
                       - 44.7586581 * std::pow(tau, 37.0 / 6.0) - 63.9201063 * std::pow(tau, 71.0 / 6.0));
    } else if (phase == 1) {
        rho = CurveCriticalDensity
            * (1.0 + 1.99274064 * std::pow(tau, 1.0 / 3.0) + 1.09965342 * std::pow(tau, 2.0 / 3.0)
               - 0.510839303 * std::pow(tau, 5.0 / 3.0) - 1.75493479 * std::pow(tau, 16.0 / 3.0)
               - 45.5170352 * std::pow(tau, 43.0 / 3.0) - 674694.45 * std::pow(tau, 110.0 / 3.0));
    }
    return rho > 0.0 ? VolumeFromDensity / rho : 0.0;
}

namespace Internal {

LiquidVapour FunctionLVState(std::int64_t selector, double T, double P, int nudgeLimit)
{
    LiquidVapour out;
    if (!(T > 0.0 && P > 0.0))
        return out;

    // With any other selector a nudge changes nothing, the solve repeats
    // itself and the loop could never end: give up at once.  The two loops
    // share one bound, so that a call makes at most nudgeLimit nudges.
    const bool canNudge = selector == 0 || selector == 1;
    auto giveUp = [&] {
        out.value = std::numeric_limits<double>::quiet_NaN();
        out.limitReached = true;
        return out;
    };

    // Liquid side: raise the pressure (or lower the temperature) until the
    // solver lands below the critical volume.  A failed solve (0) ends it.
    const double VL = SaturationV(1, T);
    double Tw = T, Pw = P;
    double V1 = Haar_Volume(T, P, VL - 1.0);
    while (!(V1 < CriticalVolumeLV)) {
        if (!canNudge || out.liquidNudges >= nudgeLimit)
            return giveUp();
        ++out.liquidNudges;
        if (selector == 0)
            Pw = Pw + Nudge;
        else
            Tw = Tw - Nudge;
        V1 = Haar_Volume(Tw, Pw, VL - 1.0);
    }

    // Vapour side: lower the pressure (or raise the temperature) until the
    // solver lands above the critical volume.
    const double VV = SaturationV(0, T);
    Tw = T;
    Pw = P;
    double V2 = Haar_Volume(T, P, VV + 1.0);
    while (!(V2 > CriticalVolumeLV)) {
        if (!canNudge || out.liquidNudges + out.vapourNudges >= nudgeLimit)
            return giveUp();
        ++out.vapourNudges;
        if (selector == 0)
            Pw = Pw - Nudge;
        else
            Tw = Tw + Nudge;
        V2 = Haar_Volume(Tw, Pw, VV + 1.0);
    }

    // The fugacities belong to the given T and P, also for a nudged volume.
    const double fL = Haar_Fugacity(T, P, V1);
    const double fV = Haar_Fugacity(T, P, V2);
    out.evaluated = true;
    out.phases = {{V1, V2}, {fL, fV}};
    out.value = fL - fV;
    return out;
}

LiquidVapour FunctionLVCounted(std::int64_t selector, double T, double P, int nudgeLimit)
{
    LiquidVapour out = FunctionLVState(selector, T, P, nudgeLimit);
    if (out.evaluated) {
        for (int i = 0; i < 2; ++i) {
            MolarVolumes[i] = out.phases.volumes[i];
            Fugacity[i] = out.phases.fugacities[i];
        }
    }
    return out;
}

} // namespace Internal

double Function_LV(std::int64_t selector, double T, double P)
{
    return Internal::FunctionLVCounted(selector, T, P, Internal::NudgeLimit).value;
}

namespace Internal {

// g(T) = SaturationV(c, T) - V, with the abscissa kept inside the curve:
// a step beyond either end lands halfway between the previous abscissa and
// that end.
Counted SaturationTVCounted(double V)
{
    const std::int64_t branch = V > CriticalVolumeCurve ? 0 : 1;
    auto g = [branch, V](double T) { return SaturationV(branch, T) - V; };
    const double a = 460.128;
    const double b = 459.128;
    auto equal = [](double fa, double fb) { return !(fa != fb); };
    auto unitStep = [](double, double, double) { return 1.0; };
    auto clamp = [](double b, double d) {
        if (b <= TripleTemperature)
            b = (b - d + TripleTemperature) / 2.0;
        if (b >= CurveCriticalTemperature)
            b = (b - d + CurveCriticalTemperature) / 2.0;
        return b;
    };
    return halfStepSecant(g, a, g(a), b, g(b), 0.0, equal, unitStep, clamp);
}

} // namespace Internal

double SaturationTV(double V)
{
    return Internal::SaturationTVCounted(V).value;
}

bool IsCoexistencePoint(const double volumes[2], const double fugacities[2])
{
    return volumes[0] > 0.0 && volumes[1] > 0.0 && volumes[0] != volumes[1] && fugacities[0] > 0.0
        && fugacities[1] > 0.0 && std::fabs(fugacities[0] - fugacities[1]) <= 1e-6 * std::fmax(fugacities[0], fugacities[1]);
}

CoexistenceResult SeekCoexistence(std::int64_t selector, Sought sought, double T, double P, double a, double b)
{
    return Internal::seekCoexistenceWith([selector](double t, double p) { return Function_LV(selector, t, p); },
                                         sought, T, P, a, b);
}

CoexistenceResult SeekCoexistence(std::int64_t selector, Sought sought, double T, double P, double a, double b,
                                  const std::atomic<bool>& stop)
{
    // A value that is not a number ends the iteration as failed.
    return Internal::seekCoexistenceWith(
        [selector, &stop](double t, double p) {
            return stop.load(std::memory_order_relaxed) ? std::numeric_limits<double>::quiet_NaN()
                                                        : Function_LV(selector, t, p);
        },
        sought, T, P, a, b);
}

CoexistenceResult SeekCoexistence(std::int64_t selector, Sought sought, double T, double P, double a, double b,
                                  const std::atomic<bool>* stop, CoexistingPhases& phases)
{
    return Internal::seekCoexistenceWith(
        [selector, stop, &phases](double t, double p) {
            if (stop && stop->load(std::memory_order_relaxed))
                return std::numeric_limits<double>::quiet_NaN();
            const Internal::LiquidVapour lv = Internal::FunctionLVState(selector, t, p, Internal::NudgeLimit);
            if (lv.evaluated)
                phases = lv.phases;
            return lv.value;
        },
        sought, T, P, a, b);
}

} // namespace Globals
