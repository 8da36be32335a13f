// Internal to the numerical core: every code of each part of the Helmholtz
// function from one evaluation, for the one-pass properties at a known
// (T, V) and for the Newton density solve.  Each value is bit-identical to
// what Haar_Base, Haar_Residual or Haar_Ideal gives for its code (the same
// expressions in the same order, with the same NaN for no finite value).
#pragma once

#include "Globals.h"

namespace Globals::Internal {

struct BaseCodes {
    double x[8] = {};          // codes 0 to 7
    double dPdRho = 0.0;       // CodeDPdRho
    double dPdT = 0.0;         // CodeDPdT
};
using ResidualCodes = BaseCodes;
struct IdealCodes {
    double x[8] = {};          // codes 2 to 7; 0 and 1 stay 0
};

BaseCodes BaseAllCodes(double T, double V);
ResidualCodes ResidualAllCodes(double T, double V);
IdealCodes IdealAllCodes(double T);

// The pressure (code 0) and M dP/drho (code 100) of one part alone.
void BasePressureAndSlope(double T, double V, double& P, double& D);
void ResidualPressureAndSlope(double T, double V, double& P, double& D);

} // namespace Globals::Internal
