// The fluid tables' rows: each row's state and every property, from the
// same procedures the single-state windows and the batch tool call.
#include "Tables.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <thread>

namespace Procedures {

namespace {

// The properties of one phase of a row, as computed from its state: its
// molar volume, fugacity, the five functions on both scales and the six
// single-phase properties; and one status per property.
enum Slot { SV, SF, SU, SH, SS, SA, SG, SU25, SH25, SS25, SA25, SG25, SCv, SCp, SW, SMu, SEta, SEps, PhaseSlots };
// Each of the five functions keeps one status for both its scales, so its triple-scale and 25 °C
// values share it. The volume has no status of its own. That gives 12 status slots against 18
// value slots per phase.
enum StatusSlot { QF, QU, QH, QS, QA, QG, QCv, QCp, QW, QMu, QEta, QEps, PhaseStatuses };

bool isSaturation(TableKind k)
{
    return k == TableKind::SaturationByTemperature || k == TableKind::SaturationByPressure;
}

// Why a row has no state (its code).
enum RowCode : std::uint8_t {
    // The code occupies the low five bits of a row's byte (rowCode masks with 0x1f), because the
    // flag bits above it share that byte. New codes must therefore stay below 32.
    RowOk,
    RowMissingTP,      // T and P not positive
    RowMissingTV,      // T and V not positive
    RowNoVolume,       // no molar volume at T and P
    RowBelowRange,     // below 15 cm3/mol or 260 K
    RowNoResult,
    RowPressureNotPositive,   // T-V: the state's pressure is 0 or below
    RowNoCoexistence,  // saturation: no coexistence point
};

// Counts the rows start, start + step, start + 2 step, … that do not pass the end. Past the limit
// it returns limit + 1, which callers read as "too long". Example: 300 to 400 by 10 gives span 10,
// then n = 11, and neither loop changes it.
std::int64_t stepRows(const TableRange& r, std::int64_t limit)
{
    const double span = (r.end - r.start) / r.step;
    // The negated test also catches NaN, which 0/0 gives for a zero step over an empty range, as
    // well as a reversed range. A zero step over a non-empty range gives +inf and falls to the
    // limit test instead.
    if (!(span >= 0.0))
        return 0;
    if (span > double(limit))
        return limit + 1;
    auto n = std::int64_t(std::floor(span)) + 1;
    // The rounding of start + i step may take the last row just past the end
    // or leave one more just below it.
    while (n > 0 && r.start + double(n - 1) * r.step > r.end)
        --n;
    // At most one row is added, and only while n is within the limit. Reaching limit + 1 here
    // still reads as too long.
    if (n <= limit && r.start + double(n) * r.step <= r.end)
        ++n;
    return n;
}

// Saturation tables ignore the fixed quantity, so any variable passes for them.
bool fixedTakes(TableKind k, Variable v)
{
    switch (k) {
    case TableKind::State:
    case TableKind::Isotherm: return IsTemperature(v);
    case TableKind::Isobar: return v == Variable::PressureMPa;
    case TableKind::Isochore: return IsVolume(v) || IsTemperature(v);
    default: return true;
    }
}

// A kind missing from the switch falls through to false.
bool rangeTakes(TableKind k, Variable v)
{
    switch (k) {
    case TableKind::State:
    case TableKind::Isotherm: return v == Variable::PressureMPa || IsVolume(v);
    case TableKind::Isobar:
    case TableKind::Isochore:
    case TableKind::SaturationByTemperature: return IsTemperature(v);
    case TableKind::SaturationByPressure: return v == Variable::PressureMPa;
    }
    return false;
}

// The range a request runs over: a state is one point at its start.
TableRange effectiveRange(const TableRequest& r)
{
    // A single state becomes one point with end equal to start and points 1. CheckTable then
    // passes its order and length tests, and RangeValue returns the start for index 0.
    TableRange range = r.range;
    if (r.kind == TableKind::State)
        range = {range.start, range.start, 0.0, 1};
    return range;
}

// The molar volume of an isochore by Th: the coexisting phase it
// homogenizes into.
double volumeOfTh(double Th, Homogenizes to)
{
    // 0 is the failure value, and CheckTable and the constructor both test it with "> 0". It comes
    // back when no phase was chosen or when Th has no coexistence point.
    if (to == Homogenizes::Unchosen)
        return 0.0;
    const Globals::Coexistence c = Globals::LiquidVapourAt(Th);
    if (!c.found)
        return 0.0;
    return to == Homogenizes::Liquid ? c.VLiquid : c.VVapour;
}

// Rejects NaN, both infinities, zero and negatives in one test.
bool positive(double x) { return std::isfinite(x) && x > 0.0; }

} // namespace

// Converts a user's value to the internal scale of kelvin, MPa and cm3/mol. Densities become molar
// volumes by dividing a constant by them. A density of zero or below gives 0, which positive()
// then rejects.
double InternalValue(Variable v, double x)
{
    switch (v) {
    case Variable::TemperatureK: return x;
    case Variable::TemperatureC: return x + CelsiusOffset;
    case Variable::PressureMPa: return x;
    case Variable::VolumeCm3Mol: return x;
    case Variable::DensityKgM3: return x > 0 ? 18015.28 / x : 0.0;
    case Variable::DensityGCm3: return x > 0 ? MolarMass / x : 0.0;
    }
    return 0.0;
}

// The text shown for each fault; None gives an empty string.
const char* TableFaultWords(TableFault fault)
{
    switch (fault) {
    case TableFault::None: return "";
    case TableFault::WrongVariable: return "this kind of table does not take that quantity";
    case TableFault::FixedMissing: return "put a positive number for the fixed quantity";
    case TableFault::NoHomogenization:
        return "the homogenization temperature must lie on the liquid-vapour curve (273.16 K up to the critical point), "
               "with the phase it homogenizes into";
    case TableFault::StartMissing: return "put a positive number for the start of the range";
    case TableFault::EndMissing: return "put a number for the end of the range";
    case TableFault::Reversed: return "the range is reversed: its end lies below its start";
    case TableFault::Empty: return "the range is empty: its step or number of points must be positive";
    case TableFault::TooLong: return "the range is too long: at most 1000001 rows";
    }
    return "";
}

// The checks run in a fixed order and the first one that fails is returned. Variables are checked
// first, then the fixed value (off the curve only), the homogenization point, the start, the end,
// the order, emptiness and length. A request with several problems therefore reports only the
// earliest.
TableFault CheckTable(const TableRequest& r)
{
    if (!rangeTakes(r.kind, r.rangeVariable) || !fixedTakes(r.kind, r.fixedVariable))
        return TableFault::WrongVariable;
    if (!isSaturation(r.kind)) {
        // The raw number must be finite and its internal value positive. For example, −300 in
        // degrees Celsius converts to a negative kelvin temperature and is refused.
        if (!std::isfinite(r.fixed) || !positive(InternalValue(r.fixedVariable, r.fixed)))
            return TableFault::FixedMissing;
        // An isochore fixed by a temperature needs a coexistence volume at that Th in the chosen
        // phase. Otherwise the table has no volume to run at.
        if (r.kind == TableKind::Isochore && IsTemperature(r.fixedVariable)
            && !(volumeOfTh(InternalValue(r.fixedVariable, r.fixed), r.to) > 0))
            return TableFault::NoHomogenization;
    }
    const TableRange range = effectiveRange(r);
    if (!std::isfinite(range.start) || !positive(InternalValue(r.rangeVariable, range.start)))
        return TableFault::StartMissing;
    if (!std::isfinite(range.end))
        return TableFault::EndMissing;
    if (range.end < range.start)
        return TableFault::Reversed;
    // Points above 0 select points mode and the step is not looked at. With points 0, the step
    // must be positive and finite.
    if (range.points < 0 || (range.points == 0 && !(range.step > 0 && std::isfinite(range.step))))
        return TableFault::Empty;
    // stepRows returns TableMaxRows + 1 when the range passes the limit, so either mode reports
    // TooLong above TableMaxRows rows.
    if (range.points > TableMaxRows || (range.points == 0 && stepRows(range, TableMaxRows) > TableMaxRows))
        return TableFault::TooLong;
    return TableFault::None;
}

// TooLong still reports TableMaxRows + 1, so callers can tell an overlong range from an invalid
// one, which gives 0.
std::int64_t TableRowCount(const TableRequest& r)
{
    const TableFault fault = CheckTable(r);
    if (fault == TableFault::TooLong)
        return TableMaxRows + 1;
    if (fault != TableFault::None)
        return 0;
    const TableRange range = effectiveRange(r);
    return range.points > 0 ? range.points : stepRows(range, TableMaxRows);
}

// n is the table's total row count and i the absolute row index.
double RangeValue(const TableRange& r, std::int64_t n, std::int64_t i)
{
    if (r.points > 0) {
        // Points mode returns the first and last points exactly, so rounding cannot move the end.
        // Interior points are interpolated; for example, 300 to 400 in 5 points gives i = 2 → 300
        // + 2·25 = 350.
        if (i == 0 || n <= 1)
            return r.start;
        if (i == n - 1)
            return r.end;
        return r.start + double(i) * ((r.end - r.start) / double(n - 1));
    }
    // Step mode multiplies rather than accumulates, so rounding does not build up over many rows.
    return r.start + double(i) * r.step;
}

// ---------------------------------------------------------------- columns

std::vector<TableColumn> TableColumns(TableKind kind)
{
    using Q = Quantity;
    // Every table opens with T in kelvin, T in degrees Celsius and P.
    std::vector<TableColumn> out = {{Q::TemperatureK}, {Q::TemperatureC}, {Q::Pressure}};
    const Q perPhase[] = {Q::DensityKgM3, Q::Volume, Q::Fugacity, Q::FugacityCoefficient, Q::U, Q::H, Q::S, Q::A, Q::G,
                          Q::U25, Q::H25, Q::S25, Q::A25, Q::G25, Q::Cv, Q::Cp, Q::SpeedOfSound, Q::JouleThomson,
                          Q::Viscosity, Q::Dielectric};
    // On the curve, each of the 20 per-phase quantities appears as a liquid column followed by a
    // vapour column, and surface tension ends the row: 3 + 40 + 1 = 44 columns. Off the curve
    // there is one column per quantity and a phase column: 24 columns.
    if (isSaturation(kind)) {
        for (Q q : perPhase) {
            out.push_back({q, Side::Liquid});
            out.push_back({q, Side::Vapour});
        }
        out.push_back({Q::SurfaceTension});
    } else {
        for (Q q : perPhase)
            out.push_back({q});
        out.push_back({Q::Phase});
    }
    return out;
}

namespace {

// The four spellings of one quantity, as used by the column names, symbols and units.
struct Names {
    const char* symbol;   // the batch tool's, before the side letter
    const char* rest;     // after it
    const char* shown;    // UTF-8
    const char* unit;
};

const Names& namesOf(Quantity q)
{
    // Indexed by int(q), so the rows must follow the order of the Quantity enumerators exactly.
    static const Names names[QuantityCount] = {
        {"T", "_K", "T", "K"},
        {"T", "_C", "t", "\u00b0C"},
        {"P", "_MPa", "P", "MPa"},
        {"rho", "_kg_m3", "\u03c1", "kg/m\u00b3"},
        {"V", "_cm3_mol", "V", "cm\u00b3/mol"},
        {"f", "_MPa", "f", "MPa"},
        {"phi", "", "\u03c6", "1"},
        {"U", "_J_mol", "U", "J/mol"},
        {"H", "_J_mol", "H", "J/mol"},
        {"S", "_J_molK", "S", "J/(mol K)"},
        {"A", "_J_mol", "A", "J/mol"},
        {"G", "_J_mol", "G", "J/mol"},
        {"U", "_J_mol_25C", "U (25 \u00b0C)", "J/mol"},
        {"H", "_J_mol_25C", "H (25 \u00b0C)", "J/mol"},
        {"S", "_J_molK_25C", "S (25 \u00b0C)", "J/(mol K)"},
        {"A", "_J_mol_25C", "A (25 \u00b0C)", "J/mol"},
        {"G", "_J_mol_25C", "G (25 \u00b0C)", "J/mol"},
        {"Cv", "_J_molK", "Cv", "J/(mol K)"},
        {"Cp", "_J_molK", "Cp", "J/(mol K)"},
        {"w", "_m_s", "w", "m/s"},
        {"muJT", "_K_MPa", "\u03bcJT", "K/MPa"},
        {"eta", "_Pa_s", "\u03b7", "Pa s"},
        {"eps", "_r", "\u03b5r", "1"},
        {"sigma", "_N_m", "\u03c3", "N/m"},
        {"phase", "", "phase", ""},
    };
    return names[int(q)];
}

const char* sideLetter(Side s) { return s == Side::Liquid ? "L" : s == Side::Vapour ? "V" : ""; }

} // namespace

std::string ColumnName(TableColumn c)
{
    const Names& n = namesOf(c.quantity);
    // For example, Cp on the liquid side gives "Cp" + "L" + "_J_molK" = "CpL_J_molK".
    return std::string(n.symbol) + sideLetter(c.side) + n.rest;
}

std::string ColumnSymbol(TableColumn c)
{
    // The displayed symbol is followed by the side spelled out, instead of ColumnName's single
    // letter.
    std::string s = namesOf(c.quantity).shown;
    if (c.side == Side::Liquid)
        s += " liquid";
    else if (c.side == Side::Vapour)
        s += " vapour";
    return s;
}

std::string ColumnUnit(TableColumn c)
{
    return namesOf(c.quantity).unit;
}

// Like the one-argument form, except that pressure, fugacity, Joule-Thomson and density names
// carry the units chosen for output. For example, muJT becomes "muJT_K_" plus the pressure ending.
std::string ColumnName(TableColumn c, TableUnits units)
{
    const Names& n = namesOf(c.quantity);
    const std::string head = std::string(n.symbol) + sideLetter(c.side);
    switch (c.quantity) {
    case Quantity::Pressure:
    case Quantity::Fugacity: return head + "_" + ColumnEnding(units.pressure);
    case Quantity::JouleThomson: return head + "_K_" + ColumnEnding(units.pressure);
    case Quantity::DensityKgM3: return head + "_" + ColumnEnding(units.density);
    default: return head + n.rest;
    }
}

// Must agree with the unit-aware ColumnName and with InUnits for the same four quantities.
std::string ColumnUnit(TableColumn c, TableUnits units)
{
    switch (c.quantity) {
    case Quantity::Pressure:
    case Quantity::Fugacity: return UnitSymbol(units.pressure);
    case Quantity::JouleThomson: return std::string("K/") + UnitSymbol(units.pressure);
    case Quantity::DensityKgM3: return UnitSymbol(units.density);
    default: return namesOf(c.quantity).unit;
    }
}

// Values are held in MPa, K/MPa and kg/m3. The Joule-Thomson coefficient is divided by PerMPa of
// the chosen unit. A density of 998 kg/m3 becomes 0.998 in g/cm3.
double InUnits(TableColumn c, TableUnits units, double value)
{
    switch (c.quantity) {
    case Quantity::Pressure:
    case Quantity::Fugacity: return PressureIn(units.pressure, value);
    case Quantity::JouleThomson: return value / PerMPa(units.pressure);
    case Quantity::DensityKgM3: return units.density == DensityUnit::GramPerCm3 ? value / 1000.0 : value;
    default: return value;
    }
}

// ---------------------------------------------------------------- rows

namespace {

// The numbers a row keeps of its state.  Elsewhere than on the curve: T, P,
// V, and for liquid + vapour the coexisting volumes and the vapour's share
// (0 for one phase).  On the curve: the coexistence point's T, P and both
// phases' volumes (the range's own T or P, which the row shows, is made
// again from the row's index).
enum StateSlot { XT, XP, XV, XVLiquid, XVVapour, XFraction, StateSlots };
// A saturation row keeps 4 doubles against 6 elsewhere. Its own T or P is not stored, because
// value() recomputes it from the row index.
enum CurveSlot { CT, CP, CVLiquid, CVVapour, CurveSlots };

// Beside the row's code: its state is liquid + vapour; on the curve, the
// phase of a side's volume (which the single properties ask) is liquid +
// vapour, or the side's state is not complete, so that its properties are
// asked of the single-property procedures themselves.
constexpr std::uint8_t TwoPhaseBit = 0x80;
// These flags sit above the five code bits, so rowCode's 0x1f mask removes them.
constexpr std::uint8_t LiquidAsksBit = 0x40;
constexpr std::uint8_t VapourAsksBit = 0x20;

// Strips the flag bits and leaves the row's RowCode.
RowCode rowCode(std::uint8_t code) { return RowCode(code & 0x1f); }

// Why a row's properties have no value, where its state has none.
Status missingWhy(TableKind kind, RowCode code)
{
    // Every failed saturation row reads NoSolution. Off the curve, only a non-positive pressure at
    // T and V reads MissingInput, and every other failure reads NoResult.
    if (isSaturation(kind))
        return Status::NoSolution;
    return code == RowPressureNotPositive ? Status::MissingInput : Status::NoResult;
}

// Tables are told apart in the rows kept by a number that no computation
// shares with another.
std::atomic<std::uint64_t> nextTableId{1};

} // namespace

// The properties of one row: each phase's numbers and statuses.
struct TableRows::Properties {
    // Tables' ids start at 1, so 0 marks a cache slot that has never held a row.
    std::uint64_t table = 0;   // 0: none kept
    std::int64_t row = -1;
    // Liquid or single-phase values sit in the first PhaseSlots entries and vapour values in the
    // second. Off the curve, only the first half is used.
    double v[2 * PhaseSlots];
    std::uint8_t q[2 * PhaseStatuses];
};

// The id is taken even for a faulty request. When CheckTable fails, the range, row count and fixed
// values are left as they are.
TableRows::TableRows(const TableRequest& request) : request_(request)
{
    id_ = nextTableId.fetch_add(1);
    fault_ = CheckTable(request);
    if (fault_ != TableFault::None)
        return;
    // A state request is stored as its one-point range from here on, and computeRow and value read
    // this stored range.
    request_.range = effectiveRange(request);
    total_ = TableRowCount(request);
    if (!isSaturation(request.kind)) {
        fixedInternal_ = InternalValue(request.fixedVariable, request.fixed);
        // An isochore fixed by Th runs at the coexisting volume of the chosen phase. One fixed by
        // volume or density runs at the converted molar volume.
        if (request.kind == TableKind::Isochore)
            V_ = IsTemperature(request.fixedVariable) ? volumeOfTh(fixedInternal_, request.to) : fixedInternal_;
    }
}

bool TableRows::saturation() const { return isSaturation(request_.kind); }
// The number of doubles each row takes in states_.
int TableRows::stride() const { return saturation() ? int(CurveSlots) : int(StateSlots); }

std::size_t TableRows::bytesPerRow(TableKind kind)
{
    // The doubles, plus one code byte, plus a 2-byte phase code off the curve. With 8-byte doubles
    // that is 4·8 + 1 = 33 bytes on the curve and 6·8 + 1 + 2 = 51 bytes elsewhere.
    return isSaturation(kind) ? sizeof(double) * CurveSlots + 1 : sizeof(double) * StateSlots + 1 + sizeof(std::int16_t);
}

namespace {

// One phase's properties at a complete state point.
void phaseProperties(const StatePoint& s, double* v, std::uint8_t* q)
{
    // Each property is asked of its own procedure, so the equation is evaluated once per property.
    // This path serves only the curve sides that computeRow flagged.
    v[SV] = s.V;
    const FugacityResult f = FugacityAt(s);
    v[SF] = f.status == Status::Ok ? f.f : NAN;
    q[QF] = std::uint8_t(f.status);
    for (int i = 0; i < 5; ++i) {
        // ThermoFunction values 1 to 5 fill SU to SG, and the same offsets fill SU25 to SG25. Both
        // orders must match.
        const ThermoFunctionResult t = ThermodynamicFunctionAt(ThermoFunction(i + 1), s, EnergyUnit::PerMole);
        v[SU + i] = t.status == Status::Ok ? t.tripleScale : NAN;
        v[SU25 + i] = t.status == Status::Ok ? t.roomScale : NAN;
        q[QU + i] = std::uint8_t(t.status);
    }
    // A value that is Ok but not finite is stored as NaN with status NoResult, so a value and its
    // status never disagree.
    const auto put = [&](int slot, int status, const ValueResult& r) {
        v[slot] = r.status == Status::Ok && std::isfinite(r.value) ? r.value : NAN;
        q[status] = std::uint8_t(r.status == Status::Ok && !std::isfinite(r.value) ? Status::NoResult : r.status);
    };
    put(SCv, QCv, HeatCapacityAt(HeatCapacity::Isochoric, s, EnergyUnit::PerMole));
    put(SCp, QCp, HeatCapacityAt(HeatCapacity::Isobaric, s, EnergyUnit::PerMole));
    // The four SpecialProperty values from 8 up fill SW, SMu, SEta and SEps in that order.
    for (int i = 0; i < 4; ++i)
        put(SW + i, QW + i, SpecialPropertyAt(SpecialProperty(i + 8), s));
}

// The same as PropertiesAt gives them, so that a row equals the single
// state's properties to the last digit.
void phaseProperties(const AllProperties& all, double* v, std::uint8_t* q)
{
    // Reads the results of one PropertiesOf evaluation, in the same slot layout and with the same
    // NaN rules as the overload above.
    v[SV] = all.state.state.V;
    v[SF] = all.fugacity.status == Status::Ok ? all.fugacity.f : NAN;
    q[QF] = std::uint8_t(all.fugacity.status);
    for (int i = 0; i < 5; ++i) {
        const ThermoFunctionResult& t = all.functions[i];
        v[SU + i] = t.status == Status::Ok ? t.tripleScale : NAN;
        v[SU25 + i] = t.status == Status::Ok ? t.roomScale : NAN;
        q[QU + i] = std::uint8_t(t.status);
    }
    const auto put = [&](int slot, int status, const ValueResult& r) {
        v[slot] = r.status == Status::Ok && std::isfinite(r.value) ? r.value : NAN;
        q[status] = std::uint8_t(r.status == Status::Ok && !std::isfinite(r.value) ? Status::NoResult : r.status);
    };
    put(SCv, QCv, all.capacities[0]);
    put(SCp, QCp, all.capacities[1]);
    for (int i = 0; i < 4; ++i)
        put(SW + i, QW + i, all.special[i]);
}

} // namespace

// Works out only the row's state and writes stride() doubles, its code byte and, off the curve,
// its phase. Properties come later and lazily, in properties(). Rows are independent, so compute
// can run them on many threads.
void TableRows::computeRow(std::int64_t row, double* v, std::uint8_t* code, std::int16_t* phase) const
{
    const TableKind kind = request_.kind;
    // total_ and the absolute row index give the same range value that value() recomputes later.
    const double x = RangeValue(request_.range, total_, row);
    const double xi = InternalValue(request_.rangeVariable, x);
    if (isSaturation(kind)) {
        const Globals::Coexistence c = kind == TableKind::SaturationByTemperature ? Globals::LiquidVapourAt(xi)
                                                                                   : Globals::LiquidVapourAtPressure(xi);
        if (!c.found) {
            // A saturation row with no coexistence point keeps NaN everywhere and writes no phase.
            v[CT] = v[CP] = v[CVLiquid] = v[CVVapour] = NAN;
            *code = RowNoCoexistence;
            return;
        }
        v[CT] = c.T;
        v[CP] = c.P;
        v[CVLiquid] = c.VLiquid;
        v[CVVapour] = c.VVapour;
        *code = RowOk;
        // A side is flagged when its state is incomplete or its volume is judged liquid + vapour.
        // properties() then asks the single procedures for that side's values instead of
        // PropertiesOf.
        for (const bool liquid : {true, false}) {
            const StatePoint side{c.T, c.P, liquid ? c.VLiquid : c.VVapour};
            if (!side.complete() || PhaseOfVolume(side.T, side.V).phase == Phase::LiquidVapour)
                *code |= liquid ? LiquidAsksBit : VapourAsksBit;
        }
        return;
    }

    *phase = -1;
    // Zeroed first, so that a one-phase row leaves these slots at 0 rather than NaN.
    v[XVLiquid] = v[XVVapour] = v[XFraction] = 0.0;
    double T = 0.0, entry = 0.0;
    StateMode mode = StateMode::TV;
    switch (kind) {
    case TableKind::State:
    case TableKind::Isotherm:
        T = fixedInternal_;
        entry = xi;
        // A pressure range solves at T and P. A volume or density range, already a molar volume
        // after InternalValue, solves at T and V.
        mode = request_.rangeVariable == Variable::PressureMPa ? StateMode::TP : StateMode::TV;
        break;
    case TableKind::Isobar:
        T = xi;
        entry = fixedInternal_;
        mode = StateMode::TP;
        break;
    // An isochore holds V_ fixed, and the range supplies T.
    default:   // isochore
        T = xi;
        entry = V_;
        break;
    }
    // Every row's temperature is a temperature in kelvin: 0 degrees Celsius
    // in a range is a state like any other.
    const StatePointResult st = StatePointFrom(mode, {T, TemperatureUnit::Kelvin}, entry);
    v[XT] = T;
    // In T-P mode P is the input, so it is kept even when the state fails. In T-V mode only a
    // positive computed pressure is kept.
    v[XP] = st.state.P > 0 || mode == StateMode::TP ? st.state.P : NAN;
    if (st.status != Status::Ok) {
        // The code records why the state failed, for rowStatus to word. Below-range is told apart
        // from other T-V failures by the volume and temperature the procedure returned.
        if (st.status == Status::MissingInput)
            *code = mode == StateMode::TP ? RowMissingTP : RowMissingTV;
        else if (mode == StateMode::TP)
            *code = RowNoVolume;
        else if (st.state.V < LowestMolarVolume || st.state.T < LowestTemperature)
            *code = RowBelowRange;
        else
            *code = RowNoResult;
        if (mode == StateMode::TV)
            v[XP] = NAN;
        // T-V rows keep the volume they were asked at. T-P rows have none.
        v[XV] = mode == StateMode::TV ? entry : NAN;
        return;
    }
    *phase = std::int16_t(PhaseCode(st.phase));
    v[XV] = st.state.V;
    if (!st.state.complete()) {
        *code = RowPressureNotPositive;
        v[XP] = st.state.P;
        return;
    }
    *code = RowOk;
    const PropertiesState p = PropertiesStateOf(mode, st);
    // A liquid + vapour state keeps both coexisting volumes and the vapour fraction, which
    // properties() needs to rebuild it.
    if (p.twoPhase) {
        *code |= TwoPhaseBit;
        v[XVLiquid] = p.VLiquid;
        v[XVVapour] = p.VVapour;
        v[XFraction] = p.vapourFraction;
    }
}

// The row is an index into the stored rows, not into the whole table. The returned reference
// points into thread-local storage and stays valid only until this thread reads another row that
// falls in the same slot.
const TableRows::Properties& TableRows::properties(std::int64_t row) const
{
    // The rows read last on this thread: the view's rows on screen, a
    // row's columns one after the other, a plot's two columns.
    constexpr std::size_t Kept = 64;
    thread_local Properties kept[Kept];
    // Rows share slots by row % 64; for example, rows 5 and 69 evict each other.
    Properties& p = kept[std::size_t(row) % Kept];
    // A hit needs both the table's id and the row to match. A new compute() takes a new id, so
    // entries from earlier results are never returned.
    if (p.table == id_ && p.row == row)
        return p;
    const double* v = states_.data() + row * stride();
    const std::uint8_t code = codes_[std::size_t(row)];
    // A row without a state gives NaN on both sides, with the status missingWhy chooses for its
    // code.
    if (rowCode(code) != RowOk) {
        const Status why = missingWhy(request_.kind, rowCode(code));
        for (int side = 0; side < 2; ++side) {
            for (int i = 0; i < PhaseSlots; ++i)
                p.v[side * PhaseSlots + i] = NAN;
            for (int i = 0; i < PhaseStatuses; ++i)
                p.q[side * PhaseStatuses + i] = std::uint8_t(why);
        }
    } else if (saturation()) {
        // Each side's phase, which the single properties ask, was found one
        // phase when the row was computed: its properties are PropertiesOf's
        // for one phase, which gives theirs to the last digit from one
        // evaluation of the equation instead of one a property.
        for (const bool liquid : {true, false}) {
            const StatePoint side{v[CT], v[CP], v[liquid ? CVLiquid : CVVapour]};
            double* pv = p.v + (liquid ? 0 : PhaseSlots);
            std::uint8_t* pq = p.q + (liquid ? 0 : PhaseStatuses);
            // Flagged sides go through the single procedures, because PropertiesOf is given these
            // sides as one phase.
            if (code & (liquid ? LiquidAsksBit : VapourAsksBit)) {
                phaseProperties(side, pv, pq);
            } else {
                AllProperties all;
                all.state.state = side;
                PropertiesOf(PropertiesState{side}, all);
                phaseProperties(all, pv, pq);
            }
        }
    } else {
        PropertiesState s;
        // The stored T, P and V, plus the two-phase split when the flag is set, rebuild the same
        // PropertiesState that computeRow found.
        s.state = {v[XT], v[XP], v[XV]};
        if (code & TwoPhaseBit) {
            s.twoPhase = true;
            s.VLiquid = v[XVLiquid];
            s.VVapour = v[XVVapour];
            s.vapourFraction = v[XFraction];
        }
        AllProperties all;
        all.state.state = s.state;
        PropertiesOf(s, all);
        phaseProperties(all, p.v, p.q);
    }
    p.table = id_;
    p.row = row;
    return p;
}

// Computes count rows starting at absolute row first and replaces any earlier results. Rows left
// unfinished after a stop are dropped. The return value is the number of rows kept.
std::int64_t TableRows::compute(std::int64_t first, std::int64_t count, int threads, const std::atomic<bool>* stop,
                                std::atomic<std::int64_t>* done)
{
    // A fresh id makes every cached property row from earlier results miss.
    id_ = nextTableId.fetch_add(1);
    first_ = first;
    size_ = 0;
    states_.clear();
    codes_.clear();
    phases_.clear();
    if (fault_ != TableFault::None)
        return 0;
    // The count is clamped to the rows that remain. For example, with total 1000, first 900 and
    // count 500 it becomes 100; a first past the end gives 0.
    count = std::clamp<std::int64_t>(count, 0, std::max<std::int64_t>(0, total_ - first));
    const int n = stride();
    const bool phases = !saturation();
    // Rows start as NaN with code 0 and phase −1, which is what any chunk that never runs would
    // hold.
    states_.assign(std::size_t(count) * n, NAN);
    codes_.assign(std::size_t(count), 0);
    if (phases)
        phases_.assign(std::size_t(count), -1);

    constexpr std::int64_t Chunk = 256;
    // For example, 1000 rows make 4 chunks of 256, the last holding 232.
    const std::int64_t chunks = (count + Chunk - 1) / Chunk;
    std::vector<std::uint8_t> finished(std::size_t(chunks), 0);
    std::atomic<std::int64_t> next{0};
    // Each worker claims whole chunks from an atomic counter and writes only that chunk's rows and
    // flag, so the buffers need no lock.
    const auto work = [&] {
        std::int16_t none = -1;
        for (;;) {
            // Stopping is checked only between chunks, so a chunk that has started always
            // finishes.
            if (stop && stop->load(std::memory_order_relaxed))
                return;
            const std::int64_t c = next.fetch_add(1);
            if (c >= chunks)
                return;
            const std::int64_t end = std::min(count, (c + 1) * Chunk);
            for (std::int64_t r = c * Chunk; r < end; ++r)
                computeRow(first + r, states_.data() + r * n, codes_.data() + r, phases ? phases_.data() + r : &none);
            finished[std::size_t(c)] = 1;
            if (done)
                done->fetch_add(end - c * Chunk, std::memory_order_relaxed);
        }
    };
    if (threads <= 0)
        threads = int(std::max(1u, std::thread::hardware_concurrency()));
    // No more threads than chunks are started. The calling thread is one of them, so at least one
    // always runs.
    threads = int(std::min<std::int64_t>(threads, std::max<std::int64_t>(1, chunks)));
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread& t : pool)
        t.join();
    std::int64_t held = 0;
    // Only the leading run of finished chunks is kept. If chunks 0, 1 and 3 finished but not 2,
    // then held is 2 and 512 rows remain, even though chunk 3 finished.
    while (held < chunks && finished[std::size_t(held)])
        ++held;
    size_ = std::min(count, held * Chunk);
    if (size_ < count) {
        states_.resize(std::size_t(size_) * n);
        codes_.resize(std::size_t(size_));
        if (phases)
            phases_.resize(std::size_t(size_));
        states_.shrink_to_fit();
        codes_.shrink_to_fit();
        phases_.shrink_to_fit();
    }
    return size_;
}

