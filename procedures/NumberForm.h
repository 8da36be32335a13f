// The form in which numbers are written, the way scientists write them:
// fixed notation where a value's size allows it (roughly 1e-4 <= |x| < 1e7),
// an exponent only where fixed notation would show fewer than 6 significant
// digits or none at all, and never fewer than 4 significant digits.  The
// windows fit it to a label's width; the batch tool and the tables write it
// at a number of significant digits.
#pragma once

#include <string>

namespace Procedures {

inline constexpr int FewestFixedDigits = 6;
inline constexpr int FewestDigits = 4;
inline constexpr int MostDigits = 17;   // a double's round trip never needs more

// The shortest text that reads back to the same double ("21.0299035",
// "1e-05"), as std::to_chars writes it.
std::string ShortestText(double x);

// Significant digits of the shortest text.
int SignificantDigits(double x);

// The decimal exponent of |x| (floor of log10), 0 for 0 or a value that is
// not finite.
int DecimalExponent(double x);

// Whether fixed notation suits the value's size: 0, or 1e-4 <= |x| < 1e7.
bool FixedSuits(double x);

// `x` rounded to `significant` digits in fixed notation ("1497.28000" at 9)
// and in exponent form ("1.49728000e+03"); "nan", "inf", "-inf" as they are.
std::string FixedText(double x, int significant);
std::string ExponentText(double x, int significant);

// `x` at `digits` significant digits in the form above; 0 digits: the
// shortest text.
std::string NumberText(double x, int digits);

// Fixed notation at a number of decimals (a column's one form).
std::string DecimalsText(double x, int decimals);

} // namespace Procedures
