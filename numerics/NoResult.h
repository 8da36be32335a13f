// How the routines of the numerical core report a value that is not a
// finite number.  Internal to the numerical core.
#pragma once

#include <cmath>
#include <limits>

namespace Globals::Internal {

// The core's "no result", 0, for a value that is not a finite number.
inline double finiteOrZero(double x) { return std::isfinite(x) ? x : 0.0; }

// NaN for a value that is not a finite number: the "no result" of the
// routines for which 0 is a legitimate value.
inline double finiteOrNaN(double x) { return std::isfinite(x) ? x : std::numeric_limits<double>::quiet_NaN(); }

inline constexpr double NoValue = std::numeric_limits<double>::quiet_NaN();

} // namespace Globals::Internal
