// The units a user may read pressures and densities in.  The calculations
// work in MPa and cm³/mol; these convert at the edges, the same way for the
// windows, the tables and the batch tool.
#pragma once

#include "Procedures.h"

namespace Procedures {

enum class PressureUnit { MPa, Bar, Kbar };
enum class DensityUnit { GramPerCm3, KgPerM3 };

// A pressure in MPa in `unit`, and back.
constexpr double PressureIn(PressureUnit unit, double MPa)
{
    switch (unit) {
    case PressureUnit::Bar: return MPa * 10.0;
    case PressureUnit::Kbar: return MPa / 100.0;
    case PressureUnit::MPa: break;
    }
    return MPa;
}

constexpr double PressureFrom(PressureUnit unit, double x)
{
    switch (unit) {
    case PressureUnit::Bar: return x / 10.0;
    case PressureUnit::Kbar: return x * 100.0;
    case PressureUnit::MPa: break;
    }
    return x;
}

// How many of `unit` make one MPa: a quantity per MPa (K/MPa) divides by it.
constexpr double PerMPa(PressureUnit unit) { return PressureIn(unit, 1.0); }

// The density of a molar volume (cm³/mol) in `unit`, and a density's
// molar volume.
inline double DensityIn(DensityUnit unit, double V)
{
    return unit == DensityUnit::KgPerM3 ? DensityKgPerM3(V) : DensityGPerCm3(V);
}

inline double VolumeOfDensity(DensityUnit unit, double rho)
{
    return unit == DensityUnit::KgPerM3 ? 18015.28 / rho : MolarMass / rho;
}

// The unit's symbol (UTF-8) and the ending of a column name that holds it,
// as the batch tool names its columns ("P_bar", "rho_kg_m3").
constexpr const char* UnitSymbol(PressureUnit unit)
{
    return unit == PressureUnit::Bar ? "bar" : unit == PressureUnit::Kbar ? "kbar" : "MPa";
}

constexpr const char* UnitSymbol(DensityUnit unit) { return unit == DensityUnit::KgPerM3 ? "kg/m\u00b3" : "g/cm\u00b3"; }

constexpr const char* ColumnEnding(PressureUnit unit)
{
    return unit == PressureUnit::Bar ? "bar" : unit == PressureUnit::Kbar ? "kbar" : "MPa";
}

constexpr const char* ColumnEnding(DensityUnit unit) { return unit == DensityUnit::KgPerM3 ? "kg_m3" : "g_cm3"; }

} // namespace Procedures
