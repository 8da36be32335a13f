#include "Globals.h"

#include <algorithm>
#include <iterator>

namespace Globals {

double TempKelvin = 0.0;
double PresMPa = 0.0;
double MolarVol = 0.0;
double Fugacity[7] = {};
double MolarVolumes[7] = {};
std::int64_t WindowChoice = 0;

void ResetSharedState()
{
    TempKelvin = 0.0;
    PresMPa = 0.0;
    MolarVol = 0.0;
    std::fill(std::begin(Fugacity), std::end(Fugacity), 0.0);
    std::fill(std::begin(MolarVolumes), std::end(MolarVolumes), 0.0);
    WindowChoice = 0;
}

} // namespace Globals
