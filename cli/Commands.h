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

// The scale of every temperature read and written: the equation's own
// (IPTS-68) unless --its90 sets ITS-90.  Set once, before any command runs.
inline Procedures::TemperatureScale temperatureScale = Procedures::TemperatureScale::IPTS68;

std::unique_ptr<Command> pressureCommand();
std::unique_ptr<Command> volumeCommand();
std::unique_ptr<Command> temperatureCommand();
std::unique_ptr<Command> propertiesCommand();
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
