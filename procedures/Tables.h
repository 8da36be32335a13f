// Fluid tables: every property of water at one state, along an isotherm,
// an isobar or an isochore, and of both phases along the liquid-vapour
// curve.  The fluid tables window and the batch tool's `table` command
// both hold their rows here, so that their numbers, statuses and texts
// agree to the last digit.
//
// A table holds its rows as numbers: of each row the state the solve found
// (T, P and V; for liquid + vapour the coexisting volumes and the vapour's
// share; on the liquid-vapour curve both phases' volumes), a byte for why a
// row has none, and its phase's code.  The properties are computed again
// from that state when they are read, with the same procedures and so to
// the same last digit; the rows last read are kept, a few dozen per thread.
// A million rows of the widest kind hold 33 MB.  The variable the range runs
// over is recomputed from the row's index: row i is at start + i step
// (computed, not summed), or start + i (end - start) / (n - 1) with the last
// row at the end.
#pragma once

#include "Procedures.h"
#include "Units.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace Procedures {

enum class TableKind {
    State,                    // one state: T and P, T and V, or T and rho
    Isotherm,                 // T fixed, a range of P, V or rho
    Isobar,                   // P fixed, a range of T
    Isochore,                 // V fixed (by V, rho, or a homogenization temperature), a range of T
    SaturationByTemperature,  // the liquid-vapour curve over a range of T: both phases
    SaturationByPressure,     // the same over a range of P
};

// A quantity as the user gives it, in its unit.
enum class Variable { TemperatureK, TemperatureC, PressureMPa, VolumeCm3Mol, DensityKgM3, DensityGCm3 };

inline bool IsTemperature(Variable v) { return v == Variable::TemperatureK || v == Variable::TemperatureC; }
inline bool IsVolume(Variable v) { return v == Variable::VolumeCm3Mol || v == Variable::DensityKgM3 || v == Variable::DensityGCm3; }
// A temperature in kelvin, a pressure in MPa, a molar volume in cm3/mol
// (a density of 0 or below: 0, no volume).
double InternalValue(Variable v, double x);

// The range: by its step, or by its number of points (points > 0).  A state
// is a range of one point at its start.
struct TableRange {
    double start = 0.0;
    double end = 0.0;
    double step = 0.0;
    std::int64_t points = 0;
};

// Most rows a table may have.
inline constexpr std::int64_t TableMaxRows = 1000001;

struct TableRequest {
    TableKind kind = TableKind::State;
    // The fixed quantity: the temperature of a state or an isotherm, the
    // pressure of an isobar, the volume (V or a density) of an isochore,
    // or its homogenization temperature Th (a temperature variable, with
    // `to` chosen).  Unused for saturation.
    Variable fixedVariable = Variable::TemperatureK;
    double fixed = 0.0;
    Homogenizes to = Homogenizes::Unchosen;   // isochore by Th: into the liquid or the vapour
    // What the rows run over: P, V or rho for a state or an isotherm, T for
    // an isobar, an isochore or saturation by temperature, P for saturation
    // by pressure.
    Variable rangeVariable = Variable::PressureMPa;
    TableRange range;
};

enum class TableFault {
    None,
    WrongVariable,      // the range or the fixed quantity is not one this kind takes
    FixedMissing,       // the fixed quantity is not a positive number (in kelvin for a temperature)
    NoHomogenization,   // Th is not on the liquid-vapour curve, or no mode chosen
    StartMissing,       // the start is not a positive number
    EndMissing,         // the end is not a number
    Reversed,           // the end lies below the start
    Empty,              // step or number of points not positive, or a step that does not advance
    TooLong,            // more than TableMaxRows rows
};

// The message of a fault, as the window and the batch tool show it.
const char* TableFaultWords(TableFault fault);

TableFault CheckTable(const TableRequest& request);

// How many rows a request gives (TableMaxRows + 1 for one too long, 0 for
// one with any other fault).
std::int64_t TableRowCount(const TableRequest& request);

// The value of the range's variable in row i, in its unit.
double RangeValue(const TableRange& range, std::int64_t rowCount, std::int64_t i);

// ---------------------------------------------------------------- columns

enum class Quantity {
    TemperatureK, TemperatureC, Pressure, DensityKgM3, Volume,
    Fugacity, FugacityCoefficient,
    U, H, S, A, G, U25, H25, S25, A25, G25,
    Cv, Cp, SpeedOfSound, JouleThomson, Viscosity, Dielectric,
    SurfaceTension, Phase,
};
inline constexpr int QuantityCount = int(Quantity::Phase) + 1;

// Which phase of a saturation row a column belongs to; One elsewhere.
enum class Side { One, Liquid, Vapour };

struct TableColumn {
    Quantity quantity = Quantity::TemperatureK;
    Side side = Side::One;
    bool operator==(const TableColumn&) const = default;
};