namespace {

// These are the quantities served from the cached properties. Volume, density, fugacity
// coefficient, T, P, surface tension and phase are worked out in value() itself.
bool isPhaseProperty(Quantity q)
{
    switch (q) {
    case Quantity::Fugacity:
    case Quantity::U:
    case Quantity::H:
    case Quantity::S:
    case Quantity::A:
    case Quantity::G:
    case Quantity::U25:
    case Quantity::H25:
    case Quantity::S25:
    case Quantity::A25:
    case Quantity::G25:
    case Quantity::Cv:
    case Quantity::Cp:
    case Quantity::SpeedOfSound:
    case Quantity::JouleThomson:
    case Quantity::Viscosity:
    case Quantity::Dielectric: return true;
    default: return false;
    }
}

// Where a property lies among one phase's numbers.
int phaseSlot(Quantity q)
{
    switch (q) {
    case Quantity::Fugacity: return SF;
    case Quantity::U:
    case Quantity::H:
    case Quantity::S:
    case Quantity::A:
    case Quantity::G: return SU + (int(q) - int(Quantity::U));
    case Quantity::U25:
    case Quantity::H25:
    case Quantity::S25:
    case Quantity::A25:
    case Quantity::G25: return SU25 + (int(q) - int(Quantity::U25));
    case Quantity::Cv: return SCv;
    case Quantity::Cp: return SCp;
    case Quantity::SpeedOfSound: return SW;
    case Quantity::JouleThomson: return SMu;
    case Quantity::Viscosity: return SEta;
    default: return SEps;
    }
}

} // namespace

