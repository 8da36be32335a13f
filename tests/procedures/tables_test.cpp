// Fluid tables: each row equals the single-state procedures at its state
// (liquid, vapour, supercritical and liquid + vapour rows), saturation rows
// hold both coexisting phases, an isochore by Th starts on the curve, and
// the range checks refuse what they must.
#include "Tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>

namespace {

using namespace Procedures;
using Q = Quantity;

// Fills every field of a TableRequest; `to` defaults to Homogenizes::Unchosen, which only the
// isochore-by-Th cases override, and "Th without its mode" below relies on that default to get
// NoHomogenization.
TableRequest request(TableKind kind, Variable fixedVariable, double fixed, Variable rangeVariable, TableRange range,
                     Homogenizes to = Homogenizes::Unchosen)
{
    TableRequest r;
    r.kind = kind;
    r.fixedVariable = fixedVariable;
    r.fixed = fixed;
    r.rangeVariable = rangeVariable;
    r.range = range;
    r.to = to;
    return r;
}

// Every number column of a row against PropertiesAt at the row's state.
void expectRowEqualsState(const TableRows& t, std::int64_t row, StateMode mode, double T, double entry)
{
    // The expected numbers come from one PropertiesAt call at the row's T and entry; the ASSERT
    // ends the helper early if that state itself fails, since every comparison below would then be
    // meaningless.
    const AllProperties all = PropertiesAt(mode, {T, TemperatureUnit::Kelvin}, entry);
    ASSERT_EQ(all.state.status, Status::Ok);
    // Status must match first; the value must match exactly only when the status is Ok, and
    // otherwise the table must hold NaN, not a stale or zero number. The trace names the column in
    // any failure message.
    const auto same = [&](Q q, Status status, double expected) {
        SCOPED_TRACE(ColumnName({q}));
        EXPECT_EQ(t.status(row, {q}), status);
        if (status == Status::Ok)
            EXPECT_EQ(t.value(row, {q}), expected);   // to the last digit
        else
            EXPECT_TRUE(std::isnan(t.value(row, {q})));
    };
    // Temperature, pressure and volume carry no status here, so they are compared directly against
    // the state already asserted Ok.
    EXPECT_EQ(t.value(row, {Q::TemperatureK}), T);
    EXPECT_EQ(t.value(row, {Q::Pressure}), all.state.state.P);
    EXPECT_EQ(t.value(row, {Q::Volume}), all.state.state.V);
    same(Q::Fugacity, all.fugacity.status, all.fugacity.f);
    same(Q::FugacityCoefficient, all.fugacity.status, all.fugacity.coefficient);
    // Walks the five thermodynamic functions by offset from Q::U and from Q::U25, so both column
    // groups must keep the order of the `functions` array: triple-point scale in the first group,
    // room scale in the second.
    for (int i = 0; i < 5; ++i) {
        same(Q(int(Q::U) + i), all.functions[i].status, all.functions[i].tripleScale);
        same(Q(int(Q::U25) + i), all.functions[i].status, all.functions[i].roomScale);
    }
    same(Q::Cv, all.capacities[0].status, all.capacities[0].value);
    same(Q::Cp, all.capacities[1].status, all.capacities[1].value);
    // The four special properties likewise sit at consecutive quantities from Q::SpeedOfSound,
    // matched to `special[0..3]`.
    for (int i = 0; i < 4; ++i)
        same(Q(int(Q::SpeedOfSound) + i), all.special[i].status, all.special[i].value);
    EXPECT_EQ(t.phaseCode(row), PhaseCode(all.state.phase));
}

// One table row and the single state it must reproduce, with the phase that row is expected to be
// in.
struct RowCase {
    const char* what;
    TableRequest request;
    std::int64_t row;
    StateMode mode;
    double T, entry;   // the row's state: K, and MPa (T-P) or cm3/mol (T-V)
    Phase phase;
};

TEST(FluidTables, RowsEqualTheSingleStateProcedures)
{
    // Row states follow start + row × step: isotherm row 10 is 0.1 + 10 = 10.1 MPa and row 2 is
    // 2.1 MPa at 573.15 K; isobar row 6 is 600 + 6 × 25 = 750 K; isochore row 10 is 100 + 100 =
    // 200 °C = 473.15 K; density row 8 is 900 kg/m3, entered as 18015.28 / 900 cm3/mol for the TV
    // mode. The State table takes only the range start, 0.1 MPa, as its single row, despite end 0
    // and step 0.
    const RowCase cases[] = {
        {"liquid on an isotherm by P", request(TableKind::Isotherm, Variable::TemperatureC, 300, Variable::PressureMPa, {0.1, 100, 1}),
         10, StateMode::TP, 573.15, 10.1, Phase::Liquid},
        {"vapour on an isotherm by P", request(TableKind::Isotherm, Variable::TemperatureC, 300, Variable::PressureMPa, {0.1, 100, 1}),
         2, StateMode::TP, 573.15, 2.1, Phase::Vapour},
        {"supercritical on an isobar", request(TableKind::Isobar, Variable::PressureMPa, 30, Variable::TemperatureK, {600, 900, 25}),
         6, StateMode::TP, 750, 30, Phase::Supercritical},
        {"liquid + vapour on an isochore", request(TableKind::Isochore, Variable::VolumeCm3Mol, 100, Variable::TemperatureC, {100, 400, 10}),
         10, StateMode::TV, 473.15, 100, Phase::LiquidVapour},
        {"isotherm by density", request(TableKind::Isotherm, Variable::TemperatureK, 500, Variable::DensityKgM3, {100, 900, 100}),
         8, StateMode::TV, 500, 18015.28 / 900, Phase::Liquid},
        {"one state, T and P", request(TableKind::State, Variable::TemperatureC, 25, Variable::PressureMPa, {0.1, 0, 0}),
         0, StateMode::TP, 298.15, 0.1, Phase::Liquid},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The request is checked for a fault before any compute, and the size is asserted above
        // the row index, so that reading the row never goes past the table.
        TableRows t(c.request);
        ASSERT_EQ(t.fault(), TableFault::None);
        t.computeAll(2);
        ASSERT_GT(t.size(), c.row);
        expectRowEqualsState(t, c.row, c.mode, c.T, c.entry);
        // Beyond equalling PropertiesAt, the decoded phase must also be the one this case names.
        EXPECT_EQ(PhaseOfCode(t.phaseCode(c.row)).phase, c.phase);
    }
}

TEST(FluidTables, TwoPhaseRowsSayWhichColumnsHaveNoSingleValue)
{
    // Start equals end, so the range gives a single row at 200 °C on the 100 cm3/mol isochore,
    // which this test expects to be liquid + vapour.
    TableRows t(request(TableKind::Isochore, Variable::VolumeCm3Mol, 100, Variable::TemperatureC, {200, 200, 1}));
    t.computeAll(1);
    ASSERT_EQ(t.size(), 1);
    // In two-phase rows the capacity columns report TwoPhase, while the energy functions such as H
    // still hold a finite value.
    EXPECT_EQ(t.status(0, {Q::Cp}), Status::TwoPhase);
    EXPECT_TRUE(std::isfinite(t.value(0, {Q::H})));
    // The row status names each column without a result, in column order, followed by the reason.
    EXPECT_EQ(t.rowStatus(0, TableColumns(TableKind::Isochore)),
              "no result for Cv_J_molK, Cp_J_molK, w_m_s, muJT_K_MPa, eta_Pa_s, eps_r: liquid + vapour, no single-phase value");
}

// Every property of one phase of a saturation row against the single
// properties at its state, each of which asks the phase of its volume.
void expectSideEqualsSingleProperties(const TableRows& t, std::int64_t row, Side side, const StatePoint& s)
{
    SCOPED_TRACE(side == Side::Liquid ? "liquid" : "vapour");
    const auto same = [&](Q q, Status status, double expected) {
        SCOPED_TRACE(ColumnName({q, side}));
        EXPECT_EQ(t.status(row, {q, side}), status);
        if (status == Status::Ok)
            EXPECT_EQ(t.value(row, {q, side}), expected);   // to the last digit
        else
            EXPECT_TRUE(std::isnan(t.value(row, {q, side})));
    };
    // Each single-property call gets the state with this side's own volume, so it decides the
    // phase from that volume, the same way the table must for this side.
    const FugacityResult f = FugacityAt(s);
    same(Q::Fugacity, f.status, f.f);
    for (int i = 0; i < 5; ++i) {
        // The test pairs ThermoFunction(i + 1) with column U + i, and below SpecialProperty(i + 8)
        // with SpeedOfSound + i.
        const ThermoFunctionResult r = ThermodynamicFunctionAt(ThermoFunction(i + 1), s, EnergyUnit::PerMole);
        same(Q(int(Q::U) + i), r.status, r.tripleScale);
        same(Q(int(Q::U25) + i), r.status, r.roomScale);
    }
    for (const HeatCapacity c : {HeatCapacity::Isochoric, HeatCapacity::Isobaric}) {
        const ValueResult r = HeatCapacityAt(c, s, EnergyUnit::PerMole);
        same(c == HeatCapacity::Isochoric ? Q::Cv : Q::Cp, r.status, r.value);
    }
    for (int i = 0; i < 4; ++i) {
        const ValueResult r = SpecialPropertyAt(SpecialProperty(i + 8), s);
        same(Q(int(Q::SpeedOfSound) + i), r.status, r.value);
    }
}

TEST(FluidTables, SaturationRowsHoldBothPhasesAtTheirVolumes)
{
    for (const bool byPressure : {false, true}) {
        SCOPED_TRACE(byPressure ? "by pressure" : "by temperature");
        // By pressure, 1 to 21 by 5 gives 1, 6, 11, 16, 21 MPa, which is 5 rows; by temperature,
        // 50 to 350 °C by 100 gives 50, 150, 250, 350, which is 4 rows.
        const TableRequest r = byPressure
                                   ? request(TableKind::SaturationByPressure, Variable::PressureMPa, 0, Variable::PressureMPa, {1, 21, 5})
                                   : request(TableKind::SaturationByTemperature, Variable::TemperatureK, 0, Variable::TemperatureC, {50, 350, 100});
        TableRows t(r);
        ASSERT_EQ(t.fault(), TableFault::None);
        t.computeAll(2);
        ASSERT_EQ(t.size(), byPressure ? 5 : 4);
        for (std::int64_t row = 0; row < t.size(); ++row) {
            // RangeValue recomputes the row's range value from the range, the total row count and
            // the index; by temperature that value is °C, hence + 273.15 before the coexistence
            // call.
            const double x = RangeValue(t.request().range, t.totalRows(), row);
            const Globals::Coexistence c = byPressure ? Globals::LiquidVapourAtPressure(x) : Globals::LiquidVapourAt(x + 273.15);
            ASSERT_TRUE(c.found);
            // The table's temperature and both phase volumes must equal the coexistence solution
            // bit for bit, not only closely.
            EXPECT_EQ(t.value(row, {Q::TemperatureK}), c.T);
            EXPECT_EQ(t.value(row, {Q::Volume, Side::Liquid}), c.VLiquid);
            EXPECT_EQ(t.value(row, {Q::Volume, Side::Vapour}), c.VVapour);
            for (const Side side : {Side::Liquid, Side::Vapour})
                expectSideEqualsSingleProperties(t, row, side, {c.T, c.P, side == Side::Liquid ? c.VLiquid : c.VVapour});
            // The coexisting phases have one Gibbs energy and one fugacity.
            EXPECT_NEAR(t.value(row, {Q::G, Side::Liquid}), t.value(row, {Q::G, Side::Vapour}), 1e-6);
            // Surface tension is one column for the whole row, without a side.
            EXPECT_GT(t.value(row, {Q::SurfaceTension}), 0.0);
            EXPECT_EQ(t.rowStatus(row, TableColumns(r.kind)), "ok");
        }
    }
    // Up to the critical point, where the phases' volumes close in.
    TableRows near(request(TableKind::SaturationByTemperature, Variable::TemperatureK, 0, Variable::TemperatureK, {640, 647.126, 0, 120}));
    near.computeAll(2);
    for (std::int64_t row = 0; row < near.size(); ++row) {
        SCOPED_TRACE(near.value(row, {Q::TemperatureK}));
        const Globals::Coexistence c = Globals::LiquidVapourAt(near.value(row, {Q::TemperatureK}));
        if (!c.found) {
            EXPECT_FALSE(near.hasState(row));
            continue;
        }
        for (const Side side : {Side::Liquid, Side::Vapour})
            expectSideEqualsSingleProperties(near, row, side, {c.T, c.P, side == Side::Liquid ? c.VLiquid : c.VVapour});
    }
    // Below the triple point there is no coexistence: the row stays, without a solution.
    TableRows low(request(TableKind::SaturationByTemperature, Variable::TemperatureK, 0, Variable::TemperatureC, {0, 1, 1}));
    low.computeAll(1);
    ASSERT_EQ(low.size(), 2);
    EXPECT_FALSE(low.hasState(0));
    EXPECT_EQ(low.rowStatus(0, TableColumns(TableKind::SaturationByTemperature)), "no solution");
    EXPECT_TRUE(low.hasState(1));
}

TEST(FluidTables, IsochoreByHomogenizationTemperatureStartsOnTheCurve)
{
    for (const Homogenizes to : {Homogenizes::Liquid, Homogenizes::Vapour}) {
        // With a homogenization mode, the fixed 250 °C is Th: the isochore's volume is the liquid
        // or vapour volume of the coexistence at 523.15 K. The rows are 200, 250 and 300 °C, so
        // row 1 lies exactly at Th.
        TableRows t(request(TableKind::Isochore, Variable::TemperatureC, 250, Variable::TemperatureC, {200, 300, 50}, to));
        ASSERT_EQ(t.fault(), TableFault::None);
        const Globals::Coexistence c = Globals::LiquidVapourAt(523.15);
        EXPECT_EQ(t.isochoreVolume(), to == Homogenizes::Liquid ? c.VLiquid : c.VVapour);
        t.computeAll(1);
        ASSERT_EQ(t.size(), 3);
        EXPECT_EQ(PhaseOfCode(t.phaseCode(0)).phase, Phase::LiquidVapour);   // below Th
        EXPECT_EQ(PhaseOfCode(t.phaseCode(1)).phase, to == Homogenizes::Liquid ? Phase::Liquid : Phase::Vapour);
        // At Th the row's pressure must be the saturation pressure, within a relative 1e-9.
        EXPECT_NEAR(t.value(1, {Q::Pressure}), c.P, 1e-9 * c.P);
        EXPECT_EQ(t.value(1, {Q::TemperatureC}), 250.0);   // the row's number as given, not via kelvin
    }
}

TEST(FluidTables, RangeChecks)
{
    // The expected row count is given even for faulted ranges: 0 for most faults, and TableMaxRows
    // + 1 for TooLong, the count being capped one past the limit.
    struct Case {
        const char* what;
        TableRange range;
        TableFault fault;
        std::int64_t rows;
    };
    // Examples: 0.1 to 1.0 by 0.1 keeps the end despite rounding, giving 10 rows; 1 to 10 by 4
    // gives 1, 5, 9, since 13 passes the end; 1 to 2 by 1e-6 gives 1,000,001 rows, which must be
    // exactly the limit. At 1e6, adding 1e-12 leaves the double unchanged, so a step that never
    // advances is reported as TooLong, not as a loop.
    const Case cases[] = {
        {"by step, the end included", {0.1, 1.0, 0.1}, TableFault::None, 10},
        {"by step, the end not reached", {1, 10, 4}, TableFault::None, 3},
        {"one point", {5, 5, 1}, TableFault::None, 1},
        {"by points", {1, 2, 0, 5}, TableFault::None, 5},
        {"reversed", {10, 1, 1}, TableFault::Reversed, 0},
        {"step 0", {1, 10, 0}, TableFault::Empty, 0},
        {"negative step", {1, 10, -1}, TableFault::Empty, 0},
        {"step not a number", {1, 10, NAN}, TableFault::Empty, 0},
        {"negative points", {1, 10, 0, -3}, TableFault::Empty, 0},
        {"start not positive", {0, 10, 1}, TableFault::StartMissing, 0},
        {"end not a number", {1, INFINITY, 1}, TableFault::EndMissing, 0},
        {"the most rows", {1, 2, 1e-6}, TableFault::None, TableMaxRows},
        {"one row too many", {1, 2.000001, 1e-6}, TableFault::TooLong, TableMaxRows + 1},
        {"too many points", {1, 2, 0, TableMaxRows + 1}, TableFault::TooLong, TableMaxRows + 1},
        {"a step that does not advance", {1e6, 2e6, 1e-12}, TableFault::TooLong, TableMaxRows + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every range is tried on the same isotherm at 500 K over pressure, so the start 0 fails
        // as a pressure that is not positive.
        const TableRequest r = request(TableKind::Isotherm, Variable::TemperatureK, 500, Variable::PressureMPa, c.range);
        EXPECT_EQ(CheckTable(r), c.fault);
        EXPECT_EQ(TableRowCount(r), c.rows);
    }
    // The last row of a range by points is its end, exactly; rows by step
    // are start + i step, not summed.
    EXPECT_EQ(RangeValue({0.1, 0.7, 0, 7}, 7, 6), 0.7);
    // 0.1 + 9 * 0.1 is computed once in double, so the row must equal that product form, not a
    // running sum of steps.
    EXPECT_EQ(RangeValue({0.1, 1.0, 0.1}, 10, 9), 0.1 + 9 * 0.1);

    struct Fixed {
        const char* what;
        TableRequest request;
        TableFault fault;
    };
    // -273.15 °C is 0 K and density 0 has no volume, so both count as a missing fixed value; an
    // isobar ranging over pressure uses the wrong variable; Th cases fail when coexistence at Th
    // or the Homogenizes mode is missing.
    const Fixed fixed[] = {
        {"isotherm at 0 K", request(TableKind::Isotherm, Variable::TemperatureC, -273.15, Variable::PressureMPa, {1, 2, 1}), TableFault::FixedMissing},
        {"isobar over pressures", request(TableKind::Isobar, Variable::PressureMPa, 1, Variable::PressureMPa, {1, 2, 1}), TableFault::WrongVariable},
        {"Th above the critical point", request(TableKind::Isochore, Variable::TemperatureC, 380, Variable::TemperatureC, {1, 2, 1}, Homogenizes::Liquid),
         TableFault::NoHomogenization},
        {"Th without its mode", request(TableKind::Isochore, Variable::TemperatureC, 200, Variable::TemperatureC, {1, 2, 1}), TableFault::NoHomogenization},
        {"isochore of density 0", request(TableKind::Isochore, Variable::DensityKgM3, 0, Variable::TemperatureC, {1, 2, 1}), TableFault::FixedMissing},
    };
    for (const Fixed& f : fixed) {
        SCOPED_TRACE(f.what);
        EXPECT_EQ(CheckTable(f.request), f.fault);
        TableRows t(f.request);
        // A request that fails its check computes no rows at all.
        EXPECT_EQ(t.computeAll(), 0);
    }
}

// The batch tool streams a table in blocks: a block computed on its own
// holds the rows of the whole table, and their texts.
TEST(FluidTables, BlocksEqualTheWholeTable)
{
    // 100 to 500 °C in 1001 points is 0.4 °C apart. compute(600, 300, 2) fills whole-table rows
    // 600 to 899 into block rows 0 to 299, so block row 0 is 100 + 600 × 0.4 = 340 °C.
    const TableRequest r = request(TableKind::Isobar, Variable::PressureMPa, 5, Variable::TemperatureC, {100, 500, 0, 1001});
    TableRows whole(r), block(r);
    ASSERT_EQ(whole.computeAll(2), 1001);
    ASSERT_EQ(block.compute(600, 300, 2), 300);
    const std::vector<TableColumn> columns = TableColumns(r.kind);
    for (std::int64_t row : {0, 150, 299}) {
        std::string a, b;
        // Comparing the formatted rows checks numbers and statuses together, column by column.
        AppendTableRow(a, whole, 600 + row, columns, ',');
        AppendTableRow(b, block, row, columns, ',');
        EXPECT_EQ(a, b);
    }
    // A stop raised before the start holds no rows.
    std::atomic<bool> stop{true};
    // With the stop flag already set, computeAll returns before computing any row.
    EXPECT_EQ(block.computeAll(2, &stop), 0);
}

// A table keeps the state of its rows and computes their properties again
// when they are read, keeping the last rows read: a row read again, after
// the same row of another table, after a row that takes its place among
// those kept, or after the table has computed another block, is its own.
TEST(FluidTables, PropertiesReadAgainAreThoseOfTheRowsOwnState)
{
    // 0.1 to 100 MPa by 0.5 MPa: row 10 is 5.1 MPa, the state behind a10, and row 110 is 55.1 MPa.
    const auto isotherm = [](double t) {
        return request(TableKind::Isotherm, Variable::TemperatureC, t, Variable::PressureMPa, {0.1, 100, 0.5});
    };
    TableRows a(isotherm(300)), b(isotherm(350));
    a.computeAll(2);
    b.computeAll(2);
    const auto H = [](const TableRows& t, std::int64_t row) { return t.value(row, {Q::H}); };
    // The test takes functions[1].tripleScale as the H column's value.
    const double a10 = PropertiesAt(StateMode::TP, {573.15, TemperatureUnit::Kelvin}, 5.1).functions[1].tripleScale;
    EXPECT_EQ(H(a, 10), a10);
    // b's row 10 has the same pressure at 350 °C, so its H differs; a's row 10 read after it must
    // still be a's own value.
    EXPECT_NE(H(b, 10), a10);
    EXPECT_EQ(H(a, 10), a10);
    for (std::int64_t row : {74, 138})
        EXPECT_TRUE(std::isfinite(H(a, row)));
    EXPECT_EQ(H(a, 10), a10);

    TableRows block(isotherm(300));
    // The block object first holds rows 0 to 49, so its row 10 is a's row 10; after compute(100,
    // 50, 1), its row 10 is whole-table row 110, and nothing kept from the earlier block may be
    // returned for it.
    ASSERT_EQ(block.compute(0, 50, 1), 50);
    EXPECT_EQ(H(block, 10), a10);
    ASSERT_EQ(block.compute(100, 50, 1), 50);
    EXPECT_EQ(H(block, 10), H(a, 110));
    // The status read again must also come from the new block's row, not only the value.
    EXPECT_EQ(block.status(10, {Q::Cp, Side::One}), a.status(110, {Q::Cp, Side::One}));
}

// Several threads may read one table at once, each its own rows kept.
TEST(FluidTables, ThreadsReadingOneTableAtOnceReadTheSameNumbers)
{
    // 2001 saturation points from 280 to 640 K give enough rows to keep both threads reading for
    // some time.
    TableRows t(request(TableKind::SaturationByTemperature, Variable::TemperatureK, 0, Variable::TemperatureK, {280, 640, 0, 2001}));
    t.computeAll(2);
    const std::vector<TableColumn> columns = TableColumns(TableKind::SaturationByTemperature);
    const auto text = [&] {
        std::string out;
        for (std::int64_t r = 0; r < t.size(); ++r)
            AppendTableRow(out, t, r, columns, ',');
        return out;
    };
    // The single-threaded text is the reference; the two texts produced at once must both match it
    // exactly.
    const std::string alone = text();
    std::string first, second;
    // The other thread reads the same table while this thread does; join comes before the
    // comparisons so that `second` is complete.
    std::thread other([&] { second = text(); });
    first = text();
    other.join();
    EXPECT_EQ(first, alone);
    EXPECT_EQ(second, alone);
}

} // namespace

// The user's units: the column names the batch tool would give them, the
// units shown, and the values converted (K/MPa per pressure divides).
TEST(TableUnitsTest, NamesUnitsAndValues)
{
    using namespace Procedures;
    // Table values are computed in MPa and kg/m3. Examples: 22.5 MPa becomes 225 bar and 250 MPa
    // becomes 2.5 kbar. A per-pressure quantity divides the other way: 2 K/MPa becomes 0.2 K/bar.
    // 997 kg/m3 becomes 0.997 g/cm3, while Cp does not change.
    const TableUnits bar{PressureUnit::Bar, DensityUnit::GramPerCm3};
    const TableUnits kbar{PressureUnit::Kbar, DensityUnit::KgPerM3};
    struct Case {
        TableColumn column;
        TableUnits units;
        const char* name;
        const char* unit;
        double computed, shown;
    };
    const Case cases[] = {
        {{Quantity::Pressure}, bar, "P_bar", "bar", 22.5, 225.0},
        {{Quantity::Pressure}, kbar, "P_kbar", "kbar", 250.0, 2.5},
        {{Quantity::Fugacity, Side::Vapour}, bar, "fV_bar", "bar", 0.1, 1.0},
        {{Quantity::JouleThomson}, bar, "muJT_K_bar", "K/bar", 2.0, 0.2},
        {{Quantity::DensityKgM3, Side::Liquid}, bar, "rhoL_g_cm3", "g/cm\u00b3", 997.0, 0.997},
        {{Quantity::DensityKgM3}, kbar, "rho_kg_m3", "kg/m\u00b3", 997.0, 997.0},
        {{Quantity::Cp}, bar, "Cp_J_molK", "J/(mol K)", 75.3, 75.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ColumnName(c.column, c.units), c.name);
        EXPECT_EQ(ColumnUnit(c.column, c.units), c.unit);
        // EXPECT_DOUBLE_EQ allows the rounding that a unit conversion can bring.
        EXPECT_DOUBLE_EQ(InUnits(c.column, c.units, c.computed), c.shown);
    }
    // The default units are the batch tool's own.
    for (TableColumn c : TableColumns(TableKind::SaturationByTemperature))
        EXPECT_EQ(ColumnName(c, TableUnits{}), ColumnName(c));
}
