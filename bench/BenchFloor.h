// What every benchmark reports against: the floor of one out-of-line exp()
// and log() pair measured in the same run (the machine is shared and noisy,
// so absolute times mean little), timed on the thread's CPU clock, which
// does not count other processes' time slices.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace BenchFloor {

// An input the compiler cannot see through, so that a call is not hoisted out
// of the timing loop.  (benchmark::DoNotOptimize on a mutable double lvalue
// is not usable here: with GCC 12 and this libbenchmark it overwrites the
// variable with 0 at -O2, and the loop then times the call at 0.)
template <class T>
T opaque(const T& value)
{
    const volatile T v = value;
    return v;
}

inline double cpuSeconds()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

__attribute__((noinline)) inline double expLogPair(double x) { return std::log(std::exp(x) + 1.0); }

// Seconds of one pair: the median of seven runs of 200000.
inline double floorSeconds()
{
    static const double floor = [] {
        std::vector<double> runs;
        double x = opaque(0.37);
        for (int r = 0; r < 7; ++r) {
            const double t0 = cpuSeconds();
            for (int i = 0; i < 200000; ++i)
                x = expLogPair(x * 0.5);
            runs.push_back((cpuSeconds() - t0) / 200000);
        }
        benchmark::DoNotOptimize(x);
        std::sort(runs.begin(), runs.end());
        return runs[3];
    }();
    return floor;
}

// The floor as a benchmark of its own, with the median in "floor_ns".
inline void floorBenchmark(benchmark::State& state)
{
    double x = opaque(0.37);
    for (auto _ : state)
        x = expLogPair(x * 0.5);
    benchmark::DoNotOptimize(x);
    state.counters["floor_ns"] = floorSeconds() * 1e9;
}

// The process's resident ("VmRSS:") or peak resident ("VmHWM:") memory, MB.
inline double memoryMB(const char* field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::strtod(line.c_str() + std::string(field).size(), nullptr) / 1024.0;
    return 0;
}

} // namespace BenchFloor
