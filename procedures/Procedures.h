// The calculator's procedures as plain functions: each takes the inputs its
// window reads (temperatures in K, pressures in MPa, molar volumes in
// cm3/mol, and the user's choices) and returns a small result with a status
// that the window turns into its text and the command-line tool into its
// status column.  Every rule that decides a result lives here: validation
// limits, first approaches, near-critical cases, coexistence and root checks,
// reference scales and unit factors, the isochore's rows.
//
// No function reads or writes the shared calculation state, so every one of
// them may run on several threads at once.  A value that is not a finite
// number is never a result.
#pragma once

#include "Coexistence.h"
#include "Globals.h"
#include "Phase.h"
#include "TemperatureScale.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Procedures {

// ---------------------------------------------------------------- common

enum class Status {
    Ok,
    MissingInput,          // an input that must be positive is not ("warning: put a number for ...")
    NoResult,              // outside the accepted range, or not a finite number ("no result")
    ChangeFirstApproach,   // the solver found no root that reproduces the pressure ("Change first approach")
    NoSolution,            // no coexistence point ("no solution")
    Error,                 // "error"
    TwoPhase,              // a single-phase property of a state that is liquid + vapour: none
    Unphysical,            // the equation gives Cv, Cp or the squared speed of sound not above 0 here
    OutOfRange,            // outside the range of the equation: the value, where there is one, is extrapolated
    NoFirstApproach,       // a solver asked to run without a first approach ("select a first approach")
    AboveCriticalTemperature,   // homogenization above the critical temperature: one phase
    AboveCriticalPressure,      // homogenization above the critical pressure: one phase
};

// Why a status gives no result, in the words the windows and the batch tool
// show ("" for Ok).
const char* StatusWords(Status status);

inline constexpr double CelsiusOffset = Globals::CelsiusOffset;   // K
inline constexpr double TriplePointTemperature = 273.16;          // K
inline constexpr double MolarMass = Globals::MolarMass;           // g/mol

inline double KelvinToCelsius(double T) { return T - CelsiusOffset; }
inline double CelsiusToKelvin(double t) { return t + CelsiusOffset; }

// Densities of a molar volume: g/cm3 as the results show them, kg/m3 as the
// density hints next to a molar volume field show them.
inline double DensityGPerCm3(double V) { return MolarMass / V; }
inline double DensityKgPerM3(double V) { return 18015.28 / V; }

// A temperature as the user entered it, for the rules that test the number
// as typed rather than its value in kelvin.
enum class TemperatureUnit { Kelvin, Celsius };
struct TemperatureEntry {
    double number = 0.0;
    TemperatureUnit unit = TemperatureUnit::Kelvin;
    double kelvin() const { return unit == TemperatureUnit::Celsius ? number + CelsiusOffset : number; }
    // The same temperature entered on `scale`, on the equation's scale in
    // the same unit (a number of 0 or below stays as typed: it is missing).
    TemperatureEntry onEquationScale(TemperatureScale scale) const
    {
        if (scale == TemperatureScale::IPTS68 || !(number > 0))
            return *this;
        const double T = ToEquationScale(kelvin(), scale);
        return {unit == TemperatureUnit::Celsius ? T - CelsiusOffset : T, unit};
    }
};

// A solver's result counts where the numerical core's root check
// (Haar_IsVolumeRoot, Haar_IsTemperatureRoot) accepts it, and a coexistence
// search's end state where IsCoexistencePoint does: the windows and the
// command-line tool share one rule each.

// ---------------------------------------------------------------- range of the equation

// The range in which the program uses the equation (Help, "Validity and
// accuracy"): from 260 K to 2500 K, pressures up to 3000 MPa, molar volumes
// from 15 cm3/mol.  The pressure, molar volume, temperature and state-point
// procedures and the properties at a state point check their inputs and
// their result against it: a state outside is OutOfRange, with its value
// where the equation gives one (below 15 cm3/mol or 260 K the pressure has
// none), so that a caller may show it as extrapolated.  A number that is not
// finite, given or found, is NoResult.
inline constexpr double LowestMolarVolume = 15.0;      // cm3/mol
inline constexpr double LowestTemperature = 260.0;     // K
inline constexpr double HighestTemperature = 2500.0;   // K
inline constexpr double HighestPressure = 3000.0;      // MPa

// "outside the range of the equation (260–2500 K, up to 3000 MPa, from 15 cm³/mol)"
extern const char* const OutOfRangeWords;

