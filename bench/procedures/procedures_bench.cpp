// Timings of the per-row work of the command-line tool: the procedures it
// calls, and a whole row of a table from its text to the output line.
#include "Batch.h"
#include "Commands.h"
#include "Csv.h"
#include "Procedures.h"

#include <benchmark/benchmark.h>

#include "BenchFloor.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace Procedures;

using namespace BenchFloor;

void BM_Floor_ExpLogPair(benchmark::State& state) { floorBenchmark(state); }
BENCHMARK(BM_Floor_ExpLogPair);

// The random batch states: T uniform from 273.16 to 1273 K, P log-uniform
// from 0.1 to 1000 MPa (fixed seed).
const std::vector<std::pair<double, double>>& randomStates()
{
    static const std::vector<std::pair<double, double>> states = [] {
        std::mt19937_64 rng(20240611);
        std::uniform_real_distribution<double> T(273.16, 1273.0), logP(std::log(0.1), std::log(1000.0));
        std::vector<std::pair<double, double>> out(4096);
        for (auto& s : out)
            s = {T(rng), std::exp(logP(rng))};
        return out;
    }();
    return states;
}

// Times the loop itself and reports the time per state in floors.
template <class F>
void perStateAgainstFloor(benchmark::State& state, F&& f)
{
    const auto& states = randomStates();
    const double floor = floorSeconds();
    std::size_t i = 0;
    const double t0 = cpuSeconds();
    for (auto _ : state) {
        const auto& s = states[i++ & 4095];
        f(opaque(s.first), opaque(s.second));
    }
    const double per = (cpuSeconds() - t0)
        / double(state.iterations());
    state.counters["floors"] = per / floor;
    state.counters["ns_per_state"] = per * 1e9;
}

// Every property at (T, P), one state after the other of the random batch.
void BM_PropertiesAt_Random(benchmark::State& state)
{
    perStateAgainstFloor(state, [](double T, double P) {
        const AllProperties all = PropertiesAt(StateMode::TP, {T, TemperatureUnit::Kelvin}, P);
        benchmark::DoNotOptimize(all.special[3].value);
    });
}
BENCHMARK(BM_PropertiesAt_Random);

// rho(T, P) over the random batch states: the state point as the batch
// tool completes it (solve, root check, phase).
void BM_StatePointFrom_Random(benchmark::State& state)
{
    perStateAgainstFloor(state, [](double T, double P) {
        benchmark::DoNotOptimize(StatePointFrom(StateMode::TP, {T, TemperatureUnit::Kelvin}, P).state.V);
    });
}
BENCHMARK(BM_StatePointFrom_Random);

// The bare solves from the panel's start: Newton, and the written iteration.
void BM_VolumeNewton_Random(benchmark::State& state)
{
    perStateAgainstFloor(state, [](double T, double P) {
        benchmark::DoNotOptimize(Globals::Haar_VolumeNewton(T, P, StatePointVolumeStart(T, P)));
    });
}
BENCHMARK(BM_VolumeNewton_Random);

void BM_VolumeWritten_Random(benchmark::State& state)
{
    perStateAgainstFloor(state, [](double T, double P) {
        benchmark::DoNotOptimize(Globals::Haar_Volume(T, P, StatePointVolumeStart(T, P)));
    });
}
BENCHMARK(BM_VolumeWritten_Random);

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
    std::vector<char> out;
    std::string phase;
    Cli::RowOutcome outcome;
    for (auto _ : state) {
        std::FILE* in = fmemopen(table.data(), table.size(), "r");
        Csv::Reader reader(in);
        const auto header = reader.readHeader();
        const auto names = command->bind(*header);
        Csv::Block block;
        reader.read(block, 1000);
        for (std::size_t r = 0; r < block.size(); ++r) {
            std::fill(outcome.values, outcome.values + names.size(), std::nan(""));
            outcome.reset();
            command->compute(block, r, outcome);
            phase.clear();
            if (outcome.hasPhase)
                AppendPhaseWords(phase, outcome.phase);
            const std::string_view words = phase;
            out.resize(Cli::rowBytes(block, r, header->size(), names.size(), &words, outcome.status));
            Cli::writeRow(out.data(), block, r, header->size(), outcome.values, names.size(), &words, outcome.status,
                          Csv::Separator::Comma);
        }
        std::fclose(in);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    state.counters["floor_ns"] = floorSeconds() * 1e9;
}
BENCHMARK(BM_PropertiesTableRow)->Unit(benchmark::kMillisecond);

