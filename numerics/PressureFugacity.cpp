// Pressure and fugacity: sums of the base and residual parts.  The ideal-gas
// part depends on temperature alone and does not enter.
#include "Globals.h"
#include "NoResult.h"

#include <cmath>

namespace Globals {

double Haar_Pressure(double T, double V)
{
    if (!(T > 0.0 && V > 0.0))
        return 0.0;
    return Internal::finiteOrZero(Haar_Base(CodePressure, T, V) + Haar_Residual(CodePressure, T, V));
}

// ln(f/P) = (A - A_ideal gas)/(R T) + Z - 1 - ln Z at the given T and V; the
// caller supplies the pressure that belongs to V.
double Haar_Fugacity(double T, double P, double V)
{
    double L = 0.0;
    if (T > 0.0 && V > 0.0 && P > 0.0) {
        const double Z = P * V / (GasConstant * T);
        L = Z - 1.0 - std::log(Z) + Haar_Base(CodeFugacity, T, V) + Haar_Residual(CodeFugacity, T, V);
    }
    // Beyond |L| = 227 the exponential leaves the useful range: no result.
    if (std::fabs(L) < 227.0)
        return Internal::finiteOrZero(P * std::exp(L));
    return 0.0;
}

} // namespace Globals