// Ok for a state (T in K, P in MPa, V in cm3/mol) inside the range,
// OutOfRange for one outside it, NoResult where a number is not finite.
Status EquationRangeStatus(double T, double P, double V);

// The same for the inputs a procedure is given before it solves for the
// third quantity: only the limits of those two apply.
Status TemperatureVolumeRange(double T, double V);
Status TemperaturePressureRange(double T, double P);
Status PressureVolumeRange(double P, double V);

// ---------------------------------------------------------------- pressure

struct PressureResult {
    Status status = Status::MissingInput;
    double P = 0.0;   // MPa: inside the liquid-vapour region the coexistence pressure
    PhaseState phase;
};

// Pressure from temperature and molar volume: the pressure of the stable
// state, which below the critical temperature and between the coexisting
// volumes is liquid + vapour at their coexistence pressure.
PressureResult PressureAt(double T, double V);

// ---------------------------------------------------------------- molar volume and temperature

enum class FirstApproach { None, Automatic, Manual };

struct VolumeResult {
    Status status = Status::MissingInput;
    double V = 0.0;         // cm3/mol
    double density = 0.0;   // g/cm3
    double start = 0.0;     // the first approach the solver started from
    PhaseState phase;       // of the root: metastable or unstable where it is not the stable state
};

// The automatic first approach of the molar volume window: the ideal-gas
// volume above the critical temperature, otherwise 1 cm3/mol below the saturated liquid
// (pressure above the saturation pressure) or above the saturated vapour.
double AutomaticVolumeStart(double T, double P);

// Molar volume from temperature and pressure; a manual first approach is
// used as given, no first approach starts from 0.  The automatic one finds
// the stable root: where its first root lies inside the liquid-vapour
// region it starts again beside the stable phase's coexisting volume.
VolumeResult MolarVolumeAt(double T, double P, FirstApproach approach, double manualStart = 0.0);

struct TemperatureResult {
    Status status = Status::MissingInput;
    double T = 0.0;         // K
    double celsius = 0.0;   // the same temperature in degrees Celsius
    double start = 0.0;     // K
    PhaseState phase;
};

// The automatic first approach of the temperature window: 800 K above
// the critical pressure, otherwise the saturation temperature, 1 K below it for a
// volume denser than the saturated liquid and 1 K above it for one lighter
// than the saturated vapour.
double AutomaticTemperatureStart(double P, double V);

// Temperature from pressure and molar volume.  Automatic: the stable state,
// which below the critical pressure and between the coexisting volumes at
// the coexistence temperature of P is liquid + vapour at that temperature.
TemperatureResult TemperatureAt(double P, double V, FirstApproach approach, double manualStart = 0.0);

// The zero function p(V, T) - P of the two analysis windows, one row per
// molar volume or temperature.  `zero` may be a number that is not finite.
struct ZeroFunctionRow {
    double x = 0.0;      // molar volume (cm3/mol) or temperature (K)
    double zero = 0.0;   // MPa
};
inline constexpr int VolumeAnalysisRows = 501;        // 16.16 to about 2339.5 cm3/mol by factors of 1.01
inline constexpr int TemperatureAnalysisRows = 1001;  // 273.16 to 1273.16 K by 1 K
// Whether an analysis list has its state: the two numbers it is for (T and
// P, or V and P) both positive.  Without it there are no rows.
inline bool HasAnalysisState(double a, double b) { return a > 0 && b > 0; }
std::vector<ZeroFunctionRow> VolumeZeroFunction(double T, double P);
std::vector<ZeroFunctionRow> TemperatureZeroFunction(double P, double V);

// ---------------------------------------------------------------- saturation hints

// The coexisting volumes of the equation beside a temperature or pressure
// entry: shown from the triple point up to the critical temperature in the
// pressure window, up to the critical pressure in the temperature window
// (there at the coexistence temperature of the pressure).
struct SaturationHint {
    bool shown = false;
    double liquid = 0.0;   // cm3/mol
    double vapour = 0.0;   // cm3/mol
};
SaturationHint SaturationHintAtTemperature(double T);
SaturationHint SaturationHintAtPressure(double P);

// The state-point panel's saturation box.
enum class SaturationBoxKind {
    Unchanged,       // T of 0 or below: the box keeps what it shows
    Volumes,         // 273.16 K up to the critical temperature: the coexisting volumes
    Supercritical,   // from the critical temperature up: "super-critical fluid conditions"
    SubTriple,       // below 273.16 K: "sub-triple fluid conditions (ice)"
};
struct SaturationBox {
    SaturationBoxKind kind = SaturationBoxKind::Unchanged;
    double liquid = 0.0;
    double vapour = 0.0;
};
SaturationBox SaturationBoxAt(double T);

