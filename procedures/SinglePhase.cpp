// The single-phase procedures: pressure, molar volume and temperature with
// their first approaches, the analysis windows' zero functions and the
// saturation hints beside the entries.
#include "Procedures.h"

#include <cmath>

namespace Procedures {

namespace {

// At and below this temperature (K) the automatic first approach of the
// molar volume follows the saturation curve, above it the ideal gas; the
// pressure window shows its saturation hint below it.
constexpr double CriticalTemperatureOfTheWindows = Globals::ReducingTemperature;   // 647.073
// Critical pressure of the saturation curve (MPa): the temperature window's
// hint is shown below it, its automatic first approach follows the curve up
// to it.
constexpr double CurveCriticalPressure = 22.064;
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
    if (V >= LowestMolarVolume && T >= LowestTemperature) {
        const double P = Globals::Haar_Pressure(T, V);
        if (std::isfinite(P)) {
            out.status = Status::Ok;
            out.P = P;
        }
    }
    return out;
}

double AutomaticVolumeStart(double T, double P)
{
    if (T > CriticalTemperatureOfTheWindows)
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
    if (approach == FirstApproach::Automatic)
        out.start = AutomaticVolumeStart(T, P);
    else if (approach == FirstApproach::Manual)
        out.start = manualStart;
    const double V = Globals::Haar_Volume(T, P, out.start);
    if (!Globals::Haar_IsVolumeRoot(T, P, V)) {
        out.status = Status::ChangeFirstApproach;
        return out;
    }
    out.status = Status::Ok;
    out.V = V;
    out.density = DensityGPerCm3(V);
    return out;
}

double AutomaticTemperatureStart(double P, double V)
{
    if (P > CurveCriticalPressure)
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
    if (approach == FirstApproach::Automatic)
        out.start = AutomaticTemperatureStart(P, V);
    else if (approach == FirstApproach::Manual)
        out.start = manualStart;   // always kelvin
    const double T = Globals::Haar_Temperature(P, V, out.start);
    if (!Globals::Haar_IsTemperatureRoot(P, V, T)) {
        out.status = Status::ChangeFirstApproach;
        return out;
    }
    out.status = Status::Ok;
    out.T = T;
    out.celsius = T - CelsiusOffset;
    return out;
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

SaturationHint SaturationHintAtTemperature(double T)
{
    SaturationHint out;
    if (T < CriticalTemperatureOfTheWindows) {
        out.shown = true;
        out.vapour = Globals::SaturationV(0, T);
        out.liquid = Globals::SaturationV(1, T);
    }
    return out;
}

SaturationHint SaturationHintAtPressure(double P)
{
    SaturationHint out;
    if (P < CurveCriticalPressure) {
        const double Ts = Globals::SaturationT(P);
        out.shown = true;
        out.vapour = Globals::SaturationV(0, Ts);
        out.liquid = Globals::SaturationV(1, Ts);
    }
    return out;
}

} // namespace Procedures
