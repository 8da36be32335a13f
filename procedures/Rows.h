// The procedures' results as rows of a table: the values in the order of
// the columns the batch tool and the Python module name, NaN where there is
// none, the state's phase and the status text ("ok", or why the row has no
// result).  Both front ends fill their rows here, so that a row reads the
// same wherever it is computed.
#pragma once

#include "Procedures.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Procedures {

struct RowStatus {
    bool hasPhase = false;   // whether `phase` is the row's
    PhaseState phase;
    std::string status = "ok";
    bool failed = false;     // no result (an "ok: ..." status is a result with a remark)

    // A row with a result again, its text's buffer kept: a front end that
    // reuses one RowStatus for its rows allocates nothing for most of them.
    void reset()
    {
        hasPhase = false;
        status.assign("ok");
        failed = false;
    }
    void fail(std::string_view why)
    {
        status.assign(why);
        failed = true;
    }
    // A failure whose reason the caller appends to the text returned.
    std::string& failText()
    {
        status.clear();
        failed = true;
        return status;
    }
    void setPhase(const PhaseState& s)
    {
        phase = s;
        hasPhase = true;
    }
};

// The computed columns after the state point of `properties`, in order.
inline constexpr std::size_t PropertyCount = 18;
extern const char* const PropertyColumns[PropertyCount];
// The coexisting phases' columns of `saturation`, before its pass count.
inline constexpr std::size_t CoexistenceCount = 7;
extern const char* const CoexistenceColumns[CoexistenceCount];
// The columns of `homogenization`: Th_K, Th_C, then with a temperature the
// liquid-vapour equilibrium's.
inline constexpr std::size_t HomogenizationCount = 10;
extern const char* const HomogenizationColumns[HomogenizationCount];

// How a run shows its rows.
struct RowOptions {
    // Outside the equation's range (EquationRangeStatus) a row has no result,
    // or with `extrapolate` the equation's value and the status
    // "extrapolated".
    bool extrapolate = false;
    // The scale of the temperatures the rows show; those they are given are
    // already on the equation's (TemperatureEntry::onEquationScale).
    TemperatureScale scale = TemperatureScale::IPTS68;
};

// Each takes `values` filled with NaN, as many as its columns.

// P_MPa.
void PressureRow(double T, double V, double* values, RowStatus& out, const RowOptions& options = {});
// V_cm3_mol, rho_g_cm3.
void VolumeRow(double T, double P, FirstApproach approach, double V0, double* values, RowStatus& out,
               const RowOptions& options = {});
// T_K, T_C.
void TemperatureRow(double P, double V, FirstApproach approach, double T0, double* values, RowStatus& out,
                    const RowOptions& options = {});
// state: P_MPa, V_cm3_mol, rho_kg_m3 of the completed state point (the front
// end shows those its input does not hold); properties: PropertyColumns.
void PropertiesRow(StateMode mode, TemperatureEntry T, double entry, double* state, double* properties, RowStatus& out,
                   const RowOptions& options = {});
// head: P_MPa (a temperature given) or T_K, T_C (a pressure given);
// phases: CoexistenceColumns, then passes.
void SaturationRow(const HomogenizationInput& input, double* head, double* phases, RowStatus& out,
                   const RowOptions& options = {});
// HomogenizationColumns; without a temperature only Th_K, Th_C.
void HomogenizationRow(double V, const TemperatureEntry* T, double* values, RowStatus& out, const RowOptions& options = {});
// An isochore row's status.
inline const char* IsochoreRowStatus(const IsochoreRow& row) { return row.hasResult ? "ok" : "no result"; }

} // namespace Procedures