// ---------------------------------------------------------------- state point and its properties

enum class StateMode {
    TP,   // temperature and pressure given: the molar volume is sought
    TV,   // temperature and molar volume given: the pressure is computed
};

struct StatePoint {
    double T = 0.0;   // K
    double P = 0.0;   // MPa
    double V = 0.0;   // cm3/mol
    // The properties need all three positive.
    bool complete() const { return T > 0.0 && P > 0.0 && V > 0.0; }
};

struct StatePointResult {
    Status status = Status::MissingInput;
    StatePoint state;        // the completed state point; V (T-P) or P (T-V) is 0 when not found
    double computed = 0.0;   // what the solver or the equation gave: V (T-P) or P (T-V)
    PhaseState phase;        // T-V: liquid + vapour at the coexistence pressure between the coexisting volumes
};

// The first approach of the panel's volume search: 0.2 cm3/mol beside the
// saturated phase on the side of the pressure below 647.067 K, a fixed
// near-critical volume from there up.
double StatePointVolumeStart(double T, double P);

// Completes a state point from the temperature and the pressure (T-P) or the
// molar volume (T-V).  Both numbers must be positive as entered (0 °C is
// missing too).  In T-V mode the pressure is computed from 15 cm3/mol and
// 260 K up; a pressure of 0 or below is a state point all the same, which
// the properties then refuse as incomplete.
StatePointResult StatePointFrom(StateMode mode, TemperatureEntry T, double entry);

// Each property below refuses a state point that is not complete with
// MissingInput ("warning: put a number for temperature, molar volume, and
// pressure") and a value that is not finite with NoResult, as it does the 0
// by which a routine says it has no value for a quantity that has one only
// where it is positive (fugacity, heat capacities, speed of sound,
// viscosity; a Joule-Thomson coefficient where the isobaric heat capacity
// is not positive).

struct FugacityResult {
    Status status = Status::MissingInput;
    double f = 0.0;             // MPa
    double coefficient = 0.0;   // f / P
};
FugacityResult FugacityAt(const StatePoint& s);

// Energies per mole or per kilogram (kJ/kg is J/g: the value over 18.01528).
enum class EnergyUnit { PerMole, PerKilogram };

// A value per mole or per kilogram (an energy, an entropy, a heat capacity)
// in the other unit.
inline double ConvertEnergy(double x, EnergyUnit from, EnergyUnit to)
{
    if (from == to)
        return x;
    return to == EnergyUnit::PerKilogram ? x / MolarMass : x * MolarMass;
}

// Keyed like the selection window's codes 1 to 5.
enum class ThermoFunction : std::int64_t { InternalEnergy = 1, Enthalpy, Entropy, HelmholtzEnergy, GibbsEnergy };

struct ThermoFunctionResult {
    Status status = Status::MissingInput;
    double tripleScale = 0.0;   // relative to the liquid at the triple point
    double roomScale = 0.0;     // on the 25 °C, 0.1 MPa scale of Robie et al. (1979)
};
// On both scales H = U + PV, A = U - TS and G = H - TS at every state; a
// state of liquid + vapour takes the lever rule over its two phases.
ThermoFunctionResult ThermodynamicFunctionAt(ThermoFunction function, const StatePoint& s, EnergyUnit unit);

// The reference states of the two scales: the liquid at the triple point,
// and the liquid at 25 degrees Celsius and 0.1 MPa.
enum class ReferenceScale { TriplePoint, Room };
StatePoint ReferenceState(ReferenceScale scale);

// The Gibbs energy A + P V on the absolute scale of the Helmholtz function,
// J/mol; 0 outside the domain.
double GibbsEnergy(double T, double V);

struct ValueResult {
    Status status = Status::MissingInput;
    double value = 0.0;
};

// Keyed like the selection window's codes 6 and 7.
enum class HeatCapacity : std::int64_t { Isochoric = 6, Isobaric = 7 };
ValueResult HeatCapacityAt(HeatCapacity capacity, const StatePoint& s, EnergyUnit unit);   // J/(mol K) or kJ/(kg K)

