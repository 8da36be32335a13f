// Ideal-gas part of the Helmholtz function: a function of temperature alone,
// from the ideal-gas heat capacity of water vapour.  Its density dependence
// and the ideal-gas pressure are carried by the base part, so it contributes
// nothing to pressure, fugacity or the pressure derivatives, and its codes 5
// and 6 give the internal and Helmholtz energy (the P V term comes from the
// base part).
#include "Globals.h"
#include "NoResult.h"
#include "OnePass.h"

#include <cmath>

namespace Globals {

namespace {

constexpr double C1 = 19.730271018;      // multiplies ln(tau) / tau
constexpr double C2 = 20.9662681977;     // multiplies ln(tau)
// C3 to C18 multiply tau^-3 to tau^12.
constexpr double C[16] = {
    -0.483429455355, 6.05743189245, 22.56023885, -9.87532442, -4.3135538513, 0.458155781,
    -0.047754901883, 0.0041238460633, -0.00027929052852, 1.4481695261e-05, -5.6473658748e-07,
    1.6200446e-08, -3.303822796e-10, 4.51916067368e-12, -3.70734122708e-14, 1.37546068238e-16,
};

double idealValue(std::int64_t code, double T)
{
    const double tau = T / 100.0;
    if (!(tau > 0.0))
        return 0.0;
    if (!(code >= CodeHelmholtz && code <= CodeCv))
        return 0.0;

    // pw[n + 5] = tau^n for n = -5 .. 12, by multiplication.
    double pw[18];
    pw[5] = 1.0;
    const double ti = 1.0 / tau;
    for (int n = 1; n <= 5; ++n)
        pw[5 - n] = pw[6 - n] * ti;
    for (int n = 1; n <= 12; ++n)
        pw[5 + n] = pw[4 + n] * tau;

    const double lt = std::log(tau);
    const double R = GasConstant;

    // f(tau) and its first two derivatives; C[i-3] multiplies tau^(i-6).
    double f = 1.0 + (C2 + C1 / tau) * lt;
    double f1 = (C2 + C1 / tau) / tau - C1 * lt / (tau * tau);
    double f2 = -C2 / (tau * tau) - 3.0 * C1 / (tau * tau * tau) + 2.0 * C1 * lt / (tau * tau * tau);
    for (int i = 3; i <= 18; ++i) {
        const int n = i - 6;
        const double c = C[i - 3];
        f += c * pw[n + 5];
        f1 += n * c * pw[n + 4];
        f2 += n * (n - 1) * c * pw[n + 3];
    }

    const double A = -R * T * f;
    const double dA = -R * f - R * T * f1 / 100.0;
    const double d2A = -2.0 * R * f1 / 100.0 - R * T * f2 / 1.0e4;
    switch (code) {
    case CodeHelmholtz:
    case CodeGibbs:
        return A;
    case CodeEntropy:
        return -dA;
    case CodeEnergy:
    case CodeEnthalpy:
        return A - T * dA;
    case CodeCv:
        return -T * d2A;
    default:
        return 0.0;
    }
}

} // namespace

double Haar_Ideal(std::int64_t code, double T)
{
    return Internal::finiteOrNaN(idealValue(code, T));
}

namespace Internal {

// Every code of idealValue at once, from the same A, dA/dT and d2A/dT2.
IdealCodes IdealAllCodes(double T)
{
    IdealCodes out;
    const double tau = T / 100.0;
    if (!(tau > 0.0))
        return out;
    double pw[18];
    pw[5] = 1.0;
    const double ti = 1.0 / tau;
    for (int n = 1; n <= 5; ++n)
        pw[5 - n] = pw[6 - n] * ti;
    for (int n = 1; n <= 12; ++n)
        pw[5 + n] = pw[4 + n] * tau;
    const double lt = std::log(tau);
    const double R = GasConstant;
    double f = 1.0 + (C2 + C1 / tau) * lt;
    double f1 = (C2 + C1 / tau) / tau - C1 * lt / (tau * tau);
    double f2 = -C2 / (tau * tau) - 3.0 * C1 / (tau * tau * tau) + 2.0 * C1 * lt / (tau * tau * tau);
    for (int i = 3; i <= 18; ++i) {
        const int n = i - 6;
        const double c = C[i - 3];
        f += c * pw[n + 5];
        f1 += n * c * pw[n + 4];
        f2 += n * (n - 1) * c * pw[n + 3];
    }
    const double A = -R * T * f;
    const double dA = -R * f - R * T * f1 / 100.0;
    const double d2A = -2.0 * R * f1 / 100.0 - R * T * f2 / 1.0e4;
    out.x[CodeHelmholtz] = finiteOrNaN(A);
    out.x[CodeGibbs] = finiteOrNaN(A);
    out.x[CodeEntropy] = finiteOrNaN(-dA);
    out.x[CodeEnergy] = finiteOrNaN(A - T * dA);
    out.x[CodeEnthalpy] = finiteOrNaN(A - T * dA);
    out.x[CodeCv] = finiteOrNaN(-T * d2A);
    return out;
}

} // namespace Internal

} // namespace Globals
