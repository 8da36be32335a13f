// The state-point panel and the properties of the four windows that share
// it: fugacity, the thermodynamic functions on their two reference scales,
// the heat capacities and the special properties.
#include "Procedures.h"

#include <cmath>

namespace Procedures {

namespace {

constexpr double TripleTemperature = 273.16;                // K, lower end of the saturation box
constexpr double CriticalTemperatureOfTheBox = 647.073;     // K, upper end of the saturation box
// Below this temperature the panel's volume search starts beside a
// saturation volume; closer to the critical point from a fixed volume.
constexpr double SaturationStartLimit = 647.067;            // K
constexpr double StartOffset = 0.2;                         // cm3/mol from the saturation volume
constexpr double NearCriticalStart = 54.136030627024624;    // cm3/mol

// One thermodynamic function: its routine and the shifts of its absolute
// value to the two reference scales.
struct Function {
    double (*routine)(double T, double V);
    double tripleShift;   // to the liquid at the triple point
    double roomShift;     // to the 25 ˚C, 0.1 MPa scale
};

// Keyed by ThermoFunction 1 to 5.  The Gibbs energy is shifted like the
// Helmholtz energy it extends by P V.
const Function functions[] = {
    {Globals::Haar_Energy, 35988.58582056208, -251730.1034},
    {Globals::Haar_Enthalpy, 35988.5747981403, -251731.9103},
    {Globals::Haar_Entropy, -63.34092753865809, 0.0},
    {Globals::Haar_Helmholtz, 53290.79360014136, -251730.3982},
    {GibbsEnergy, 53290.79360014136, -251730.3982},
};

// A routine's value as a result: a number that is not finite never is, and
// neither is the 0 by which a routine reports that it has none for a
// quantity that is positive by nature.
ValueResult valueOf(double x, bool positiveByNature)
{
    if (!std::isfinite(x) || (positiveByNature && x == 0.0))
        return {Status::NoResult, 0.0};
    return {Status::Ok, x};
}

} // namespace

SaturationBox SaturationBoxAt(double T)
{
    SaturationBox out;
    if (T >= TripleTemperature && T <= CriticalTemperatureOfTheBox) {
        out.kind = SaturationBoxKind::Volumes;
        out.liquid = Globals::SaturationV(1, T);
        out.vapour = Globals::SaturationV(0, T);
    } else if (T > CriticalTemperatureOfTheBox) {
        out.kind = SaturationBoxKind::Supercritical;
    } else if (T > 0) {
        out.kind = SaturationBoxKind::SubTriple;
    }
    return out;
}

double StatePointVolumeStart(double T, double P)
{
    // Start beside the saturated phase on the side of the pressure, so that
    // the search reaches the liquid or the vapour root.
    if (!(T < SaturationStartLimit))
        return NearCriticalStart;
    const double Ps = Globals::SaturationP(T);
    const double vl = Globals::SaturationV(1, T);
    const double vv = Globals::SaturationV(0, T);
    return P > Ps ? vl - StartOffset : vv + StartOffset;
}

StatePointResult StatePointFrom(StateMode mode, TemperatureEntry entered, double entry)
{
    StatePointResult out;
    if (!(entered.number > 0 && entry > 0))   // as typed: 0 ˚C counts as missing too
        return out;
    const double T = entered.kelvin();
    out.state.T = T;
    out.status = Status::NoResult;
    if (mode == StateMode::TP) {
        out.state.P = entry;
        const double V = Globals::Haar_Volume(T, entry, StatePointVolumeStart(T, entry));
        out.computed = V;
        if (IsRoot(Unknown::Volume, T, V, entry)) {
            out.status = Status::Ok;
            out.state.V = V;
        }
    } else {
        out.state.V = entry;
        if (entry >= LowestMolarVolume && T >= LowestTemperature) {
            const double P = Globals::Haar_Pressure(T, entry);
            out.computed = P;
            if (std::isfinite(P)) {
                out.status = Status::Ok;
                out.state.P = P;
            }
        }
    }
    return out;
}

FugacityResult FugacityAt(const StatePoint& s)
{
    FugacityResult out;
    if (!s.complete())
        return out;
    const double f = Globals::Haar_Fugacity(s.T, s.P, s.V);
    const double coefficient = f / s.P;
    if (!std::isfinite(f) || !std::isfinite(coefficient)) {
        out.status = Status::NoResult;
        return out;
    }
    out = {Status::Ok, f, coefficient};
    return out;
}

double GibbsEnergy(double T, double V)
{
    if (!(T > 0 && V > 0))
        return 0.0;
    const double base = Globals::Haar_Base(Globals::CodeGibbs, T, V);
    const double residual = Globals::Haar_Residual(Globals::CodeGibbs, T, V);
    const double ideal = Globals::Haar_Ideal(Globals::CodeGibbs, T);
    return base + residual + ideal;
}

ThermoFunctionResult ThermodynamicFunctionAt(ThermoFunction function, const StatePoint& s, EnergyUnit unit)
{
    ThermoFunctionResult out;
    const auto index = static_cast<std::int64_t>(function) - 1;
    if (!s.complete() || index < 0 || index >= std::int64_t(std::size(functions)))
        return out;
    const Function& f = functions[index];
    const double X = f.routine(s.T, s.V);
    if (!std::isfinite(X)) {
        out.status = Status::NoResult;
        return out;
    }
    double a = X + f.tripleShift;
    double b = X + f.roomShift;
    if (unit == EnergyUnit::PerKilogram) {
        a /= MolarMass;
        b /= MolarMass;
    }
    out = {Status::Ok, a, b};
    return out;
}

ValueResult HeatCapacityAt(HeatCapacity capacity, const StatePoint& s, EnergyUnit unit)
{
    if (!s.complete())
        return {};
    double X = 0.0;
    if (capacity == HeatCapacity::Isochoric)
        X = Globals::Haar_Cv(s.T, s.V);
    else if (capacity == HeatCapacity::Isobaric)
        X = Globals::Haar_Cp(s.T, s.V);
    else
        return {};
    ValueResult out = valueOf(X, true);
    if (out.status == Status::Ok && unit == EnergyUnit::PerKilogram)
        out.value = X / MolarMass;
    return out;
}

ValueResult SpecialPropertyAt(SpecialProperty property, const StatePoint& s)
{
    if (!s.complete())
        return {};
    switch (property) {
    case SpecialProperty::SpeedOfSound:
        return valueOf(Globals::Haar_Sound(s.T, s.V), true);
    case SpecialProperty::JouleThomson: {
        // The routine gives 0 also where the isobaric heat capacity has no
        // positive value; only where it has one is a 0 a result.
        const double mu = Globals::Haar_JouleThomson(s.T, s.V);
        if (mu == 0.0 && !(Globals::Haar_Cp(s.T, s.V) > 0.0))
            return {Status::NoResult, 0.0};
        return valueOf(mu, false);
    }
    case SpecialProperty::Viscosity:
        return valueOf(Globals::Haar_Viscosity(s.T, s.V), true);
    case SpecialProperty::Dielectric:
        return valueOf(Globals::Haar_Dielectric(s.T, s.V), false);
    }
    return {};
}

AllProperties PropertiesAt(StateMode mode, TemperatureEntry T, double entry)
{
    AllProperties out;
    out.state = StatePointFrom(mode, T, entry);
    if (out.state.status != Status::Ok)
        return out;
    const StatePoint& s = out.state.state;
    out.fugacity = FugacityAt(s);
    for (int i = 0; i < 5; ++i)
        out.functions[i] = ThermodynamicFunctionAt(static_cast<ThermoFunction>(i + 1), s, EnergyUnit::PerMole);
    out.capacities[0] = HeatCapacityAt(HeatCapacity::Isochoric, s, EnergyUnit::PerMole);
    out.capacities[1] = HeatCapacityAt(HeatCapacity::Isobaric, s, EnergyUnit::PerMole);
    for (int i = 0; i < 4; ++i)
        out.special[i] = SpecialPropertyAt(static_cast<SpecialProperty>(i + 8), s);
    return out;
}

} // namespace Procedures
