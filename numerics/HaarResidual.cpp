#include "Globals.h"

namespace Globals {

double Haar_Residual(std::int64_t, double, double) { return 0.0; }

} // namespace Globals
