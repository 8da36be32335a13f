// Caloric and derived properties: sums of the base, residual and ideal-gas
// parts for one code, or closed formulas over such sums.
//   D = M dP/drho at constant T (MPa cm3/mol) = -V^2 dP/dV
//   E = dP/dT at constant V (MPa/K)
// 0 is a legitimate value of several of these properties, so where one has
// no finite value (a part has none, or the formula overflows) the routine
// returns NaN, not 0.
#include "Globals.h"
#include "NoResult.h"

#include <cmath>

namespace Globals {

using Internal::finiteOrNaN;
using Internal::NoValue;

namespace {

bool valid(double T, double V) { return T > 0.0 && V > 0.0; }

double threeParts(std::int64_t code, double T, double V)
{
    return Haar_Base(code, T, V) + Haar_Residual(code, T, V) + Haar_Ideal(code, T);
}

double twoParts(std::int64_t code, double T, double V)
{
    return Haar_Base(code, T, V) + Haar_Residual(code, T, V);
}

} // namespace

double Haar_Helmholtz(double T, double V) { return valid(T, V) ? finiteOrNaN(threeParts(CodeHelmholtz, T, V)) : 0.0; }
double Haar_Entropy(double T, double V) { return valid(T, V) ? finiteOrNaN(threeParts(CodeEntropy, T, V)) : 0.0; }
double Haar_Energy(double T, double V) { return valid(T, V) ? finiteOrNaN(threeParts(CodeEnergy, T, V)) : 0.0; }
double Haar_Enthalpy(double T, double V) { return valid(T, V) ? finiteOrNaN(threeParts(CodeEnthalpy, T, V)) : 0.0; }
double Haar_Cv(double T, double V) { return valid(T, V) ? finiteOrNaN(threeParts(CodeCv, T, V)) : 0.0; }

// Cp - Cv = T (dP/dT)^2 / (-dP/dV) per mole.
double Haar_Cp(double T, double V)
{
    if (!valid(T, V))
        return 0.0;
    const double Cv = Haar_Cv(T, V);
    const double D = twoParts(CodeDPdRho, T, V);
    const double E = twoParts(CodeDPdT, T, V);
    if (!std::isfinite(Cv) || !std::isfinite(D) || !std::isfinite(E))
        return NoValue;
    if (D != 0.0)
        return finiteOrNaN(Cv + T * V * V * E * E / D);
    return 0.0;
}

// w^2 = (Cp/Cv) dP/drho; D/M is in MPa cm3/g, that is 1000 m2/s2.
double Haar_Sound(double T, double V)
{
    if (!valid(T, V))
        return 0.0;
    const double Cv = Haar_Cv(T, V);
    const double Cp = Haar_Cp(T, V);
    const double D = twoParts(CodeDPdRho, T, V);
    if (!std::isfinite(Cv) || !std::isfinite(Cp) || !std::isfinite(D))
        return NoValue;
    double s = 0.0;
    if (Cv > 0.0)
        s = Cp * D / Cv * 1000.0 / MolarMass;
    return s > 0.0 ? finiteOrNaN(std::sqrt(s)) : 0.0;
}

// mu = (T (dV/dT)_P - V) / Cp, with T (dV/dT)_P = T V^2 E / D.
double Haar_JouleThomson(double T, double V)
{
    if (!valid(T, V))
        return 0.0;
    const double D = twoParts(CodeDPdRho, T, V);
    const double E = twoParts(CodeDPdT, T, V);
    const double Cp = Haar_Cp(T, V);
    if (!std::isfinite(D) || !std::isfinite(E) || !std::isfinite(Cp))
        return NoValue;
    if (!(Cp > 0.0))
        return 0.0;
    const double x = D != 0.0 ? V - T * V * V * E / D : 0.0;
    return finiteOrNaN(-x / Cp);
}

} // namespace Globals
