#include "Globals.h"

namespace Globals {

double SaturationV(std::int64_t, double) { return 0.0; }
double Function_LV(std::int64_t, double, double) { return 0.0; }
double SaturationTV(double) { return 0.0; }

} // namespace Globals