// row is relative to the stored rows and i is the absolute index that RangeValue needs. Rows
// outside the stored results give NaN.
double TableRows::value(std::int64_t row, TableColumn c) const
{
    if (row < 0 || row >= size_)
        return NAN;
    const double* v = states_.data() + row * stride();
    const std::int64_t i = first_ + row;
    const bool curve = saturation();
    if (isPhaseProperty(c.quantity)) {
        if (rowCode(codes_[std::size_t(row)]) != RowOk)
            return NAN;
        // Vapour-side columns read the second half of the cached numbers, and every other side
        // reads the first half.
        return properties(row).v[(c.side == Side::Vapour ? PhaseSlots : 0) + phaseSlot(c.quantity)];
    }
    // The row's T and P: on the curve, the range's own where it runs over it.
    double T = v[XT], P = v[XP];
    // On the curve, the range's own T or P replaces the coexistence point's, so the table shows
    // exactly what was asked.
    if (request_.kind == TableKind::SaturationByTemperature)
        T = InternalValue(request_.rangeVariable, RangeValue(request_.range, total_, i));
    else if (request_.kind == TableKind::SaturationByPressure)
        P = InternalValue(request_.rangeVariable, RangeValue(request_.range, total_, i));
    switch (c.quantity) {
    case Quantity::TemperatureK: return T;
    case Quantity::Pressure: return P;
    case Quantity::Volume: return curve ? v[c.side == Side::Vapour ? CVVapour : CVLiquid] : v[XV];
    case Quantity::SurfaceTension: {
        if (!curve || rowCode(codes_[std::size_t(row)]) != RowOk)
            return NAN;
        // Taken at the coexistence temperature. A non-finite result reads as NaN.
        const double sigma = Globals::Haar_SurfaceTension(v[CT]);
        return std::isfinite(sigma) ? sigma : NAN;
    }
    case Quantity::TemperatureC:
        // The temperature as the user gave it where it is in degrees Celsius.
        if (request_.rangeVariable == Variable::TemperatureC)
            return std::isfinite(T) ? RangeValue(request_.range, total_, i) : NAN;
        // A fixed Celsius temperature is returned as given, avoiding the round trip through
        // kelvin. This applies to a single state or an isotherm.
        if (request_.fixedVariable == Variable::TemperatureC
            && (request_.kind == TableKind::State || request_.kind == TableKind::Isotherm))
            return request_.fixed;
        return T - CelsiusOffset;
    case Quantity::DensityKgM3: {
        // A density range, or an isochore's fixed density, is shown as the user gave it. Every
        // other density comes from the molar volume.
        if (c.side == Side::One && request_.rangeVariable == Variable::DensityKgM3 && request_.kind != TableKind::Isochore)
            return RangeValue(request_.range, total_, i);
        if (request_.kind == TableKind::Isochore && request_.fixedVariable == Variable::DensityKgM3)
            return request_.fixed;
        const double V = value(row, {Quantity::Volume, c.side});
        return V > 0 ? DensityKgPerM3(V) : NAN;
    }
    case Quantity::FugacityCoefficient: {
        // As the fugacity procedure forms it: f over the state's pressure.
        const double f = value(row, {Quantity::Fugacity, c.side});
        // On the curve, P is the range's pressure or the coexistence pressure.
        return std::isfinite(f) ? f / P : NAN;
    }
    case Quantity::Phase: return phaseCode(row);
    default: return NAN;
    }
}