// Keyed like the selection window's codes 8 to 11.
enum class SpecialProperty : std::int64_t { SpeedOfSound = 8, JouleThomson, Viscosity, Dielectric };
ValueResult SpecialPropertyAt(SpecialProperty property, const StatePoint& s);   // m/s, K/MPa, Pa s, 1

// Every property at once, per mole, as the four state-point windows give
// them one at a time.
struct AllProperties {
    StatePointResult state;
    FugacityResult fugacity;
    ThermoFunctionResult functions[5];   // internal energy, enthalpy, entropy, Helmholtz, Gibbs
    ValueResult capacities[2];           // Cv, Cp
    ValueResult special[4];              // speed of sound, Joule-Thomson, viscosity, dielectric constant
};
AllProperties PropertiesAt(StateMode mode, TemperatureEntry T, double entry);

// The state PropertiesAt gives the properties of: a complete state point,
// and for one of liquid + vapour, the coexisting volumes and the vapour's
// share of the moles.  A table keeps this much of a row and computes the
// properties again from it when they are read.
struct PropertiesState {
    StatePoint state;
    bool twoPhase = false;
    double VLiquid = 0.0;
    double VVapour = 0.0;
    double vapourFraction = 0.0;
};
// That of a state point StatePointFrom completed in `mode` (with a value and
// the state complete).
PropertiesState PropertiesStateOf(StateMode mode, const StatePointResult& point);
// Every property of it, as PropertiesAt gives them; out.state is left as it is.
void PropertiesOf(const PropertiesState& p, AllProperties& out);

// ---------------------------------------------------------------- isochore

struct HomogenizationTemperatureResult {
    Status status = Status::Error;   // Ok, or Error when the saturation curve has no such volume
    double kelvin = 0.0;
    double celsius = 0.0;
};

// The homogenization temperature of a molar volume on the equation's
// liquid-vapour curve: where its coexisting liquid volume (for V at or
// below the critical volume) or vapour volume (above it) equals V
// (Globals::LiquidVapourAtVolume).  Error where the curve never reaches V.
HomogenizationTemperatureResult HomogenizationTemperature(double V);


// Temperatures in degrees Celsius, on `scale`: the rows' temperatures are
// on it, their states computed at the same temperature on the equation's.
struct IsochoreRange {
    double minimum = 0.0;
    double maximum = 0.0;
    double step = 0.0;
    TemperatureScale scale = TemperatureScale::IPTS68;
};

// Each fault marks its own field.  A step so small that the table would
// outgrow its bound (or that does not advance the temperature) is a step
// fault like a step of 0.
struct IsochoreCheck {
    bool minimumFault = false;   // below 0 °C
    bool maximumFault = false;   // not above the minimum
    bool stepFault = false;      // 0 or below, or too small
    bool valid() const { return !minimumFault && !maximumFault && !stepFault; }
};

// Most rows a table may have: 0 to 1000 °C by 0.001.
inline constexpr std::int64_t IsochoreMaxRows = 1000001;

IsochoreCheck CheckIsochoreRange(const IsochoreRange& range);

// Whether an isochore can be computed along a molar volume: positive, with
// a finite density (not below about 1e-304 cm3/mol).
bool HasIsochoreVolume(double V);

struct IsochoreRow {
    double celsius = 0.0;
    double P = 0.0;            // MPa: on the liquid-vapour curve below the homogenization temperature
    bool hasResult = false;    // false when the pressure is not a finite number
    PhaseState phase;
};

// Row i is at minimum + i step (computed, not summed), from the minimum up
// to the last temperature not above the maximum.  The table and the export
// file hold the same rows.
enum class IsochoreRows { Table, Export };

// How many rows a range that passes the check gives (at most
// IsochoreMaxRows + 1 for one that does not).
std::int64_t IsochoreRowCount(const IsochoreRange& range, IsochoreRows rows);

// Visits the rows of a checked range in order; returns how many.  Visits
// nothing for a range that fails the check or a molar volume without an
// isochore.  `stop`, when raised (from another thread, or by the visitor),
// breaks the rows off within 4096 rows.
std::int64_t ForEachIsochoreRow(double V, const IsochoreRange& range, IsochoreRows rows,
                                const std::function<void(const IsochoreRow&)>& visit,
                                const std::atomic<bool>* stop = nullptr);

// One row: the stable state of the volume at a temperature in degrees
// Celsius.
IsochoreRow IsochoreRowAt(double V, double celsius);

