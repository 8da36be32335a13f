#include "Globals.h"

namespace Globals {

double SaturationV(std::int64_t, double) { return 0.0; }
double Function_LV(std::int64_t, double, double) { return 0.0; }
double SaturationTV(double) { return 0.0; }

} // namespace Globals

#include "Coexistence.h"

namespace Globals {

CoexistenceResult SeekCoexistence(std::int64_t, Sought, double, double, double, double) { return {}; }

} // namespace Globals
