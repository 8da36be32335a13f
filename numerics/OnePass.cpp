// Every property at a known (T, V) from one evaluation of each part of the
// Helmholtz function: the formulas of PressureFugacity.cpp and Caloric.cpp
// over the parts' values for all codes at once.  Each result is
// bit-identical to its routine's (tests/numerics/one_pass_test.cpp).
#include "Globals.h"
#include "NoResult.h"
#include "OnePass.h"

#include <cmath>

namespace Globals {

using Internal::finiteOrNaN;
using Internal::finiteOrZero;
using Internal::NoValue;

StateValues Haar_State(double T, double V)
{
    StateValues out;
    if (!(T > 0.0 && V > 0.0))
        return out;
    const Internal::BaseCodes b = Internal::BaseAllCodes(T, V);
    const Internal::ResidualCodes r = Internal::ResidualAllCodes(T, V);
    const Internal::IdealCodes i = Internal::IdealAllCodes(T);
    auto three = [&](std::int64_t code) { return b.x[code] + r.x[code] + i.x[code]; };

    out.P = finiteOrZero(b.x[CodePressure] + r.x[CodePressure]);
    out.A = finiteOrNaN(three(CodeHelmholtz));
    out.S = finiteOrNaN(three(CodeEntropy));
    out.U = finiteOrNaN(three(CodeEnergy));
    out.H = finiteOrNaN(three(CodeEnthalpy));
    out.G = three(CodeGibbs);
    out.fugacityBase = b.x[CodeFugacity];
    out.fugacityResidual = r.x[CodeFugacity];

    const double Cv = finiteOrNaN(three(CodeCv));
    out.Cv = Cv;
    const double D = b.dPdRho + r.dPdRho;
    const double E = b.dPdT + r.dPdT;

    // Haar_Cp
    double Cp;
    if (!std::isfinite(Cv) || !std::isfinite(D) || !std::isfinite(E))
        Cp = NoValue;
    else if (D != 0.0)
        Cp = finiteOrNaN(Cv + T * V * V * E * E / D);
    else
        Cp = 0.0;
    out.Cp = Cp;

    // Haar_Sound
    if (!std::isfinite(Cv) || !std::isfinite(Cp) || !std::isfinite(D)) {
        out.w = NoValue;
    } else {
        double s = 0.0;
        if (Cv > 0.0)
            s = Cp * D / Cv * 1000.0 / MolarMass;
        out.w = s > 0.0 ? finiteOrNaN(std::sqrt(s)) : 0.0;
    }

    // Haar_JouleThomson
    if (!std::isfinite(D) || !std::isfinite(E) || !std::isfinite(Cp)) {
        out.muJT = NoValue;
    } else if (!(Cp > 0.0)) {
        out.muJT = 0.0;
    } else {
        const double x = D != 0.0 ? V - T * V * V * E / D : 0.0;
        out.muJT = finiteOrNaN(-x / Cp);
    }
    return out;
}

double Haar_Fugacity(const StateValues& s, double T, double P, double V)
{
    double L = 0.0;
    if (T > 0.0 && V > 0.0 && P > 0.0) {
        const double Z = P * V / (GasConstant * T);
        L = Z - 1.0 - std::log(Z) + s.fugacityBase + s.fugacityResidual;
    }
    if (std::fabs(L) < 227.0)
        return finiteOrZero(P * std::exp(L));
    return 0.0;
}

void Haar_PressureAndSlope(double T, double V, double& P, double& D)
{
    double pb, db, pr, dr;
    Internal::BasePressureAndSlope(T, V, pb, db);
    Internal::ResidualPressureAndSlope(T, V, pr, dr);
    P = T > 0.0 && V > 0.0 ? finiteOrZero(pb + pr) : 0.0;
    D = db + dr;
}

} // namespace Globals
