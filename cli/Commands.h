// The calculations of the command-line tool, each a Command over the rows
// of a table, on the procedures the windows use.
#pragma once

#include "Batch.h"
#include "Procedures.h"

#include <memory>

namespace Cli {

// Input column names.
inline const char* const TemperatureKelvin = "T_K";
inline const char* const TemperatureCelsius = "T_C";
inline const char* const PressureMPa = "P_MPa";
inline const char* const MolarVolume = "V_cm3_mol";
inline const char* const DensityKgM3 = "rho_kg_m3";
inline const char* const DensityGCm3 = "rho_g_cm3";
inline const char* const VolumeStart = "V0_cm3_mol";
inline const char* const TemperatureStart = "T0_K";

// Outside the equation's range (Procedures::EquationRangeStatus) a row has
// no result, or with `extrapolate` the equation's value and the status
// "extrapolated".
std::unique_ptr<Command> pressureCommand(bool extrapolate = false);
std::unique_ptr<Command> volumeCommand(bool extrapolate = false);
std::unique_ptr<Command> temperatureCommand(bool extrapolate = false);
std::unique_ptr<Command> propertiesCommand(bool extrapolate = false);
std::unique_ptr<Command> saturationCommand(Procedures::Homogenizes mode);
std::unique_ptr<Command> homogenizationCommand();

// The isochore: the table of one molar volume over a range of temperatures
// in degrees Celsius, streamed row by row.  UsageError for a faulty range
// or a molar volume of 0 or below.
struct IsochoreRequest {
    double V = 0.0;   // cm3/mol
    Procedures::IsochoreRange range;
    Procedures::IsochoreRows rows = Procedures::IsochoreRows::Table;
};
Summary runIsochore(const IsochoreRequest& request, const Output& output);

} // namespace Cli
