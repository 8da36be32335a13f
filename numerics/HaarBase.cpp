// Base part of the Helmholtz function: a closed form in the reduced density
// y = b rho / 4 with the temperature functions b(tau) and B(tau).  It also
// carries the ideal-gas dependence on density (the ln rho term), so the
// ideal-gas pressure is part of the base pressure.
//
// With x = 1 - y and F(y) = -ln x - (beta-1)/x + (alpha+beta+1)/(2x^2):
//   phi = F(y) + 4y (B/b - gamma) - (alpha-beta+3)/2 + ln(rho Rs T / p0)
// Only what the requested code needs is evaluated; the pressure needs one
// logarithm (ln tau) and no exponential.
#include "Globals.h"
#include "NoResult.h"
#include "OnePass.h"

#include <cmath>

namespace Globals {

namespace {

constexpr double Alpha = 11.0;
constexpr double Beta = 133.0 / 3.0;   // 44.333333333333336
constexpr double Gamma = 3.5;

constexpr double b1 = -0.3540782;
constexpr double b2 = 0.7478629;
constexpr double b3 = 0.007159876;
constexpr double b4 = -0.003528426;
constexpr double B1 = 1.1278334;
constexpr double B2 = -0.5944001;
constexpr double B3 = -5.010996;
constexpr double B4 = 0.63684256;

bool knownCode(std::int64_t code)
{
    return (code >= 0 && code <= 7) || code == CodeDPdRho || code == CodeDPdT;
}

double baseValue(std::int64_t code, double T, double V)
{
    const double rho = V > 0.0 ? MolarMass / V : 0.0;
    const double tau = T / ReducingTemperature;
    if (!(rho > 0.0 && tau > 0.31 && tau < 8.26) || !knownCode(code))
        return 0.0;

    // Temperature functions and their powers of 1/tau.
    const double ti1 = 1.0 / tau;
    const double ti2 = ti1 * ti1;
    const double ti3 = ti2 * ti1;
    const double ti4 = ti2 * ti2;
    const double ti5 = ti4 * ti1;
    const double b = b1 * std::log(tau) + b2 + b3 * ti3 + b4 * ti5;
    const double B = B1 + B2 * ti1 + B3 * ti2 + B4 * ti4;

    const double y = b * rho / 4.0;
    const double x = 1.0 - y;
    const double xi1 = 1.0 / x;
    const double xi2 = xi1 * xi1;
    const double xi3 = xi2 * xi1;
    const double BbG = B / b - Gamma;
    const double RsT = SpecificGasConstant * T;

    // dF/dy and the density derivative of phi.
    const double F1 = xi1 - (Beta - 1.0) * xi2 + (Alpha + Beta + 1.0) * xi3;
    const double phiR = (b / 4.0) * (F1 + 4.0 * BbG) + 1.0 / rho;

    if (code == CodePressure)
        return rho * rho * RsT * phiR / 10.0;

    // phi without and with its ideal-gas density term.
    auto phiCore = [&] {
        return -std::log(x) - (Beta - 1.0) * xi1 + (Alpha + Beta + 1.0) / 2.0 * xi2 + 4.0 * y * BbG
            - (Alpha - Beta + 3.0) / 2.0;
    };
    if (code == CodeFugacity)
        return phiCore();

    // P V, written as rho Rs T (dphi/drho) M / 10.
    const double PV = rho * RsT * phiR * MolarMass / 10.0;
    const double R = GasConstant;

    // Second density derivative: d2F/dy2 (b/4)^2 - 1/rho^2.
    auto phiRR = [&] {
        const double F2 = xi2 - 2.0 * (Beta - 1.0) * xi3 + 3.0 * (Alpha + Beta + 1.0) * xi2 * xi2;
        return F2 * (b / 4.0) * (b / 4.0) - 1.0 / (rho * rho);
    };

    if (code == CodeDPdRho)
        return MolarMass * (2.0 * rho * RsT * phiR + rho * rho * RsT * phiRR()) / 10.0;

    // Temperature derivatives of b and B.  phi = F(y) + rho (B - gamma b) + ..., since
    // 4y B/b = rho B; y depends on T through b.
    const double db = (b1 - 3.0 * b3 * ti3 - 5.0 * b4 * ti5) / T;
    const double dB = -(B2 * ti1 + 2.0 * B3 * ti2 + 4.0 * B4 * ti4) / T;
    const double dy = rho / 4.0 * db;

    if (code == CodeDPdT) {
        const double F2 = xi2 - 2.0 * (Beta - 1.0) * xi3 + 3.0 * (Alpha + Beta + 1.0) * xi2 * xi2;
        const double phiRT = (db / 4.0) * F1 + (b / 4.0) * F2 * dy + dB - Gamma * db;
        return rho * rho * SpecificGasConstant * (phiR + T * phiRT) / 10.0;
    }

    const double phiT = F1 * dy + rho * (dB - Gamma * db) + 1.0 / T;

    if (code == CodeCv) {
        const double F2 = xi2 - 2.0 * (Beta - 1.0) * xi3 + 3.0 * (Alpha + Beta + 1.0) * xi2 * xi2;
        const double d2b = (-b1 + 12.0 * b3 * ti3 + 30.0 * b4 * ti5) / (T * T);
        const double d2B = (2.0 * B2 * ti1 + 6.0 * B3 * ti2 + 20.0 * B4 * ti4) / (T * T);
        const double phiTT = F2 * dy * dy + F1 * (rho / 4.0) * d2b + rho * (d2B - Gamma * d2b) - 1.0 / (T * T);
        return -R * T * (2.0 * phiT + T * phiTT);
    }

    const double U = -R * T * T * phiT;
    if (code == CodeEnergy)
        return U;
    if (code == CodeEnthalpy)
        return U + PV;

    const double phi = phiCore() + std::log(rho * RsT / ReferencePressureBar);
    const double A = R * T * phi;
    switch (code) {
    case CodeHelmholtz: return A;
    case CodeEntropy: return -R * phi - R * T * phiT;
    case CodeGibbs: return A + PV;
    default: return 0.0;
    }
}

} // namespace

double Haar_Base(std::int64_t code, double T, double V)
{
    return Internal::finiteOrNaN(baseValue(code, T, V));
}

namespace Internal {

// Every code of baseValue at once, with the same expressions in the same
// order, so that each value is bit-identical to Haar_Base's for its code
// (the test BaseAllCodes checks it over a grid).
BaseCodes BaseAllCodes(double T, double V)
{
    BaseCodes out;
    const double rho = V > 0.0 ? MolarMass / V : 0.0;
    const double tau = T / ReducingTemperature;
    if (!(rho > 0.0 && tau > 0.31 && tau < 8.26))
        return out;

    const double ti1 = 1.0 / tau;
    const double ti2 = ti1 * ti1;
    const double ti3 = ti2 * ti1;
    const double ti4 = ti2 * ti2;
    const double ti5 = ti4 * ti1;
    const double b = b1 * std::log(tau) + b2 + b3 * ti3 + b4 * ti5;
    const double B = B1 + B2 * ti1 + B3 * ti2 + B4 * ti4;

    const double y = b * rho / 4.0;
    const double x = 1.0 - y;
    const double xi1 = 1.0 / x;
    const double xi2 = xi1 * xi1;
    const double xi3 = xi2 * xi1;
    const double BbG = B / b - Gamma;
    const double RsT = SpecificGasConstant * T;

    const double F1 = xi1 - (Beta - 1.0) * xi2 + (Alpha + Beta + 1.0) * xi3;
    const double phiR = (b / 4.0) * (F1 + 4.0 * BbG) + 1.0 / rho;
    out.x[CodePressure] = rho * rho * RsT * phiR / 10.0;

    const double phiCore = -std::log(x) - (Beta - 1.0) * xi1 + (Alpha + Beta + 1.0) / 2.0 * xi2 + 4.0 * y * BbG
        - (Alpha - Beta + 3.0) / 2.0;
    out.x[CodeFugacity] = phiCore;

    const double PV = rho * RsT * phiR * MolarMass / 10.0;
    const double R = GasConstant;
    const double F2 = xi2 - 2.0 * (Beta - 1.0) * xi3 + 3.0 * (Alpha + Beta + 1.0) * xi2 * xi2;
    const double phiRR = F2 * (b / 4.0) * (b / 4.0) - 1.0 / (rho * rho);
    out.dPdRho = MolarMass * (2.0 * rho * RsT * phiR + rho * rho * RsT * phiRR) / 10.0;

    const double db = (b1 - 3.0 * b3 * ti3 - 5.0 * b4 * ti5) / T;
    const double dB = -(B2 * ti1 + 2.0 * B3 * ti2 + 4.0 * B4 * ti4) / T;
    const double dy = rho / 4.0 * db;
    const double phiRT = (db / 4.0) * F1 + (b / 4.0) * F2 * dy + dB - Gamma * db;
    out.dPdT = rho * rho * SpecificGasConstant * (phiR + T * phiRT) / 10.0;

    const double phiT = F1 * dy + rho * (dB - Gamma * db) + 1.0 / T;
    const double d2b = (-b1 + 12.0 * b3 * ti3 + 30.0 * b4 * ti5) / (T * T);
    const double d2B = (2.0 * B2 * ti1 + 6.0 * B3 * ti2 + 20.0 * B4 * ti4) / (T * T);
    const double phiTT = F2 * dy * dy + F1 * (rho / 4.0) * d2b + rho * (d2B - Gamma * d2b) - 1.0 / (T * T);
    out.x[CodeCv] = -R * T * (2.0 * phiT + T * phiTT);

    const double U = -R * T * T * phiT;
    out.x[CodeEnergy] = U;
    out.x[CodeEnthalpy] = U + PV;

    const double phi = phiCore + std::log(rho * RsT / ReferencePressureBar);
    const double A = R * T * phi;
    out.x[CodeHelmholtz] = A;
    out.x[CodeEntropy] = -R * phi - R * T * phiT;
    out.x[CodeGibbs] = A + PV;
    for (double& v : out.x)
        v = finiteOrNaN(v);
    out.dPdRho = finiteOrNaN(out.dPdRho);
    out.dPdT = finiteOrNaN(out.dPdT);
    return out;
}

// The pressure and M dP/drho alone, as baseValue forms them.
void BasePressureAndSlope(double T, double V, double& P, double& D)
{
    P = 0.0;
    D = 0.0;
    const double rho = V > 0.0 ? MolarMass / V : 0.0;
    const double tau = T / ReducingTemperature;
    if (!(rho > 0.0 && tau > 0.31 && tau < 8.26))
        return;
    const double ti1 = 1.0 / tau;
    const double ti2 = ti1 * ti1;
    const double ti3 = ti2 * ti1;
    const double ti4 = ti2 * ti2;
    const double ti5 = ti4 * ti1;
    const double b = b1 * std::log(tau) + b2 + b3 * ti3 + b4 * ti5;
    const double B = B1 + B2 * ti1 + B3 * ti2 + B4 * ti4;
    const double y = b * rho / 4.0;
    const double x = 1.0 - y;
    const double xi1 = 1.0 / x;
    const double xi2 = xi1 * xi1;
    const double xi3 = xi2 * xi1;
    const double BbG = B / b - Gamma;
    const double RsT = SpecificGasConstant * T;
    const double F1 = xi1 - (Beta - 1.0) * xi2 + (Alpha + Beta + 1.0) * xi3;
    const double phiR = (b / 4.0) * (F1 + 4.0 * BbG) + 1.0 / rho;
    P = finiteOrNaN(rho * rho * RsT * phiR / 10.0);
    const double F2 = xi2 - 2.0 * (Beta - 1.0) * xi3 + 3.0 * (Alpha + Beta + 1.0) * xi2 * xi2;
    const double phiRR = F2 * (b / 4.0) * (b / 4.0) - 1.0 / (rho * rho);
    D = finiteOrNaN(MolarMass * (2.0 * rho * RsT * phiR + rho * rho * RsT * phiRR) / 10.0);
}

} // namespace Internal

} // namespace Globals
