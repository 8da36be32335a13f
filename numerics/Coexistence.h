// Coexistence point of liquid and vapour on the equation of state: the
// half-step secant iteration on the fugacity difference Function_LV that the
// bubble-dew point and liquid-vapour equilibrium windows run.
#pragma once

#include <atomic>
#include <cstdint>

namespace Globals {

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
