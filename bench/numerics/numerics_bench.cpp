// Timings of the numerical core: the residual function is the innermost cost
// of every solver, and the solvers are the cost of every window.
#include "Coexistence.h"
#include "Globals.h"

#include <benchmark/benchmark.h>

#include "BenchFloor.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace Globals;

using namespace BenchFloor;

// A liquid, a vapour and a near-critical state; "floors": the time of one
// pressure in exp()+log() pairs.
void BM_Haar_Pressure(benchmark::State& state)
{
    static constexpr double points[][2] = {{300.0, 18.0}, {700.0, 1000.0}, {640.0, 56.0}};
    const double T = points[state.range(0)][0];
    double V = points[state.range(0)][1];
    const double floor = floorSeconds();
    const double t0 = cpuSeconds();
    for (auto _ : state) {
        V = opaque(V);
        benchmark::DoNotOptimize(Haar_Pressure(T, V));
    }
    const double per = (cpuSeconds() - t0)
        / double(state.iterations());
    state.counters["floors"] = per / floor;
}

// Every property at a known (T, V) in one pass, against the separate
// routines the windows call one at a time.
void BM_Haar_State(benchmark::State& state)
{
    double T = 300.0, V = 18.07734285631749;
    for (auto _ : state) {
        T = opaque(T);
        benchmark::DoNotOptimize(Haar_State(T, V).muJT);
    }
}
BENCHMARK(BM_Haar_State);

void BM_SeparateRoutines(benchmark::State& state)
{
    double T = 300.0, V = 18.07734285631749;
    for (auto _ : state) {
        T = opaque(T);
        benchmark::DoNotOptimize(Haar_Energy(T, V) + Haar_Entropy(T, V) + Haar_Pressure(T, V) + Haar_Cv(T, V)
                                 + Haar_Cp(T, V) + Haar_Sound(T, V) + Haar_JouleThomson(T, V));
    }
}
BENCHMARK(BM_SeparateRoutines);

void BM_Haar_Viscosity(benchmark::State& state)
{
    double T = 300.0, V = 18.07734285631749;
    for (auto _ : state) {
        T = opaque(T);
        benchmark::DoNotOptimize(Haar_Viscosity(T, V));
    }
}
BENCHMARK(BM_Haar_Viscosity);
BENCHMARK(BM_Haar_Pressure)->Arg(0)->Arg(1)->Arg(2);

void BM_Haar_Cp(benchmark::State& state)
{
    double T = 300.0, V = 18.07734285631749;
    for (auto _ : state) {
        T = opaque(T);
        benchmark::DoNotOptimize(Haar_Cp(T, V));
    }
}
BENCHMARK(BM_Haar_Cp);

void BM_Haar_Volume_Liquid(benchmark::State& state)
{
    double T = 300.0, P = 0.1, V0 = 17.0;
    for (auto _ : state) {
        V0 = opaque(V0);
        benchmark::DoNotOptimize(Haar_Volume(T, P, V0));
    }
}
BENCHMARK(BM_Haar_Volume_Liquid);

void BM_Haar_Volume_Vapour(benchmark::State& state)
{
    double T = 400.0, P = 0.1, V0 = 30000.0;
    for (auto _ : state) {
        V0 = opaque(V0);
        benchmark::DoNotOptimize(Haar_Volume(T, P, V0));
    }
}
BENCHMARK(BM_Haar_Volume_Vapour);

void BM_SaturationT(benchmark::State& state)
{
    double P = 1.0;
    for (auto _ : state) {
        P = opaque(P);
        benchmark::DoNotOptimize(SaturationT(P));
    }
}
BENCHMARK(BM_SaturationT);

void BM_Function_LV(benchmark::State& state)
{
    double T = 373.15, P = 0.101418;
    for (auto _ : state) {
        P = opaque(P);
        benchmark::DoNotOptimize(Function_LV(0, T, P));
    }
}
BENCHMARK(BM_Function_LV);

// The phase-equilibrium function at its nudge bound, where every one of the
// nudges is a volume solve that runs all its passes: the two slowest states
// that a fuzzing run found, and the slowest first guess of the windows (the
// dew point at 647.12 K starts on the saturation curve's extension).
void BM_Function_LV_AtNudgeBound(benchmark::State& state)
{
    static const struct {
        std::int64_t selector;
        double T, P;
    } states[] = {{0, 520.33262543279511, 21.535275065258485},
                  {1, 520.17181198178207, 19.577574427672062},
                  {1, 647.12, SaturationP(647.12)}};
    const auto& s = states[state.range(0)];
    double T = s.T;
    for (auto _ : state) {
        T = opaque(T);
        benchmark::DoNotOptimize(Function_LV(s.selector, T, s.P));
    }
}
BENCHMARK(BM_Function_LV_AtNudgeBound)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole bubble-point calculation at 373.15 K as the window runs it.
void BM_BubblePoint_373(benchmark::State& state)
{
    double T = 373.15;
    for (auto _ : state) {
        T = opaque(T);
        const double a = SaturationP(T);
        benchmark::DoNotOptimize(SeekCoexistence(0, Sought::Pressure, T, 0.0, a, 0.999 * a));
    }
}
BENCHMARK(BM_BubblePoint_373);

// The direct solution of the phase equilibrium, by temperature: away from
// the critical point, close to it, and right below it.
void BM_LiquidVapourAt(benchmark::State& state)
{
    static constexpr double temperatures[] = {373.15, 640.0, 647.12, 647.1259};
    double T = temperatures[state.range(0)];
    state.SetLabel(std::to_string(T) + " K");
    for (auto _ : state) {
        T = opaque(T);
        benchmark::DoNotOptimize(LiquidVapourAt(T));
    }
}
BENCHMARK(BM_LiquidVapourAt)->DenseRange(0, 3);

// By pressure: 0.101325 MPa, 20 MPa, and within 0.0003 MPa of the critical
// pressure.
void BM_LiquidVapourAtPressure(benchmark::State& state)
{
    static constexpr double pressures[] = {0.101325, 20.0, 22.054};
    double P = pressures[state.range(0)];
    state.SetLabel(std::to_string(P) + " MPa");
    for (auto _ : state) {
        P = opaque(P);
        benchmark::DoNotOptimize(LiquidVapourAtPressure(P));
    }
}
BENCHMARK(BM_LiquidVapourAtPressure)->DenseRange(0, 2);

} // namespace
