// The phase-equilibrium procedures: homogenization conditions on the
// liquid-vapour curve (bubble and dew point) and the liquid-vapour
// equilibrium of a closed volume below its homogenization temperature.
#include "Procedures.h"

#include <algorithm>
#include <cmath>

namespace Procedures {

namespace {

constexpr double TripleTemperature = 273.16;   // K
// Homogenization this close to the critical point is taken as the critical
// point itself: liquid and vapour cannot be told apart.
constexpr double NearCriticalTemperatureFrom = 647.125;   // K
constexpr double NearCriticalTemperatureTo = 647.127;     // K, exclusive
constexpr double NearCriticalPressureFrom = 22.054;       // MPa
constexpr double NearCriticalPressureTo = 22.056;         // MPa, exclusive
// The curve of the phase diagram: half a kelvin apart up to the first of
// the closer temperatures near the critical point.
constexpr double CurveStep = 0.5;                           // K
constexpr double CurveSecondTemperature = 274.0;            // K
constexpr double NearCriticalCurveTemperatures[] = {646.25, 646.5, 646.75, 647.0, 647.05, 647.1, 647.12, 647.125};

struct Coexistence {
    bool found = false;
    double T = 0.0;
    double P = 0.0;
    std::int64_t pass = 0;
    Globals::CoexistingPhases phases;
};

// The direct solution of the phase equilibrium (equal pressure and Gibbs
// energy of the two phases, solved for the two volumes) at the temperature
// (pressure sought) or the pressure (temperature sought), with both
// fugacities at its own temperature and pressure.
Coexistence directSolution(Globals::Sought sought, double T, double P)
{
    const Globals::Coexistence c =
        sought == Globals::Sought::Pressure ? Globals::LiquidVapourAt(T) : Globals::LiquidVapourAtPressure(P);
    Coexistence out;
    if (!c.found)
        return out;
    out.found = true;
    out.T = c.T;
    out.P = c.P;
    out.phases.volumes[0] = c.VLiquid;
    out.phases.volumes[1] = c.VVapour;
    out.phases.fugacities[0] = Globals::Haar_Fugacity(c.T, c.P, c.VLiquid);
    out.phases.fugacities[1] = Globals::Haar_Fugacity(c.T, c.P, c.VVapour);
    return out;
}

// Whether the phases an iteration ended on are a coexistence point: the
// numerical core's rule, which the windows use too.
bool isCoexistence(const Globals::CoexistingPhases& p)
{
    return Globals::IsCoexistencePoint(p.volumes, p.fugacities);
}

// The coexistence point by the half-step secant iteration on the fugacity
// difference, from the first guesses a and b of the sought variable; where
// it ends without one below the critical point, the direct solution.
Coexistence seek(std::int64_t selector, Globals::Sought sought, double T, double P, double a, double b,
                 const std::atomic<bool>* stop, CoexistenceSource& source)
{
    Coexistence out;
    const Globals::CoexistenceResult found = Globals::SeekCoexistence(selector, sought, T, P, a, b, stop, out.phases);
    out.pass = found.pass;
    if (sought == Globals::Sought::Pressure) {
        out.T = T;
        out.P = found.value;
    } else {
        out.T = found.value;
        out.P = P;
    }
    source = CoexistenceSource::Iteration;
    if (found.converged && isCoexistence(out.phases)) {
        out.found = true;
        return out;
    }
    // The search ends on no coexistence point (no convergence, a failed
    // liquid solve, or a small step across a jump of the fugacity
    // difference): the direct solution, unless the search was stopped.
    if (!(stop && stop->load(std::memory_order_relaxed))) {
        const Coexistence direct = directSolution(sought, T, P);
        if (direct.found) {
            source = CoexistenceSource::DirectSolution;
            return direct;
        }
    }
    out.found = false;
    return out;
}

// One state at the critical point for homogenization so close to it that
// liquid and vapour cannot be told apart: both phases get the same volume
// and fugacity.  Not found when the volume solver finds no volume there.
Coexistence criticalState(double T, double P)
{
    Coexistence out;
    out.T = T;
    out.P = P;
    double V = Globals::Haar_Volume(T, P, Globals::SaturationV(1, T) - 1.0);
    if (!(V > 0))
        V = Globals::Haar_Volume(T, P, Globals::SaturationV(0, T) + 1.0);
    if (!Globals::Haar_IsVolumeRoot(T, P, V))
        return out;
    const double f = Globals::Haar_Fugacity(T, P, V);
    if (!std::isfinite(f))
        return out;
    out.found = true;
    out.phases = {{V, V}, {f, f}};
    return out;
}

double densityOf(double V) { return V > 0 ? DensityGPerCm3(V) : 0.0; }

} // namespace

HomogenizationResult Homogenization(const HomogenizationInput& input, const std::atomic<bool>* stop)
{
    HomogenizationResult out;
    const double x = input.entry;
    if (!(x > 0) || input.mode == Homogenizes::Unchosen)
        return out;
    out.status = Status::NoSolution;
    // With neither parameter chosen there is no state to seek.
    if (input.given == Given::Nothing)
        return out;
    const std::int64_t selector = input.mode == Homogenizes::Liquid ? 0 : 1;

    Coexistence point;
    CoexistenceSource source = CoexistenceSource::Iteration;
    if (input.given == Given::Temperature) {
        const double T = TemperatureEntry{x, input.unit}.kelvin();
        if (T > NearCriticalTemperatureFrom) {
            // At the critical point of the equation of state there is one
            // phase; beyond it no coexistence point at all.
            if (T < NearCriticalTemperatureTo)
                point = criticalState(T, CriticalPressure);
            source = CoexistenceSource::CriticalPoint;
        } else {
            const double a = Globals::SaturationP(T);
            point = seek(selector, Globals::Sought::Pressure, T, 0.0, a, 0.999 * a, stop, source);
        }
        out.result = point.P;
    } else {
        const double P = x;
        if (P >= NearCriticalPressureFrom) {
            if (P < NearCriticalPressureTo)
                point = criticalState(CriticalTemperature, P);
            source = CoexistenceSource::CriticalPoint;
        } else {
            const double a = Globals::SaturationT(P);
            point = seek(selector, Globals::Sought::Temperature, 0.0, P, a, a - 0.01, stop, source);
        }
        out.result = point.T;
    }
    if (!point.found) {
        // Beyond the critical point there is one phase: say so rather than
        // "no solution".
        if (input.given == Given::Temperature && TemperatureEntry{x, input.unit}.kelvin() > CriticalTemperature)
            out.status = Status::AboveCriticalTemperature;
        else if (input.given == Given::Pressure && x > CriticalPressure && x >= NearCriticalPressureTo)
            out.status = Status::AboveCriticalPressure;
        return out;
    }

    out.status = Status::Ok;
    out.source = source;
    out.temperature = point.T;
    out.pass = source == CoexistenceSource::Iteration ? point.pass : 0;
    out.phases = point.phases;
    for (int i = 0; i < 2; ++i)
        out.densities[i] = densityOf(point.phases.volumes[i]);
    out.surfaceTension = Globals::Haar_SurfaceTension(point.T);
    out.hasSurfaceTension = std::isfinite(out.surfaceTension);
    return out;
}

HomogenizationTemperatureResult HomogenizationTemperature(double V)
{
    HomogenizationTemperatureResult out;
    const Globals::Coexistence c = Globals::LiquidVapourAtVolume(V);
    const double Th = c.found ? c.T : 0.0;
    if (Th > 0) {
        out.status = Status::Ok;
        out.kelvin = Th;
        out.celsius = Th - CelsiusOffset;
    }
    return out;
}

LiquidVapourResult LiquidVapourEquilibrium(double V, double homogenizationCelsius, double T,
                                           const std::atomic<bool>* stop)
{
    LiquidVapourResult out;
    if (!(homogenizationCelsius + CelsiusOffset > T && T > TripleTemperature && V > 0))
        return out;
    const double a = Globals::SaturationP(T);
    CoexistenceSource source = CoexistenceSource::Iteration;
    const Coexistence point = seek(0, Globals::Sought::Pressure, T, 0.0, a, 0.999 * a, stop, source);
    if (!point.found) {
        out.status = Status::NoSolution;
        return out;
    }
    out.status = Status::Ok;
    out.source = source;
    out.P = point.P;
    out.pass = source == CoexistenceSource::Iteration ? point.pass : 0;
    out.phases = point.phases;
    const double VL = point.phases.volumes[0];
    const double VV = point.phases.volumes[1];
    out.densities[0] = densityOf(VL);
    out.densities[1] = densityOf(VV);
    // Volume fraction of the liquid in a closed volume of molar volume V:
    // the lever rule on the amounts, weighted with the liquid's volume.  A
    // volume outside the two coexisting ones (close below the homogenization
    // temperature of the saturation correlations, which lies above that of
    // the equation of state there) gives no two-phase split.
    const double phi = VL != VV ? VL * (V - VV) / (V * (VL - VV)) : 0.0;
    if (VL != VV && phi >= 0.0 && phi <= 1.0) {
        out.fractionStatus = Status::Ok;
        out.liquidFraction = phi;
        out.vapourFraction = 1.0 - phi;
    }
    out.surfaceTension = Globals::Haar_SurfaceTension(T);
    out.hasSurfaceTension = std::isfinite(out.surfaceTension);
    return out;
}

std::optional<CurvePoint> LiquidVapourCurveAt(double T)
{
    const Globals::Coexistence c = Globals::LiquidVapourAt(T);
    if (!c.found)
        return std::nullopt;
    return CurvePoint{T, c.P, c.VLiquid, c.VVapour};
}

std::vector<CurvePoint> LiquidVapourCurve()
{
    std::vector<double> temperatures{TripleTemperature};
    for (double T = CurveSecondTemperature; T < NearCriticalCurveTemperatures[0]; T += CurveStep)
        temperatures.push_back(T);
    for (double T : NearCriticalCurveTemperatures)
        temperatures.push_back(T);
    temperatures.push_back(CurveEndTemperature);
    std::vector<CurvePoint> points;
    points.reserve(temperatures.size());
    for (double T : temperatures)
        if (const std::optional<CurvePoint> c = LiquidVapourCurveAt(T))
            points.push_back(*c);
    return points;
}

} // namespace Procedures
