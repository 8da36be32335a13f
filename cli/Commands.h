// The calculations of the command-line tool, each a Command over the rows
// of a table, on the procedures the windows use.
#pragma once

#include "Batch.h"
#include "Procedures.h"
#include "Tables.h"

#include <memory>

namespace Cli {

// Input column names.
inline const char* const TemperatureKelvin = "T_K";
inline const char* const TemperatureCelsius = "T_C";
inline const char* const PressureMPa = "P_MPa";
inline const char* const PressureBar = "P_bar";   // read as P_MPa: 10 bar = 1 MPa
inline const char* const MolarVolume = "V_cm3_mol";
inline const char* const DensityKgM3 = "rho_kg_m3";
inline const char* const DensityGCm3 = "rho_g_cm3";
inline const char* const VolumeStart = "V0_cm3_mol";
inline const char* const TemperatureStart = "T0_K";

// The scale of every temperature read and written: the equation's own
// (IPTS-68) unless --its90 sets ITS-90.  Set once, before any command runs.
inline Procedures::TemperatureScale temperatureScale = Procedures::TemperatureScale::IPTS68;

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

// A fluid table (a state, an isotherm, an isobar, an isochore or the
// liquid-vapour curve), streamed row by row with the columns named (every
// column of its kind when none is) and a status column.  Only a row without
// its state counts as failed; a row whose state lacks a single-phase
// property (liquid + vapour) says which in its status and counts as done.
// UsageError for a faulty request or an unknown column name.
struct TableRequest {
    Procedures::TableRequest table;
    std::vector<std::string> columns;
    bool comment = true;   // the "# " lines before the header
    Procedures::TableUnits units;   // of the columns' pressures and densities
};
std::vector<Procedures::TableColumn> tableColumns(Procedures::TableKind kind, const std::vector<std::string>& names,
                                                  Procedures::TableUnits units = {});
Summary runFluidTable(const TableRequest& request, const Output& output);

} // namespace Cli