struct IsochoreResult {
    Status status = Status::MissingInput;   // MissingInput for a faulty range or a molar volume without an isochore
    IsochoreCheck check;
    double density = 0.0;                   // g/cm3
    HomogenizationTemperatureResult homogenization;   // where the isochore leaves the liquid-vapour curve
    std::vector<IsochoreRow> rows;
};
IsochoreResult IsochoreAt(double V, const IsochoreRange& range, IsochoreRows rows = IsochoreRows::Table);

// ---------------------------------------------------------------- phase equilibria

// Where a coexistence point comes from.
enum class CoexistenceSource {
    Iteration,        // the half-step secant iteration on the fugacity difference
    CriticalPoint,    // homogenization right at the critical point: one phase, no pass
    DirectSolution,   // the direct solution of the phase equilibrium (LiquidVapourAt, LiquidVapourAtPressure),
                      // where the iteration ends on no coexistence point
};

// Homogenization right at the critical point (CriticalTemperature,
// CriticalPressure: the equation's own) is one phase.

enum class Given { Nothing, Temperature, Pressure };
// The phase into which the two-phase system homogenizes: the liquid (the
// bubble vanishes) or the vapour (the liquid vanishes).
enum class Homogenizes { Unchosen, Liquid, Vapour };

struct HomogenizationInput {
    Given given = Given::Nothing;
    Homogenizes mode = Homogenizes::Unchosen;
    double entry = 0.0;                              // the temperature as entered, or the pressure in MPa
    TemperatureUnit unit = TemperatureUnit::Kelvin;  // of a temperature entry
};

struct HomogenizationResult {
    Status status = Status::MissingInput;   // Ok, MissingInput or NoSolution
    CoexistenceSource source = CoexistenceSource::Iteration;
    double result = 0.0;        // the sought pressure (MPa) or temperature (K)
    double temperature = 0.0;   // K, the homogenization temperature
    std::int64_t pass = 0;      // zero-based pass in which the iteration converged
    Globals::CoexistingPhases phases;   // liquid, vapour
    double densities[2] = {};   // g/cm3; 0 for a volume of 0 or below
    double surfaceTension = 0.0;        // N/m
    bool hasSurfaceTension = false;
};

// Homogenization conditions on the liquid-vapour curve: the pressure of a
// homogenization temperature or the temperature of a homogenization
// pressure, with the coexisting phases and the surface tension.  The entry
// must be positive as entered and a mode chosen.  `stop`, when set from
// another thread, breaks the iteration off as no solution.
HomogenizationResult Homogenization(const HomogenizationInput& input, const std::atomic<bool>* stop = nullptr);


struct LiquidVapourResult {
    Status status = Status::MissingInput;   // Ok, MissingInput or NoSolution
    CoexistenceSource source = CoexistenceSource::Iteration;
    double P = 0.0;                          // MPa
    std::int64_t pass = 0;
    Globals::CoexistingPhases phases;        // liquid, vapour
    double densities[2] = {};                // g/cm3
    Status fractionStatus = Status::Error;   // Ok, or Error when V does not split into the two phases
    double liquidFraction = 0.0;             // volume fraction of the liquid
    double vapourFraction = 0.0;
    double surfaceTension = 0.0;             // N/m
    bool hasSurfaceTension = false;
};

// The liquid-vapour equilibrium of a closed volume of molar volume V at a
// temperature T (K) below its homogenization temperature, given in degrees
// Celsius as shown (0 when none is shown): the coexistence pressure, the
// coexisting phases and their volume fractions, and the surface tension.
LiquidVapourResult LiquidVapourEquilibrium(double V, double homogenizationCelsius, double T,
                                           const std::atomic<bool>* stop = nullptr);

// ---------------------------------------------------------------- liquid-vapour curve

// A point of the liquid-vapour curve of the equation of state: the direct
// solution of the phase equilibrium at a temperature.
struct CurvePoint {
    double T = 0.0;         // K
    double P = 0.0;         // MPa
    double VLiquid = 0.0;   // cm3/mol
    double VVapour = 0.0;   // cm3/mol
};

// The point at one temperature; none outside the curve (below the triple
// point, from the equation's critical point up).
std::optional<CurvePoint> LiquidVapourCurveAt(double T);

// The curve as the phase diagram draws it, from the triple point to just
// below the critical point: 273.16 K, 274 K up by 0.5 K, closer steps from
// 646.25 K, and 647.1259 K; a temperature without a point is left out.
inline constexpr double CurveEndTemperature = 647.1259;   // K
std::vector<CurvePoint> LiquidVapourCurve();

} // namespace Procedures
