// The state-point panel and the properties of the four windows that share
// it: fugacity, the thermodynamic functions on their two reference scales,
// the heat capacities and the special properties.
#include "Procedures.h"

#include <algorithm>
#include <cmath>

namespace Procedures {

namespace {

constexpr double TripleTemperature = TriplePointTemperature;   // K, lower end of the saturation box
// Below this temperature the panel's volume search starts beside a
// saturation volume; closer to the critical point from a fixed volume.
constexpr double SaturationStartLimit = 647.067;            // K
constexpr double StartOffset = 0.2;                         // cm3/mol from the saturation volume
constexpr double NearCriticalStart = 54.136030627024624;    // cm3/mol
constexpr double LiquidLikeVolume = 18.0;                   // cm3/mol: no start below it

// The five functions on the equation's own absolute scale at (T, V), in
// the order of ThermoFunction 1 to 5: U, H, S, A, G.
struct Functions {
    double x[5] = {};
};

Functions absoluteFunctions(double T, double V)
{
    const double U = Globals::Haar_Energy(T, V);
    const double S = Globals::Haar_Entropy(T, V);
    const double PV = Globals::Haar_Pressure(T, V) * V;   // MPa cm3 = J
    return {{U, U + PV, S, U - T * S, U + PV - T * S}};
}

// A scale is fixed by U and S at its reference state: U' = U + u0 and
// S' = S + s0, so that H' = H + u0, A' = A + u0 - T s0, G' = G + u0 - T s0,
// and H = U + PV, A = U - TS, G = H - TS hold on it at every state.
struct Scale {
    double u0 = 0.0;   // J/mol
    double s0 = 0.0;   // J/(mol K)
    Functions at(const Functions& f, double T) const
    {
        const double shift = u0 - T * s0;
        return {{f.x[0] + u0, f.x[1] + u0, f.x[2] + s0, f.x[3] + shift, f.x[4] + shift}};
    }
};

// The triple-point scale: U = 0 and S = 0 for the liquid at 273.16 K (the
// steam tables' convention).  The room scale: H = -285831.8 J/mol and
// S = 69.95 J/(mol K) for the liquid at 25 degrees Celsius and 0.1 MPa
// (Robie, Hemingway and Fisher, 1979).
constexpr double RoomTemperature = 298.15;   // K
constexpr double RoomPressure = 0.1;         // MPa
constexpr double RoomEnthalpy = -285831.8;   // J/mol
constexpr double RoomEntropy = 69.95;        // J/(mol K)

struct Scales {
    Scale triple, room;
    StatePoint tripleState, roomState;
};

const Scales& scales()
{
    static const Scales s = [] {
        Scales out;
        const Globals::Coexistence c = Globals::LiquidVapourAt(TripleTemperature);
        out.tripleState = {TripleTemperature, c.P, c.VLiquid};
        const Functions t = absoluteFunctions(TripleTemperature, c.VLiquid);
        out.triple = {-t.x[0], -t.x[2]};
        const double V = Globals::Haar_Volume(RoomTemperature, RoomPressure, 18.0);
        out.roomState = {RoomTemperature, RoomPressure, V};
        const Functions r = absoluteFunctions(RoomTemperature, V);
        out.room = {RoomEnthalpy - r.x[1], RoomEntropy - r.x[2]};
        return out;
    }();
    return s;
}

// A routine's value as a result: a number that is not finite never is, and
// neither is the 0 by which a routine reports that it has none for a
// quantity that is positive by nature.
ValueResult valueOf(double x, bool positiveByNature)
{
    if (!std::isfinite(x) || (positiveByNature && x == 0.0))
        return {Status::NoResult, 0.0};
    return {Status::Ok, x};
}

// A property's status at its state point: a value there is extrapolated
// where the state lies outside the equation's range.
Status withinRange(Status status, const StatePoint& s)
{
    return status == Status::Ok ? EquationRangeStatus(s.T, s.P, s.V) : status;
}

} // namespace

const char* StatusWords(Status status)
{
    switch (status) {
    case Status::Ok: return "";
    case Status::MissingInput: return "missing input";
    case Status::NoResult: return "no result";
    case Status::ChangeFirstApproach: return "Change first approach";
    case Status::NoSolution: return "no solution";
    case Status::Error: return "error";
    case Status::TwoPhase: return "no result: liquid + vapour, no single-phase value";
    case Status::Unphysical:
        return "no result: the equation gives Cv, Cp or w\u00b2 \u2264 0 here, outside the range of its data";
    case Status::OutOfRange:
        return "no result: outside the range of the equation (260\u20132500 K, up to 3000 MPa, from 15 cm\u00b3/mol)";
    case Status::NoFirstApproach:
        return "select a first approach";
    case Status::AboveCriticalTemperature:
        return "above the critical temperature (647.127 K, 373.977 \u00b0C): one phase";
    case Status::AboveCriticalPressure:
        return "above the critical pressure (22.054 MPa): one phase";
    }
    return "";
}

SaturationBox SaturationBoxAt(double T)
{
    SaturationBox out;
    if (T >= TripleTemperature && T < CriticalTemperature) {
        const Globals::Coexistence c = Globals::LiquidVapourAt(T);
        out.kind = SaturationBoxKind::Volumes;
        out.liquid = c.VLiquid;
        out.vapour = c.VVapour;
    } else if (T >= CriticalTemperature) {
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

namespace {

// Where Newton starts for (T, P): the panel's start, except where the
// ideal gas's volume RT/P is nearer the root it leads to.  On the vapour
// side of the curve the vapour root lies between the two (a real vapour is
// denser than the ideal gas), and above the critical temperature there is
// one root; from the ideal gas's side the density rises to it monotonically,
// in about half the steps.  Where the roots are the same, the volumes
// agree to about 1e-15.
double NewtonVolumeStart(double T, double P)
{
    constexpr double R = 8.31451;   // cm3 MPa / (mol K)
    const double ideal = R * T / P;
    // (Far beyond the equation's range, where its pressure turns negative
    // at low densities, the panel's start.)
    if (T >= CriticalTemperature && T <= HighestTemperature)
        return std::max(ideal, LiquidLikeVolume);
    if (!(T < SaturationStartLimit))
        return NearCriticalStart;
    if (P > Globals::SaturationP(T))
        return Globals::SaturationV(1, T) - StartOffset;
    return std::max(ideal, Globals::SaturationV(0, T) + StartOffset);
}

} // namespace

StatePointResult StatePointFrom(StateMode mode, TemperatureEntry entered, double entry)
{
    StatePointResult out;
    if (!(entered.number > 0 && entry > 0))   // as typed: 0 °C counts as missing too
        return out;
    const double T = entered.kelvin();
    out.state.T = T;
    out.status = Status::NoResult;
    if ((mode == StateMode::TP ? TemperaturePressureRange(T, entry) : TemperatureVolumeRange(T, entry)) == Status::NoResult)
        return out;
    if (mode == StateMode::TP) {
        out.state.P = entry;
        // Newton on P and dP/drho from the same start: the written
        // iteration's root to its tolerance, in a fifth of the evaluations.
        double V = Globals::Haar_VolumeNewton(T, entry, NewtonVolumeStart(T, entry));
        if (Globals::Haar_IsVolumeRoot(T, entry, V)) {
            out.phase = PhaseOfRoot(T, entry, V);
            // A root inside the liquid-vapour region: the stable one beside it.
            if (out.phase.stable == Phase::Liquid || out.phase.stable == Phase::Vapour || out.phase.unstable) {
                const bool liquid = out.phase.stable == Phase::Liquid;
                const double start = liquid ? out.phase.VLiquid * 0.999 : out.phase.VVapour * 1.001;
                const double V2 = Globals::Haar_VolumeNewton(T, entry, start);
                if (Globals::Haar_IsVolumeRoot(T, entry, V2)) {
                    const PhaseState p2 = PhaseOfRoot(T, entry, V2);
                    if (p2.stable == Phase::None && !p2.unstable) {
                        V = V2;
                        out.phase = p2;
                    }
                }
            }
            out.status = EquationRangeStatus(T, entry, V);
            out.state.V = V;
        }
        out.computed = V;
    } else {
        out.state.V = entry;
        out.status = Status::OutOfRange;   // below 15 cm3/mol or 260 K: no pressure to extrapolate
        if (entry >= LowestMolarVolume && T >= LowestTemperature) {
            out.status = Status::NoResult;
            out.phase = PhaseOfVolume(T, entry);
            const double P = out.phase.P;
            out.computed = P;
            if (std::isfinite(P) && out.phase.phase != Phase::None) {
                out.status = EquationRangeStatus(T, P, entry);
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
    // Liquid + vapour: both phases have the same fugacity, the liquid's at
    // the coexistence pressure.
    const PhaseState phase = PhaseOfVolume(s.T, s.V);
    const double V = phase.phase == Phase::LiquidVapour ? phase.VLiquid : s.V;
    const double f = Globals::Haar_Fugacity(s.T, s.P, V);
    const double coefficient = f / s.P;
    // The routine gives 0 where it has no finite value.
    if (!std::isfinite(f) || f == 0.0 || !std::isfinite(coefficient)) {
        out.status = Status::NoResult;
        return out;
    }
    out = {withinRange(Status::Ok, s), f, coefficient};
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
    if (!s.complete() || index < 0 || index >= 5)
        return out;
    // Liquid + vapour: the lever rule over the coexisting phases.
    const PhaseState phase = PhaseOfVolume(s.T, s.V);
    Functions f;
    if (phase.phase == Phase::LiquidVapour) {
        const Functions l = absoluteFunctions(s.T, phase.VLiquid);
        const Functions v = absoluteFunctions(s.T, phase.VVapour);
        for (int i = 0; i < 5; ++i)
            f.x[i] = (1.0 - phase.vapourFraction) * l.x[i] + phase.vapourFraction * v.x[i];
    } else {
        f = absoluteFunctions(s.T, s.V);
    }
    const double a = scales().triple.at(f, s.T).x[index];
    const double b = scales().room.at(f, s.T).x[index];
    if (!std::isfinite(a) || !std::isfinite(b)) {
        out.status = Status::NoResult;
        return out;
    }
    out = {withinRange(Status::Ok, s), ConvertEnergy(a, EnergyUnit::PerMole, unit), ConvertEnergy(b, EnergyUnit::PerMole, unit)};
    return out;
}

StatePoint ReferenceState(ReferenceScale scale)
{
    return scale == ReferenceScale::TriplePoint ? scales().tripleState : scales().roomState;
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
    if (PhaseOfVolume(s.T, s.V).phase == Phase::LiquidVapour)
        return {Status::TwoPhase, 0.0};
    // Either heat capacity not above 0 makes both meaningless.
    const double Cv = Globals::Haar_Cv(s.T, s.V);
    const double Cp = Globals::Haar_Cp(s.T, s.V);
    if ((std::isfinite(Cv) && Cv <= 0.0) || (std::isfinite(Cp) && Cp < 0.0))
        return {Status::Unphysical, 0.0};
    ValueResult out = valueOf(X, true);
    if (out.status == Status::Ok)
        out.value = ConvertEnergy(X, EnergyUnit::PerMole, unit);
    out.status = withinRange(out.status, s);
    return out;
}

static ValueResult specialPropertyOnEquation(SpecialProperty property, const StatePoint& s)
{
    if (!s.complete())
        return {};
    if (PhaseOfVolume(s.T, s.V).phase == Phase::LiquidVapour)
        return {Status::TwoPhase, 0.0};
    // Where the equation's heat capacities are not positive (the
    // compressed liquid far above the melting pressure of ice) neither
    // the speed of sound nor the Joule-Thomson coefficient means anything.
    const double Cv = Globals::Haar_Cv(s.T, s.V);
    const double Cp = Globals::Haar_Cp(s.T, s.V);
    const bool unphysical = (std::isfinite(Cv) && Cv <= 0.0) || (std::isfinite(Cp) && Cp < 0.0);
    switch (property) {
    case SpecialProperty::SpeedOfSound: {
        // The routine gives 0 where the squared speed is not positive.
        const double w = Globals::Haar_Sound(s.T, s.V);
        if (unphysical || w == 0.0)
            return {Status::Unphysical, 0.0};
        return valueOf(w, true);
    }
    case SpecialProperty::JouleThomson: {
        // The routine gives 0 also where the isobaric heat capacity has no
        // positive value; only where it has one is a 0 a result.
        const double mu = Globals::Haar_JouleThomson(s.T, s.V);
        if (unphysical || (mu == 0.0 && !(Cp > 0.0)))
            return {Status::Unphysical, 0.0};
        return valueOf(mu, false);
    }
    case SpecialProperty::Viscosity:
        return valueOf(Globals::Haar_Viscosity(s.T, s.V), true);
    case SpecialProperty::Dielectric:
        return valueOf(Globals::Haar_Dielectric(s.T, s.V), false);
    }
    return {};
}

namespace {

// Every property of a complete state point, with the rules of FugacityAt,
// ThermodynamicFunctionAt, HeatCapacityAt and SpecialPropertyAt (per mole),
// from the phase already known and one evaluation of each part of the
// Helmholtz function at (T, V) (Globals::Haar_State, bit-identical to the
// separate routines those functions call): PropertiesAt determines the
// phase once per state instead of once per property.  `twoPhase`, `VL`,
// `VV` and `x` are what PhaseOfVolume(T, V) gives for liquid + vapour.
void allPropertiesOf(const StatePoint& s, bool twoPhase, double VL, double VV, double x, AllProperties& out)
{
    auto absolute = [&s](const Globals::StateValues& v, double V) {
        const double PV = v.P * V;
        return Functions{{v.U, v.U + PV, v.S, v.U - s.T * v.S, v.U + PV - s.T * v.S}};
    };
    Functions f;
    Globals::StateValues at;
    double fugacity;
    if (twoPhase) {
        const Globals::StateValues l = Globals::Haar_State(s.T, VL);
        const Globals::StateValues v = Globals::Haar_State(s.T, VV);
        fugacity = Globals::Haar_Fugacity(l, s.T, s.P, VL);
        const Functions fl = absolute(l, VL);
        const Functions fv = absolute(v, VV);
        for (int i = 0; i < 5; ++i)
            f.x[i] = (1.0 - x) * fl.x[i] + x * fv.x[i];
    } else {
        at = Globals::Haar_State(s.T, s.V);
        fugacity = Globals::Haar_Fugacity(at, s.T, s.P, s.V);
        f = absolute(at, s.V);
    }

    const double coefficient = fugacity / s.P;
    if (!std::isfinite(fugacity) || fugacity == 0.0 || !std::isfinite(coefficient))
        out.fugacity.status = Status::NoResult;
    else
        out.fugacity = {Status::Ok, fugacity, coefficient};

    const Functions a = scales().triple.at(f, s.T);
    const Functions b = scales().room.at(f, s.T);
    for (int i = 0; i < 5; ++i) {
        if (!std::isfinite(a.x[i]) || !std::isfinite(b.x[i]))
            out.functions[i].status = Status::NoResult;
        else
            out.functions[i] = {Status::Ok, a.x[i], b.x[i]};
    }

    if (twoPhase) {
        for (ValueResult& r : out.capacities)
            r = {Status::TwoPhase, 0.0};
        for (ValueResult& r : out.special)
            r = {Status::TwoPhase, 0.0};
        return;
    }
    const double Cv = at.Cv, Cp = at.Cp;
    const bool unphysical = (std::isfinite(Cv) && Cv <= 0.0) || (std::isfinite(Cp) && Cp < 0.0);
    for (int i = 0; i < 2; ++i)
        out.capacities[i] = unphysical ? ValueResult{Status::Unphysical, 0.0} : valueOf(i == 0 ? Cv : Cp, true);
    if (unphysical || at.w == 0.0)
        out.special[0] = {Status::Unphysical, 0.0};
    else
        out.special[0] = valueOf(at.w, true);
    if (unphysical || (at.muJT == 0.0 && !(Cp > 0.0)))
        out.special[1] = {Status::Unphysical, 0.0};
    else
        out.special[1] = valueOf(at.muJT, false);
    out.special[2] = valueOf(Globals::Haar_Viscosity(s.T, s.V), true);
    out.special[3] = valueOf(Globals::Haar_Dielectric(s.T, s.V), false);
}

} // namespace

ValueResult SpecialPropertyAt(SpecialProperty property, const StatePoint& s)
{
    ValueResult out = specialPropertyOnEquation(property, s);
    out.status = withinRange(out.status, s);
    return out;
}

PropertiesState PropertiesStateOf(StateMode mode, const StatePointResult& point)
{
    // The state point's phase stands for PhaseOfVolume(T, V), which the
    // single properties ask: in T-V mode it is that; in T-P mode the root's
    // phase, from the same coexistence solve, whose state is liquid + vapour
    // exactly where V lies between the coexisting volumes it found (where
    // the rule decided without them, V lies outside).
    const StatePoint& s = point.state;
    const PhaseState& p = point.phase;
    PropertiesState out{s, p.phase == Phase::LiquidVapour, p.VLiquid, p.VVapour, p.vapourFraction};
    if (mode == StateMode::TP && p.VLiquid > 0.0 && p.VVapour > 0.0 && s.V > p.VLiquid && s.V < p.VVapour) {
        out.twoPhase = true;
        out.vapourFraction = (s.V - p.VLiquid) / (p.VVapour - p.VLiquid);
    }
    return out;
}

void PropertiesOf(const PropertiesState& p, AllProperties& out)
{
    const StatePoint& s = p.state;
    allPropertiesOf(s, p.twoPhase, p.VLiquid, p.VVapour, p.vapourFraction, out);
    // As the single properties have it: outside the range, extrapolated.
    out.fugacity.status = withinRange(out.fugacity.status, s);
    for (ThermoFunctionResult& r : out.functions)
        r.status = withinRange(r.status, s);
    for (ValueResult& r : out.capacities)
        r.status = withinRange(r.status, s);
    for (ValueResult& r : out.special)
        r.status = withinRange(r.status, s);
}

AllProperties PropertiesAt(StateMode mode, TemperatureEntry T, double entry)
{
    AllProperties out;
    out.state = StatePointFrom(mode, T, entry);
    // Outside the equation's range the properties are extrapolated, with
    // that status, where the state point has a value.
    if (out.state.status != Status::Ok && out.state.status != Status::OutOfRange)
        return out;
    if (!out.state.state.complete())
        return out;
    PropertiesOf(PropertiesStateOf(mode, out.state), out);
    return out;
}

} // namespace Procedures