// Rows outside the stored results read MissingInput.
Status TableRows::status(std::int64_t row, TableColumn c) const
{
    if (row < 0 || row >= size_)
        return Status::MissingInput;
    Quantity q = c.quantity;
    // The fugacity coefficient shares the fugacity's status, because it is formed from it.
    if (q == Quantity::FugacityCoefficient)
        q = Quantity::Fugacity;
    if (!isPhaseProperty(q))
        return std::isfinite(value(row, c)) ? Status::Ok : Status::NoResult;
    const RowCode code = rowCode(codes_[std::size_t(row)]);
    if (code != RowOk)
        return missingWhy(request_.kind, code);
    const std::uint8_t* pq = properties(row).q + (c.side == Side::Vapour ? PhaseStatuses : 0);
    switch (q) {
    case Quantity::Fugacity: return Status(pq[QF]);
    case Quantity::U:
    case Quantity::H:
    case Quantity::S:
    case Quantity::A:
    case Quantity::G: return Status(pq[QU + int(q) - int(Quantity::U)]);
    case Quantity::U25:
    case Quantity::H25:
    case Quantity::S25:
    case Quantity::A25:
    // The 25 °C functions read the same status as the triple-point functions they share it with.
    case Quantity::G25: return Status(pq[QU + int(q) - int(Quantity::U25)]);
    case Quantity::Cv: return Status(pq[QCv]);
    case Quantity::Cp: return Status(pq[QCp]);
    // Speed of sound, Joule-Thomson, viscosity and dielectric constant rely on being consecutive
    // in Quantity, matching QW to QEps.
    default: return Status(pq[QW + int(q) - int(Quantity::SpeedOfSound)]);
    }
}