// The random batch states computed once, as the tool's rows: the block they
// were read from and each row's outcome.
struct ComputedRows {
    std::string table;
    Csv::Block block;
    std::size_t inputs = 0, values = 0;
    std::vector<Cli::RowOutcome> outcomes;
};

const ComputedRows& computedRows()
{
    static const ComputedRows rows = [] {
        ComputedRows c;
        c.table = "T_K,P_MPa\n";
        for (std::size_t i = 0; i < 1024; ++i)
            c.table += Csv::numberText(randomStates()[i].first) + "," + Csv::numberText(randomStates()[i].second) + "\n";
        auto command = Cli::propertiesCommand();
        std::FILE* in = fmemopen(c.table.data(), c.table.size(), "r");
        Csv::Reader reader(in);
        const auto header = reader.readHeader();
        c.inputs = header->size();
        c.values = command->bind(*header).size();
        reader.read(c.block, 1024);
        std::fclose(in);
        c.outcomes.resize(c.block.size());
        for (std::size_t r = 0; r < c.block.size(); ++r) {
            std::fill(c.outcomes[r].values, c.outcomes[r].values + c.values, std::nan(""));
            command->compute(c.block, r, c.outcomes[r]);
        }
        return c;
    }();
    return rows;
}

// Writing one computed row of the random batch as the tool does (its input
// fields, 20 numbers, the phase and the status), per row in floors; the
// tool's own cost beside the procedures'.
void BM_FormatPropertiesRow(benchmark::State& state)
{
    const ComputedRows& rows = computedRows();
    const double floor = floorSeconds();
    std::vector<char> out(1 << 17);
    char* end = out.data();
    std::string phase;
    std::size_t r = 0;
    const double t0 = cpuSeconds();
    for (auto _ : state) {
        if (++r == rows.outcomes.size())
            r = 0;
        const Cli::RowOutcome& o = rows.outcomes[r];
        phase.clear();
        if (o.hasPhase)
            AppendPhaseWords(phase, o.phase);
        const std::string_view words = phase;
        const std::size_t bytes = Cli::rowBytes(rows.block, r, rows.inputs, rows.values, &words, o.status);
        if (end + bytes > out.data() + out.size())
            end = out.data();
        end = Cli::writeRow(end, rows.block, r, rows.inputs, o.values, rows.values, &words, o.status, Csv::Separator::Comma);
    }
    benchmark::DoNotOptimize(out.data());
    const double per = (cpuSeconds() - t0) / double(state.iterations());
    state.counters["floors"] = per / floor;
    state.counters["ns_per_row"] = per * 1e9;
}
BENCHMARK(BM_FormatPropertiesRow);

// The numbers of those rows as the tool writes them (std::to_chars into the
// output), per number in floors: the share of a row's text they take.
void BM_NumberText(benchmark::State& state)
{
    const ComputedRows& rows = computedRows();
    std::vector<double> numbers;
    for (const Cli::RowOutcome& o : rows.outcomes)
        for (std::size_t v = 0; v < rows.values; ++v)
            if (!std::isnan(o.values[v]))
                numbers.push_back(o.values[v]);
    const double floor = floorSeconds();
    std::vector<char> out(1 << 17);
    char* end = out.data();
    std::size_t i = 0;
    const double t0 = cpuSeconds();
    for (auto _ : state) {
        if (++i == numbers.size())
            i = 0;
        if (end - out.data() > (1 << 16))
            end = out.data();
        end = Csv::writeNumber(end, numbers[i]);
    }
    benchmark::DoNotOptimize(out.data());
    const double per = (cpuSeconds() - t0) / double(state.iterations());
    state.counters["floors"] = per / floor;
    state.counters["ns_per_number"] = per * 1e9;
}
BENCHMARK(BM_NumberText);

} // namespace
