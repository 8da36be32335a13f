#include "Globals.h"

namespace Globals {

double Haar_Pressure(double, double) { return 0.0; }
double Haar_Fugacity(double, double P, double) { return P; } // { return 0.0; }

} // namespace Globals