int TableRows::phaseCode(std::int64_t row) const
{
    // Saturation tables keep no phases, so they always give −1, as do rows outside the results.
    return row >= 0 && row < size_ && !phases_.empty() ? phases_[std::size_t(row)] : -1;
}

bool TableRows::hasState(std::int64_t row) const
{
    return row >= 0 && row < size_ && rowCode(codes_[std::size_t(row)]) == RowOk;
}

// A failed row gives the message for its code. A row with a state lists the columns without a
// number, grouped by status.
std::string TableRows::rowStatus(std::int64_t row, const std::vector<TableColumn>& columns) const
{
    if (row < 0 || row >= size_)
        return "no result";
    switch (rowCode(codes_[std::size_t(row)])) {
    case RowOk: break;
    case RowMissingTP: return "missing input: T and P must be positive";
    case RowMissingTV: return "missing input: T and V must be positive";
    case RowNoVolume: return "no result: no molar volume found at this T and P";
    case RowBelowRange: return "no result: below 15 cm3/mol or 260 K";
    case RowNoResult: return "no result";
    case RowPressureNotPositive: return "no result: the pressure at this T and V is not positive";
    case RowNoCoexistence: return "no solution";
    }
    // The columns without a result, grouped by why, as the properties
    // command words them.
    std::string reasons, missing;
    Status why = Status::Ok;
    const auto flush = [&] {
        if (missing.empty())
            return;
        if (!reasons.empty())
            reasons += "; ";
        reasons += "no result for " + missing;
        if (why == Status::TwoPhase)
            reasons += ": liquid + vapour, no single-phase value";
        else if (why == Status::Unphysical)
            reasons += ": the equation gives Cv, Cp or w\u00b2 \u2264 0 here, outside the range of its data";
        missing.clear();
    };
    for (const TableColumn& c : columns) {
        // Non-number columns are skipped, and so are columns whose value is finite.
        if (!IsNumberColumn(c) || std::isfinite(value(row, c)))
            continue;
        const Status s = status(row, c);
        if (s != why)
            flush();
        why = s;
        if (!missing.empty())
            missing += ", ";
        missing += ColumnName(c);
    }
    flush();
    // A row whose every number column has a value reads "ok".
    return reasons.empty() ? "ok" : reasons;
}

