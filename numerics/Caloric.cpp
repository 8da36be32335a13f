// Caloric and derived properties: sums of the base, residual and ideal-gas
// parts for one code, or closed formulas over such sums.
//   D = M dP/drho at constant T (MPa cm3/mol) = -V^2 dP/dV
//   E = dP/dT at constant V (MPa/K)
#include "Globals.h"

#include <cmath>

namespace Globals {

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

double Haar_Helmholtz(double T, double V) { return valid(T, V) ? threeParts(CodeHelmholtz, T, V) : 0.0; }
double Haar_Entropy(double T, double V) { return valid(T, V) ? threeParts(CodeEntropy, T, V) : 0.0; }
double Haar_Energy(double T, double V) { return valid(T, V) ? threeParts(CodeEnergy, T, V) : 0.0; }
double Haar_Enthalpy(double T, double V) { return valid(T, V) ? threeParts(CodeEnthalpy, T, V) : 0.0; }
double Haar_Cv(double T, double V) { return valid(T, V) ? threeParts(CodeCv, T, V) : 0.0; }

// Cp - Cv = T (dP/dT)^2 / (-dP/dV) per mole.
double Haar_Cp(double T, double V)
{
    if (!valid(T, V))
        return 0.0;
    const double Cv = Haar_Cv(T, V);
    const double D = twoParts(CodeDPdRho, T, V);
    const double E = twoParts(CodeDPdT, T, V);
    if (D != 0.0 && !std::isnan(D))
        return Cv + T * V * V * E * E / D;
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
    double s = 0.0;
    if (Cv > 0.0)
        s = Cp * D / Cv * 1000.0 / MolarMass;
    return s > 0.0 ? std::sqrt(s) : 0.0;
}

// mu = (T (dV/dT)_P - V) / Cp, with T (dV/dT)_P = T V^2 E / D.
double Haar_JouleThomson(double T, double V)
{
    if (!valid(T, V))
        return 0.0;
    const double D = twoParts(CodeDPdRho, T, V);
    const double E = twoParts(CodeDPdT, T, V);
    const double Cp = Haar_Cp(T, V);
    if (!(Cp > 0.0))
        return 0.0;
    const double x = D != 0.0 ? V - T * V * V * E / D : 0.0;
    return -x / Cp;
}

} // namespace Globals
