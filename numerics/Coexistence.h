// Coexistence point of liquid and vapour on the equation of state: the
// half-step secant iteration on the fugacity difference Function_LV that the
// bubble-dew point and liquid-vapour equilibrium windows run, and the
// direct solution of the phase equilibrium.
#pragma once

#include <atomic>
#include <cstdint>

namespace Globals {

// The critical point of the equation of state, where the minimum over V of
// dP/drho reaches 0 (bisection in T on the minimum found by golden-section
// search), and its coexistence pressure at the triple point 273.16 K.
inline constexpr double EquationCriticalTemperature = 647.1271494225272;   // K
inline constexpr double EquationCriticalPressure = 22.0542329576677;       // MPa
inline constexpr double EquationCriticalVolume = 60.6909;                   // cm3/mol
inline constexpr double EquationTriplePressure = 0.00061174402737967817;    // MPa

// A coexisting liquid and vapour: temperature (K), pressure (MPa), molar
// volumes (cm3/mol), and the Newton steps it took.
struct Coexistence { bool found = false; double T = 0, P = 0, VLiquid = 0, VVapour = 0; int iterations = 0; };

// The liquid and vapour that coexist on the equation of state at a
// temperature (K) or a pressure (MPa): equal pressure and equal fugacity,
// solved by Newton's method on the two volumes.  `found` only when both
// volumes are positive and VLiquid < VVapour, both lie outside the
// spinodals, and the pressures and the fugacities (at the vapour's
// pressure, as Haar_Fugacity forms them) agree to 1e-12 relative, or,
// where the equation's own rounding in the liquid is coarser than that
// (pressures below about 620 K, fugacities below about 400 K), to what a
// change of 1e-11 of the liquid volume makes.  From
// the triple point 273.16 K (0.000611744 MPa) up to the critical point of
// the equation, 647.12715 K (22.054233 MPa); outside that range `found` is
// false at once.  Bounded, writes no shared state; may be called from
// several threads at once.
Coexistence LiquidVapourAt(double T);
Coexistence LiquidVapourAtPressure(double P);

// The same equilibrium continued below the triple point, from 250 K up to
// the critical point: under 273.16 K a supercooled liquid and its vapour,
// both metastable against ice, which is what a closed volume of liquid and
// vapour holds there before ice nucleates.
Coexistence LiquidVapourAtOrBelowTriple(double T);

// The coexistence point whose liquid volume (V at or below the critical
// volume) or vapour volume (above it) is V (cm3/mol): the homogenization
// temperature of a closed volume of that molar volume, where its last
// bubble or its last drop vanishes.  Where the liquid volume takes V twice
// (between about 18.0158 and 18.0195 cm3/mol, around the density maximum
// near 4 degrees Celsius) the higher temperature, at which the volume turns
// one-phase for good.  `found` false for a volume the curve never reaches:
// a liquid denser than every saturated liquid, a vapour lighter than the
// vapour at the triple point.  Bounded: at most 200 coexistence solves.
Coexistence LiquidVapourAtVolume(double V);


enum class Sought { Pressure, Temperature };

struct CoexistenceResult {
    bool converged = false;   // the tolerance test ended the loop and the last step was not 0
    double value = 0.0;       // the last abscissa b (pressure in MPa or temperature in K)
    std::int64_t pass = 0;    // zero-based number of the last pass made
};

// Seeks the pressure (temperature T held) or the temperature (pressure P
// held) at which Function_LV(selector, T, P) vanishes, from the two first
// guesses a and b of the sought variable.  At most 1001 passes; tolerance
// 1e-12 on the relative step; a step beyond 1e300 or a zero last step fails,
// and so does a Function_LV that gives up (NaN: its nudge bound reached).
// Leaves the volumes and fugacities of the last state in MolarVolumes and
// Fugacity, as Function_LV does.
CoexistenceResult SeekCoexistence(std::int64_t selector, Sought sought, double T, double P, double a, double b);

// Whether the state a coexistence search ended on (the volumes and
// fugacities it left in MolarVolumes and Fugacity) is a coexistence point:
// both volumes positive and distinct, and the two fugacities equal to 1e-6
// relative.  A search can end "converged" elsewhere: on a failed liquid
// solve (volume 0), or with its small-step test met across a jump of the
// fugacity difference.
bool IsCoexistencePoint(const double volumes[2], const double fugacities[2]);

// The same search, broken off as not converged before the next evaluation
// of Function_LV once `stop` is true (set from another thread, for a search
// run off the user-interface thread whose window has closed or whose inputs
// have changed).
CoexistenceResult SeekCoexistence(std::int64_t selector, Sought sought, double T, double P, double a, double b,
                                  const std::atomic<bool>& stop);

// The coexisting states of one evaluation of Function_LV: index 0 the
// liquid-like, index 1 the vapour-like volume (cm3/mol) and the fugacity of
// each at the given T and P (MPa).
struct CoexistingPhases {
    double volumes[2] = {};
    double fugacities[2] = {};
};

// The same search with the same passes and results, writing no shared
// state: the volumes and fugacities of the last state it evaluated go to
// `phases` (left as they are when it evaluated none), so that searches may
// run on several threads at once.  `stop` may be null.
CoexistenceResult SeekCoexistence(std::int64_t selector, Sought sought, double T, double P, double a, double b,
                                  const std::atomic<bool>* stop, CoexistingPhases& phases);

} // namespace Globals
