#include "Globals.h"

namespace Globals {

double Haar_Base(std::int64_t, double, double) { return 0.0; }

} // namespace Globals