// ---------------------------------------------------------------- text

void AppendShortest(std::string& out, double value)
{
    // to_chars with no format writes the shortest text that reads back as the same double. If it
    // fails, nothing is appended.
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, error == std::errc() ? end : buffer);
}

namespace {

const char* kindWords(TableKind k)
{
    switch (k) {
    case TableKind::State: return "single state";
    case TableKind::Isotherm: return "isotherm";
    case TableKind::Isobar: return "isobar";
    case TableKind::Isochore: return "isochore";
    case TableKind::SaturationByTemperature: return "saturation by temperature";
    case TableKind::SaturationByPressure: return "saturation by pressure";
    }
    return "";
}

const char* variableName(Variable v)
{
    switch (v) {
    case Variable::TemperatureK: return "T_K";
    case Variable::TemperatureC: return "T_C";
    case Variable::PressureMPa: return "P_MPa";
    case Variable::VolumeCm3Mol: return "V_cm3_mol";
    case Variable::DensityKgM3: return "rho_kg_m3";
    case Variable::DensityGCm3: return "rho_g_cm3";
    }
    return "";
}

// Writes a field as is, unless it holds the separator, a quote, CR or LF. In that case the field
// is quoted and inner quotes are doubled, so a"b becomes "a""b".
void appendField(std::string& out, const std::string& text, char sep)
{
    if (text.find_first_of(std::string{sep, '"', '\n', '\r'}) == std::string::npos) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

} // namespace

// Each header line starts with '#'. A single state prints only the start of its range. An isochore
// fixed by Th also prints the volume it runs at.
std::string TableComment(const TableRows& table, TableUnits units)
{
    const TableRequest& r = table.request();
    std::string out = "# water (H2O), ";
    out += kindWords(r.kind);
    out += '\n';
    if (!isSaturation(r.kind)) {
        out += "# fixed: ";
        if (r.kind == TableKind::Isochore && IsTemperature(r.fixedVariable)) {
            out += r.fixedVariable == Variable::TemperatureC ? "Th_C = " : "Th_K = ";
            AppendShortest(out, r.fixed);
            out += r.to == Homogenizes::Vapour ? " to the vapour" : " to the liquid";
            out += ", V_cm3_mol = ";
            AppendShortest(out, table.isochoreVolume());
        } else {
            out += variableName(r.fixedVariable);
            out += " = ";
            AppendShortest(out, r.fixed);
        }
        out += '\n';
    }
    out += "# range: ";
    out += variableName(r.rangeVariable);
    out += " from ";
    AppendShortest(out, r.range.start);
    if (r.kind != TableKind::State) {
        out += " to ";
        AppendShortest(out, r.range.end);
        if (r.range.points > 0) {
            out += " in " + std::to_string(r.range.points) + " points";
        } else {
            out += " by ";
            AppendShortest(out, r.range.step);
        }
    }
    out += ", " + std::to_string(table.totalRows()) + " rows\n";
    const std::string pressure = ColumnEnding(units.pressure);
    const std::string density = units.density == DensityUnit::KgPerM3 ? "rho_kg_m3 kg/m3" : "rho_g_cm3 g/cm3";
    out += "# units: the column names' (T_K kelvin, T_C degrees Celsius, P_" + pressure + " " + pressure + ", " + density
           + ", V_cm3_mol cm3/mol, J_mol J/mol, J_molK J/(mol K), m_s m/s, K_" + pressure + " K/" + pressure
           + ", Pa_s Pa s, N_m N/m); energies relative to the liquid at the triple point, _25C on the 25 C, 0.1 MPa "
             "scale\n";
    out += "# equation of state: Haar, Gallagher and Kell (1984)\n";
    return out;
}

// Each name is followed by the separator, so "status" always comes last.
std::string TableHeader(const std::vector<TableColumn>& columns, char sep, TableUnits units)
{
    std::string out;
    for (const TableColumn& c : columns) {
        out += ColumnName(c, units);
        out += sep;
    }
    out += "status\n";
    return out;
}

// A NaN value, or a missing phase, leaves an empty field. The separator still follows, so columns
// stay aligned.
void AppendTableRow(std::string& out, const TableRows& table, std::int64_t row, const std::vector<TableColumn>& columns,
                    char sep, TableUnits units)
{
    for (const TableColumn& c : columns) {
        if (c.quantity == Quantity::Phase) {
            const int code = table.phaseCode(row);
            if (code >= 0)
                appendField(out, PhaseWords(PhaseOfCode(code)), sep);
        } else {
            // The value is converted into the output units, matching the names from the unit-aware
            // ColumnName.
            const double x = InUnits(c, units, table.value(row, c));
            if (std::isfinite(x))
                AppendShortest(out, x);
        }
        out += sep;
    }
    // The status field goes through appendField, because its text may hold the separator.
    appendField(out, table.rowStatus(row, columns), sep);
    out += '\n';
}

} // namespace Procedures