// Every column of a kind of table, in order: the batch tool's order.
std::vector<TableColumn> TableColumns(TableKind kind);
// The batch tool's name of a column ("rho_kg_m3", "rhoL_kg_m3", "phase").
std::string ColumnName(TableColumn column);
// The quantity's symbol and unit for headings and axes, UTF-8 ("ρ", "kg/m³").
std::string ColumnSymbol(TableColumn column);
std::string ColumnUnit(TableColumn column);

// The units a table's pressures (P, f, and μJT per pressure) and densities
// are read in: by default the calculations' own, MPa and kg/m³, as the batch
// tool names its columns.
struct TableUnits {
    PressureUnit pressure = PressureUnit::MPa;
    DensityUnit density = DensityUnit::KgPerM3;
};
// The column's name ("P_bar", "rhoL_g_cm3") and unit in those units, and a
// value of the column as computed (MPa, kg/m³, K/MPa) in them.
std::string ColumnName(TableColumn column, TableUnits units);
std::string ColumnUnit(TableColumn column, TableUnits units);
double InUnits(TableColumn column, TableUnits units, double value);
// Whether a column holds numbers (all but the phase).
inline bool IsNumberColumn(TableColumn c) { return c.quantity != Quantity::Phase; }

// ---------------------------------------------------------------- rows

class TableRows {
public:
    // An empty table of a checked request (nothing is computed for one
    // with a fault: see fault()).
    explicit TableRows(const TableRequest& request);

    const TableRequest& request() const { return request_; }
    TableFault fault() const { return fault_; }
    std::int64_t totalRows() const { return total_; }
    // The molar volume of an isochore (from V, rho or Th), cm3/mol.
    double isochoreVolume() const { return V_; }

    // Computes rows [first, first + count) of the table, replacing those
    // held, on `threads` threads (0: one per core).  `done` counts the
    // rows finished; once `stop` is raised the rows stop within a few
    // hundred and the table holds only those before the first unfinished
    // one.  Returns the rows held.
    std::int64_t compute(std::int64_t first, std::int64_t count, int threads = 0,
                         const std::atomic<bool>* stop = nullptr, std::atomic<std::int64_t>* done = nullptr);
    // All rows of the table.
    std::int64_t computeAll(int threads = 0, const std::atomic<bool>* stop = nullptr,
                            std::atomic<std::int64_t>* done = nullptr)
    {
        return compute(0, total_, threads, stop, done);
    }

    // Rows held, the first being row firstRow() of the table.
    std::int64_t size() const { return size_; }
    std::int64_t firstRow() const { return first_; }

    // The value of a column in a held row (0-based among those held); NaN
    // where it has none.  Safe to call from several threads at once.
    double value(std::int64_t row, TableColumn column) const;
    Status status(std::int64_t row, TableColumn column) const;
    int phaseCode(std::int64_t row) const;
    // Whether the row has its state at all.
    bool hasState(std::int64_t row) const;
    // "ok", or why some of the row's columns have no value, in the batch
    // tool's words.
    std::string rowStatus(std::int64_t row, const std::vector<TableColumn>& columns) const;

    // Bytes held per row.
    static std::size_t bytesPerRow(TableKind kind);

private:
    struct Properties;
    void computeRow(std::int64_t row, double* v, std::uint8_t* code, std::int16_t* phase) const;
    const Properties& properties(std::int64_t row) const;
    int stride() const;
    bool saturation() const;

    TableRequest request_;
    TableFault fault_ = TableFault::None;
    std::int64_t total_ = 0;
    double fixedInternal_ = 0.0;   // T (K), P (MPa) or V (cm3/mol)
    double V_ = 0.0;
    std::int64_t first_ = 0;
    std::int64_t size_ = 0;
    std::uint64_t id_ = 0;          // new with every computation: the key of the rows kept
    std::vector<double> states_;    // stride() a row
    std::vector<std::uint8_t> codes_;
    std::vector<std::int16_t> phases_;   // none on the liquid-vapour curve
};

// ---------------------------------------------------------------- text

// The header comment of a table's text: the kind, the fixed quantity, the
// range, the units and the equation, each line starting with "# ".  The
// columns are in `units`; the fixed quantity and the range are named as
// requested (in MPa, kg/m³ or g/cm³).
std::string TableComment(const TableRows& table, TableUnits units = {});
// The header line: the columns' names and "status", separated by `sep`.
std::string TableHeader(const std::vector<TableColumn>& columns, char sep, TableUnits units = {});
// Appends one held row: its columns' shortest round-trip numbers in `units`
// (empty where none), the phase's words quoted where needed, and its status.
void AppendTableRow(std::string& out, const TableRows& table, std::int64_t row, const std::vector<TableColumn>& columns,
                    char sep, TableUnits units = {});
// The shortest text that reads back to the same double.
void AppendShortest(std::string& out, double value);

} // namespace Procedures
