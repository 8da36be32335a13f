// Timings of the per-row work of the command-line tool: the procedures it
// calls, and a whole row of a table from its text to the output line.
#include "Batch.h"
#include "Commands.h"
#include "Csv.h"
#include "Procedures.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

using namespace Procedures;

// Inputs are read through a volatile so that the compiler cannot fold them;
// benchmark::DoNotOptimize on a double variable is not used, as with GCC 12
// and this benchmark library it overwrites the variable.
template <class T>
T opaque(const T& value)
{
    const volatile T v = value;
    return v;
}

// Every property of a liquid, a supercritical and a vapour state from
// temperature and pressure, as one row of `properties` computes them.
void BM_PropertiesAt(benchmark::State& state)
{
    static constexpr double points[][2] = {{300.0, 0.1}, {700.0, 30.0}, {500.0, 0.5}};
    const double T = points[state.range(0)][0];
    const double P = points[state.range(0)][1];
    for (auto _ : state) {
        const AllProperties all = PropertiesAt(StateMode::TP, {opaque(T), TemperatureUnit::Kelvin}, opaque(P));
        if (all.special[3].status != Status::Ok)
            state.SkipWithError("no dielectric constant");
        benchmark::DoNotOptimize(all.special[3].value);
    }
}
BENCHMARK(BM_PropertiesAt)->Arg(0)->Arg(1)->Arg(2);

// The state point alone: the volume search that dominates a row.
void BM_StatePointFrom(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(StatePointFrom(StateMode::TP, {opaque(300.0), TemperatureUnit::Kelvin}, opaque(0.1)).state.V);
}
BENCHMARK(BM_StatePointFrom);

// A bubble point, as one row of `saturation` computes it.
void BM_Homogenization(benchmark::State& state)
{
    for (auto _ : state) {
        const HomogenizationInput in{Given::Temperature, Homogenizes::Liquid, opaque(373.15), TemperatureUnit::Kelvin};
        const HomogenizationResult r = Homogenization(in);
        if (r.status != Status::Ok)
            state.SkipWithError("no bubble point");
        benchmark::DoNotOptimize(r.result);
    }
}
BENCHMARK(BM_Homogenization)->Unit(benchmark::kMicrosecond);

// Where the iteration ends on no coexistence point and the direct solution
// of the phase equilibrium stands in: the iteration's passes and the
// direct solution together.  0: 646.7817 K, vapour (small step across a
// jump of the fugacity difference); 1: 22.05 MPa, liquid (a failed liquid
// solve); 2: 647.1 K, liquid (no convergence in 1001 passes).
void BM_HomogenizationDirect(benchmark::State& state)
{
    static const HomogenizationInput inputs[] = {
        {Given::Temperature, Homogenizes::Vapour, 646.7817, TemperatureUnit::Kelvin},
        {Given::Pressure, Homogenizes::Liquid, 22.05, TemperatureUnit::Kelvin},
        {Given::Temperature, Homogenizes::Liquid, 647.1, TemperatureUnit::Kelvin},
    };
    const HomogenizationInput& in = inputs[state.range(0)];
    for (auto _ : state) {
        const HomogenizationResult r = Homogenization({in.given, in.mode, opaque(in.entry), in.unit});
        if (r.source != CoexistenceSource::DirectSolution)
            state.SkipWithError("not the direct solution");
        benchmark::DoNotOptimize(r.result);
    }
}
BENCHMARK(BM_HomogenizationDirect)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Text in, text out: reading a block of rows, computing and formatting each
// as the tool does, per row (one thread).
void BM_PropertiesTableRow(benchmark::State& state)
{
    std::string table = "T_K,P_MPa\n";
    for (int i = 0; i < 1000; ++i)
        table += std::to_string(300 + (i % 700)) + "," + std::to_string(0.1 + (i % 50)) + "\n";
    auto command = Cli::propertiesCommand();
    std::string out;
    for (auto _ : state) {
        std::FILE* in = fmemopen(table.data(), table.size(), "r");
        Csv::Reader reader(in);
        const auto header = reader.readHeader();
        const auto names = command->bind(*header);
        Csv::Block block;
        reader.read(block, 1000);
        Cli::RowOutcome outcome;
        for (std::size_t r = 0; r < block.size(); ++r) {
            outcome.status = "ok";
            outcome.failed = false;
            command->compute(block, r, outcome);
            out.clear();
            Cli::appendRow(out, block, r, header->size(), outcome, names.size(), Csv::Separator::Comma);
        }
        std::fclose(in);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PropertiesTableRow)->Unit(benchmark::kMillisecond);

} // namespace
