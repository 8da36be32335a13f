// Fluid tables: a 10,001-row isotherm of every column, against its floor,
// the same 10,001 states through PropertiesAt one after another on one
// thread; the states alone, for 10,001 and 1,000,001 rows.  The held bytes
// of a 1,000,001-row table are reported as a counter.
#include "Tables.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Procedures;

TableRequest isotherm()
{
    TableRequest r;
    r.kind = TableKind::Isotherm;
    r.fixedVariable = Variable::TemperatureC;
    r.fixed = 300;
    r.rangeVariable = Variable::PressureMPa;
    r.range = {0.01, 100.01, 0.01};   // 10,001 rows, vapour and liquid
    return r;
}

void BM_Floor_PropertiesAt10001(benchmark::State& state)
{
    for (auto _ : state)
        for (int i = 0; i < 10001; ++i) {
            const AllProperties all = PropertiesAt(StateMode::TP, {573.15, TemperatureUnit::Kelvin}, 0.01 + i * 0.01);
            benchmark::DoNotOptimize(all.special[3].value);
        }
}
BENCHMARK(BM_Floor_PropertiesAt10001)->Unit(benchmark::kMillisecond);

// The table computed and every column of every row read: a row holds its
// state and its properties are computed from it when read, so the reading
// is part of the table's time.
void BM_Table10001(benchmark::State& state)
{
    const TableRequest r = isotherm();
    const std::vector<TableColumn> columns = TableColumns(TableKind::Isotherm);
    for (auto _ : state) {
        TableRows t(r);
        t.computeAll(int(state.range(0)));
        double sum = 0;
        for (std::int64_t row = 0; row < t.size(); ++row)
            for (const TableColumn& c : columns)
                sum += t.value(row, c);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["bytes_1000001_rows"] = double(TableRows::bytesPerRow(TableKind::Isotherm)) * 1000001.0;
    state.counters["bytes_1000001_saturation_rows"] = double(TableRows::bytesPerRow(TableKind::SaturationByTemperature)) * 1000001.0;
}
BENCHMARK(BM_Table10001)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The rows alone (the states), as the window's worker computes them.
void BM_Table10001States(benchmark::State& state)
{
    const TableRequest r = isotherm();
    for (auto _ : state) {
        TableRows t(r);
        benchmark::DoNotOptimize(t.computeAll(1));
    }
}
BENCHMARK(BM_Table10001States)->Unit(benchmark::kMillisecond);

// The longest isotherm, 1,000,001 rows (0.0001 to 100.0001 MPa by 0.0001),
// on two threads.
void BM_Table1000001States(benchmark::State& state)
{
    TableRequest r = isotherm();
    r.range = {0.0001, 100.0001, 0.0001};
    for (auto _ : state) {
        TableRows t(r);
        if (t.computeAll(2) != 1000001)
            state.SkipWithError("the table is incomplete");
    }
}
BENCHMARK(BM_Table1000001States)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The text of the same table, as Save table and the batch tool write it.
void BM_Table10001Text(benchmark::State& state)
{
    TableRows t(isotherm());
    t.computeAll();
    const std::vector<TableColumn> columns = TableColumns(TableKind::Isotherm);
    for (auto _ : state) {
        std::string text;
        for (std::int64_t r = 0; r < t.size(); ++r)
            AppendTableRow(text, t, r, columns, ',');
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_Table10001Text)->Unit(benchmark::kMillisecond);

} // namespace
