// The temperature scale.  The equation's temperatures are on the
// International Practical Temperature Scale of 1968 (IPTS-68), on which
// water boils at 100 °C at one atmosphere; thermometers today, and IAPWS-95,
// are on the International Temperature Scale of 1990 (ITS-90), on which it
// boils at 99.974 °C.  A temperature given or shown on ITS-90 is converted
// with the published differences T90 - T68 (-0.026 K at 100 °C).
#pragma once

namespace Procedures {

enum class TemperatureScale { IPTS68, ITS90 };

// T90 - T68 in kelvin at a temperature T68 (K): the conversion polynomials
// of Rusby (1991) from -200 °C to 630.74 °C and from there to 1064.43 °C,
// -0.25 (T68 / 1337.33)^2 K above; 0 below 73.15 K, where the equation does
// not reach.
double T90MinusT68(double T68);

// A temperature (K) on `scale` on the equation's scale, and back.
double ToEquationScale(double T, TemperatureScale scale);
double FromEquationScale(double T68, TemperatureScale scale);

// "IPTS-68" or "ITS-90".
const char* ScaleName(TemperatureScale scale);

} // namespace Procedures
