#include "Globals.h"

namespace Globals {

double Haar_Ideal(std::int64_t, double) { return 0.0; }

} // namespace Globals
