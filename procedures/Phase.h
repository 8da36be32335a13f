// The phase rule: what a state of water is, as the equation of state and
// the melting curves of ice tell it.  Every window, the batch tool and the
// Python module name a state's phase by these functions alone.
#pragma once

#include <string>
#include <vector>

namespace Procedures {

enum class Phase {
    None,            // no state (inputs out of the domain)
    Liquid,
    Vapour,
    Supercritical,   // at or above the equation's critical temperature
    LiquidVapour,    // a closed volume between the coexisting volumes: liquid + vapour at their pressure
};

// The ice that is stable where the fluid is not, by the melting and
// sublimation curves of ice Ih, III, V, VI and VII.
enum class Ice { None, Ih, III, V, VI, VII };

struct PhaseState {
    Phase phase = Phase::None;
    // The state the equation gives is not the stable one: a root inside the
    // liquid-vapour region (superheated liquid, supersaturated vapour, or an
    // unstable state between the spinodals), or a fluid where ice is stable.
    bool metastable = false;
    bool unstable = false;       // dP/dV >= 0: not even metastable
    Phase stable = Phase::None;  // for a root inside the liquid-vapour region: the stable phase at its T and P
    Ice ice = Ice::None;         // the stable ice, where there is one
    double P = 0.0;              // MPa: the pressure of the state (the coexistence pressure for LiquidVapour)
    double VLiquid = 0.0;        // cm3/mol, the coexisting volumes at T, where the rule solved for them:
    double VVapour = 0.0;        // 0 where a volume far from them decided the phase without (Phase.cpp)
    double vapourFraction = 0.0; // LiquidVapour: the vapour's share of the moles (lever rule)
};

// The equation's own critical point, the one every window, hint and
// threshold uses.
inline constexpr double CriticalTemperature = 647.1271494225272;   // K
inline constexpr double CriticalPressure = 22.0542329576677;       // MPa
inline constexpr double CriticalVolume = 60.6909;                   // cm3/mol

// Pressures (MPa) of the melting curves and the sublimation curve; 0 where a
// curve has no value at T.
double MeltingPressure(Ice ice, double T);
double SublimationPressure(double T);

// The melting curves of ice Ih, III, V, VI and VII and the sublimation
// curve of ice Ih (Ice::None) as the phase diagram draws them: each over its
// temperature range (the sublimation curve from 220 K), 64 points.
struct IceCurve {
    Ice ice = Ice::None;
    std::vector<double> T;   // K
    std::vector<double> P;   // MPa
};
std::vector<IceCurve> IceCurves();

// The stable ice at T and P; Ice::None where the fluid is stable.
Ice StableIce(double T, double P);

// The stable state of a closed volume: temperature T (K) and molar volume V
// (cm3/mol).  Below the critical temperature a V between the coexisting
// volumes is liquid + vapour at the coexistence pressure (below 273.16 K
// the supercooled coexistence, metastable against ice Ih).
PhaseState PhaseOfVolume(double T, double V);

// The phase of a single-phase state of the equation that a solver found at
// (T, P, V): liquid, vapour or supercritical, and metastable or unstable
// where it lies inside the liquid-vapour region or where ice is stable.
PhaseState PhaseOfRoot(double T, double P, double V);

// The words for a phase, as the windows and the batch tool show them:
// "liquid", "vapour", "supercritical", "liquid + vapour", "metastable
// liquid (ice VI stable)", "metastable liquid (vapour stable)", "unstable
// (liquid + vapour stable)".
std::string PhaseWords(const PhaseState& s);
// The same words appended to `out`, for a caller that reuses its text.
void AppendPhaseWords(std::string& out, const PhaseState& s);
const char* IceName(Ice ice);

// The words' part of a phase state as one small number, for a table that
// holds numbers only, and back; PhaseWords of the one equals those of the
// other.
int PhaseCode(const PhaseState& s);
PhaseState PhaseOfCode(int code);

// Whether a state should be shown in the warning colour: not the stable one.
inline bool IsWarning(const PhaseState& s) { return s.metastable || s.unstable; }

} // namespace Procedures
