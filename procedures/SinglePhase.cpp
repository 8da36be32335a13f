// The single-phase procedures: pressure, molar volume and temperature with
// their first approaches, the analysis windows' zero functions and the
// saturation hints beside the entries.
#include "Procedures.h"

#include <cmath>

namespace Procedures {

namespace {

// At and below the critical temperature the automatic first approach of the
// molar volume follows the saturation curve, above it the ideal gas; the
// pressure window shows its saturation hint below it.  Below the critical
// pressure the temperature window's hint is shown and its automatic first
// approach follows the curve.
constexpr double VolumeOffset = 1.0;              // cm3/mol from the saturated volume
constexpr double TemperatureOffset = 1.0;         // K from the saturation temperature
constexpr double SupercriticalStart = 800.0;      // K

// The analysis rows: molar volumes growing by 1 % from just above
// 16 cm3/mol, temperatures in steps of 1 K from the triple point.
constexpr double AnalysisStartVolume = 16.0;
constexpr double AnalysisVolumeFactor = 1.01;
constexpr double AnalysisStartTemperature = 272.16;   // one step before the first row
constexpr double AnalysisTemperatureStep = 1.0;

} // namespace

PressureResult PressureAt(double T, double V)
{
    PressureResult out;
    if (V <= 0 || T <= 0)
        return out;
    out.status = Status::NoResult;
    if (TemperatureVolumeRange(T, V) == Status::NoResult)
        return out;
    // Below 15 cm3/mol or 260 K there is no pressure to extrapolate.
    out.status = Status::OutOfRange;
    if (V >= LowestMolarVolume && T >= LowestTemperature) {
        out.status = Status::NoResult;
        const PhaseState s = PhaseOfVolume(T, V);
        if (std::isfinite(s.P) && s.phase != Phase::None) {
            out.status = EquationRangeStatus(T, s.P, V);
            out.P = s.P;
            out.phase = s;
        }
    }
    return out;
}

namespace {

// Whether a root is the stable state at its T and P: not inside the
// liquid-vapour region (ice aside, which no root of the fluid escapes).
bool insideLiquidVapour(const PhaseState& s) { return s.stable != Phase::None || s.unstable; }

// A start beside the stable phase's coexisting volume, for a second try of
// the automatic first approach.
double stableVolumeStart(const PhaseState& s)
{
    if (s.stable == Phase::Liquid)
        return s.VLiquid * 0.999;
    if (s.stable == Phase::Vapour)
        return s.VVapour * 1.001;
    return 0.0;
}

} // namespace

double AutomaticVolumeStart(double T, double P)
{
    if (T > CriticalTemperature)
        return Globals::GasConstant * T / P;   // ideal gas; MPa cm3 = J
    // Below 273.16 K the saturation routines give 0, so the start becomes -1
    // and the solver deals with it.
    const double Ps = Globals::SaturationP(T);
    const double Vl = Globals::SaturationV(1, T);
    const double Vv = Globals::SaturationV(0, T);
    return P > Ps ? Vl - VolumeOffset : Vv + VolumeOffset;
}

VolumeResult MolarVolumeAt(double T, double P, FirstApproach approach, double manualStart)
{
    VolumeResult out;
    if (P <= 0 || T <= 0)
        return out;
    if (TemperaturePressureRange(T, P) == Status::NoResult) {
        out.status = Status::NoResult;
        return out;
    }
    if (approach == FirstApproach::None) {
        out.status = Status::NoFirstApproach;
        return out;
    }
    if (approach == FirstApproach::Automatic)
        out.start = AutomaticVolumeStart(T, P);
    else if (approach == FirstApproach::Manual)
        out.start = manualStart;
    // Newton on P and dP/drho from the first approach: the root the written
    // iteration reaches from it, to its tolerance.
    double V = Globals::Haar_VolumeNewton(T, P, out.start);
    if (!Globals::Haar_IsVolumeRoot(T, P, V)) {
        out.status = Status::ChangeFirstApproach;
        return out;
    }
    PhaseState phase = PhaseOfRoot(T, P, V);
    if (approach == FirstApproach::Automatic && insideLiquidVapour(phase)) {
        const double start = stableVolumeStart(phase);
        const double V2 = start > 0 ? Globals::Haar_VolumeNewton(T, P, start) : 0.0;
        if (Globals::Haar_IsVolumeRoot(T, P, V2)) {
            const PhaseState phase2 = PhaseOfRoot(T, P, V2);
            if (!insideLiquidVapour(phase2)) {
                V = V2;
                phase = phase2;
                out.start = start;
            }
        }
    }
    out.status = EquationRangeStatus(T, P, V);
    out.V = V;
    out.density = DensityGPerCm3(V);
    out.phase = phase;
    return out;
}

double AutomaticTemperatureStart(double P, double V)
{
    if (P > CriticalPressure)
        return SupercriticalStart;
    // Start on the side of the saturation curve where the molar volume lies:
    // under it for a liquid, over it for a vapour.
    const double Ts = Globals::SaturationT(P);
    const double Vv = Globals::SaturationV(0, Ts);
    const double Vl = Globals::SaturationV(1, Ts);
    double T0 = Ts;
    if (Vl > V)
        T0 = Ts - TemperatureOffset;
    if (V > Vv)
        T0 = Ts + TemperatureOffset;
    return T0;
}

TemperatureResult TemperatureAt(double P, double V, FirstApproach approach, double manualStart)
{
    TemperatureResult out;
    if (V <= 0 || P <= 0)
        return out;
    if (PressureVolumeRange(P, V) == Status::NoResult) {
        out.status = Status::NoResult;
        return out;
    }
    if (approach == FirstApproach::None) {
        out.status = Status::NoFirstApproach;
        return out;
    }
    if (approach == FirstApproach::Automatic)
        out.start = AutomaticTemperatureStart(P, V);
    else if (approach == FirstApproach::Manual)
        out.start = manualStart;   // always kelvin
    auto result = [&out, P, V](double T, const PhaseState& phase) {
        out.status = EquationRangeStatus(T, P, V);
        out.T = T;
        out.celsius = T - CelsiusOffset;
        out.phase = phase;
        return out;
    };
    // Below the critical pressure a volume between the coexisting volumes
    // at the coexistence temperature of P is liquid + vapour there.
    Globals::Coexistence c;
    if (approach == FirstApproach::Automatic && P < CriticalPressure) {
        c = Globals::LiquidVapourAtPressure(P);
        if (c.found && V > c.VLiquid && V < c.VVapour) {
            PhaseState s;
            s.phase = Phase::LiquidVapour;
            s.P = c.P;
            s.VLiquid = c.VLiquid;
            s.VVapour = c.VVapour;
            s.vapourFraction = (V - c.VLiquid) / (c.VVapour - c.VLiquid);
            return result(c.T, s);
        }
    }
    double T = Globals::Haar_Temperature(P, V, out.start);
    if (!Globals::Haar_IsTemperatureRoot(P, V, T)) {
        out.status = Status::ChangeFirstApproach;
        return out;
    }
    PhaseState phase = PhaseOfRoot(T, P, V);
    if (approach == FirstApproach::Automatic && insideLiquidVapour(phase) && c.found) {
        // A liquid lies below the coexistence temperature, a vapour above it.
        const double start = V <= c.VLiquid ? c.T - TemperatureOffset : c.T + TemperatureOffset;
        const double T2 = Globals::Haar_Temperature(P, V, start);
        if (Globals::Haar_IsTemperatureRoot(P, V, T2)) {
            const PhaseState phase2 = PhaseOfRoot(T2, P, V);
            if (!insideLiquidVapour(phase2)) {
                T = T2;
                phase = phase2;
                out.start = start;
            }
        }
    }
    return result(T, phase);
}

std::vector<ZeroFunctionRow> VolumeZeroFunction(double T, double P)
{
    std::vector<ZeroFunctionRow> rows;
    if (!HasAnalysisState(T, P))
        return rows;
    rows.reserve(VolumeAnalysisRows);
    double V = AnalysisStartVolume;
    for (int i = 0; i < VolumeAnalysisRows; ++i) {
        V = AnalysisVolumeFactor * V;   // a running product, not a fresh power
        rows.push_back({V, Globals::Haar_Pressure(T, V) - P});
    }
    return rows;
}

std::vector<ZeroFunctionRow> TemperatureZeroFunction(double P, double V)
{
    std::vector<ZeroFunctionRow> rows;
    if (!HasAnalysisState(V, P))
        return rows;
    rows.reserve(TemperatureAnalysisRows);
    double T = AnalysisStartTemperature;
    for (int i = 0; i < TemperatureAnalysisRows; ++i) {
        T = AnalysisTemperatureStep + T;   // a running sum, with the rounding of repeated addition
        rows.push_back({T, Globals::Haar_Pressure(T, V) - P});
    }
    return rows;
}

// The hints show the equation's own coexisting volumes, the ones the phase
// rule compares a volume with.
SaturationHint SaturationHintAtTemperature(double T)
{
    SaturationHint out;
    const Globals::Coexistence c = Globals::LiquidVapourAt(T);
    if (c.found)
        out = {true, c.VLiquid, c.VVapour};
    return out;
}

SaturationHint SaturationHintAtPressure(double P)
{
    SaturationHint out;
    const Globals::Coexistence c = Globals::LiquidVapourAtPressure(P);
    if (c.found)
        out = {true, c.VLiquid, c.VVapour};
    return out;
}

} // namespace Procedures
