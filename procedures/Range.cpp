// The range in which the program uses the equation, one rule for every
// procedure that gives a single-phase value.
#include "Procedures.h"

#include <cmath>

namespace Procedures {

const char* const OutOfRangeWords =
    "outside the range of the equation (260\u20132500 K, up to 3000 MPa, from 15 cm\u00b3/mol)";

namespace {

// Both ends are inclusive; a pressure has only an upper bound and a molar volume only a lower one,
// so a negative pressure counts as inside.
bool temperatureInside(double T) { return T >= LowestTemperature && T <= HighestTemperature; }
bool pressureInside(double P) { return P <= HighestPressure; }
bool volumeInside(double V) { return V >= LowestMolarVolume; }

// A value that is not finite decides first: with T = NaN every comparison is false, yet the status
// is NoResult, not OutOfRange.
Status statusOf(bool finite, bool inside)
{
    if (!finite)
        return Status::NoResult;
    return inside ? Status::Ok : Status::OutOfRange;
}

} // namespace

Status EquationRangeStatus(double T, double P, double V)
{
    return statusOf(std::isfinite(T) && std::isfinite(P) && std::isfinite(V),
                    temperatureInside(T) && pressureInside(P) && volumeInside(V));
}

// These checks let a caller test the inputs it has before the third quantity is computed.
Status TemperatureVolumeRange(double T, double V)
{
    return statusOf(std::isfinite(T) && std::isfinite(V), temperatureInside(T) && volumeInside(V));
}

Status TemperaturePressureRange(double T, double P)
{
    return statusOf(std::isfinite(T) && std::isfinite(P), temperatureInside(T) && pressureInside(P));
}

Status PressureVolumeRange(double P, double V)
{
    return statusOf(std::isfinite(P) && std::isfinite(V), pressureInside(P) && volumeInside(V));
}

} // namespace Procedures
