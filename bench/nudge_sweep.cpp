// Measures how many nudges Function_LV's two loops take over the inputs of
// the phase-equilibrium windows, to choose the bound on those loops.
//
// For every homogenization temperature (273.16 to 647.125 K) and pressure
// (0.001 to 22.054 MPa) and both selectors, it runs the coexistence iteration
// as the windows do (first guesses from the saturation curve), with
// Function_LV's loops capped at an exploration limit far above any bound
// under consideration.  It reports the nudges per call, the time per
// calculation, the worst cases, and for a list of candidate bounds how many
// converging calculations each would change.
//
// Calculations that reach the exploration cap can be run again with a
// second, larger cap to see whether they would converge at all (with 200000
// that takes a quarter of an hour; the first part about a minute).
//
// Usage: nudge_sweep [cap] [second cap, 0 for none] [temperature step in K]
//                    [pressure points] [file for one line per calculation]
// Built on request only: cmake --build build --target nudge_sweep
#include "Coexistence.h"
#include "Globals.h"
#include "Iterations.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace Globals;
using Clock = std::chrono::steady_clock;

struct Run {
    std::string what;
    std::int64_t selector = 0;
    double input = 0.0;
    bool converged = false;
    std::int64_t pass = 0;
    double value = 0.0;
    int calls = 0;
    int maxNudges = 0;          // largest nudge count of one call (both loops)
    long totalNudges = 0;
    bool capReached = false;
    double seconds = 0.0;
};

std::vector<int> perCallNudges;   // nudges of each call (both loops), all runs

Run runOne(std::int64_t selector, Sought sought, double input, int cap)
{
    Run run;
    run.selector = selector;
    run.input = input;
    run.what = sought == Sought::Pressure ? "T" : "P";
    auto flv = [&](double T, double P) {
        const Internal::LiquidVapour lv = Internal::FunctionLVCounted(selector, T, P, cap);
        const int n = lv.liquidNudges + lv.vapourNudges;
        ++run.calls;
        run.maxNudges = std::max(run.maxNudges, n);
        run.totalNudges += lv.liquidNudges + lv.vapourNudges;
        run.capReached = run.capReached || lv.limitReached;
        perCallNudges.push_back(n);
        return lv.value;
    };
    const auto start = Clock::now();
    CoexistenceResult r;
    if (sought == Sought::Pressure) {
        const double a = SaturationP(input);
        r = Internal::seekCoexistenceWith(flv, sought, input, 0.0, a, 0.999 * a);
    } else {
        const double a = SaturationT(input);
        r = Internal::seekCoexistenceWith(flv, sought, 0.0, input, a, a - 0.01);
    }
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.converged = r.converged;
    run.pass = r.pass;
    run.value = r.value;
    return run;
}

double percentile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * (v.size() - 1))];
}

} // namespace

int main(int argc, char** argv)
{
    const int cap = argc > 1 ? std::atoi(argv[1]) : 5000;
    const int cap2 = argc > 2 ? std::atoi(argv[2]) : 0;
    const double tStep = argc > 3 ? std::atof(argv[3]) : 0.05;
    const int pPoints = argc > 4 ? std::atoi(argv[4]) : 3000;
    const char* table = argc > 5 ? argv[5] : nullptr;

    // The windows iterate for temperatures up to 647.125 K and pressures
    // below 22.054 MPa; the last kelvin and the last half MPa more finely.
    std::vector<double> temperatures, pressures;
    for (int i = 0; 273.16 + i * tStep <= 647.125; ++i)
        temperatures.push_back(273.16 + i * tStep);
    for (int i = 0; 646.0 + i * 0.001 <= 647.125; ++i)
        temperatures.push_back(646.0 + i * 0.001);
    temperatures.push_back(647.125);
    for (int i = 0; i < pPoints; ++i)
        pressures.push_back(std::min(0.001 * std::pow(22.054 / 0.001, i / double(pPoints - 1)), 22.0539999));
    for (int i = 0; 21.5 + i * 0.0005 < 22.054; ++i)
        pressures.push_back(21.5 + i * 0.0005);

    std::vector<Run> runs;
    for (std::int64_t selector : {0, 1}) {
        for (double T : temperatures)
            runs.push_back(runOne(selector, Sought::Pressure, T, cap));
        for (double P : pressures)
            runs.push_back(runOne(selector, Sought::Temperature, P, cap));
    }

    if (table) {
        if (FILE* f = std::fopen(table, "w")) {
            std::fprintf(f, "given,input,selector,converged,pass,value,calls,max_nudges,total_nudges,cap,seconds\n");
            for (const Run& r : runs)
                std::fprintf(f, "%s,%.10g,%lld,%d,%lld,%.12g,%d,%d,%ld,%d,%.6f\n", r.what.c_str(), r.input,
                             (long long)r.selector, r.converged, (long long)r.pass, r.value, r.calls, r.maxNudges,
                             r.totalNudges, r.capReached, r.seconds);
            std::fclose(f);
        }
    }

    int converged = 0, capRuns = 0;
    std::vector<double> times, timesConverged;
    std::vector<int> maxConverged;
    for (const Run& r : runs) {
        times.push_back(r.seconds);
        if (r.converged) {
            ++converged;
            timesConverged.push_back(r.seconds);
            maxConverged.push_back(r.maxNudges);
        }
        capRuns += r.capReached;
    }
    std::printf("calculations %zu, converged %d, reaching the exploration cap %d (cap %d)\n", runs.size(),
                converged, capRuns, cap);
    std::printf("Function_LV calls %zu\n", perCallNudges.size());

    // Nudges per call.
    std::vector<double> n(perCallNudges.begin(), perCallNudges.end());
    const long withNudges = std::count_if(perCallNudges.begin(), perCallNudges.end(), [](int x) { return x > 0; });
    std::printf("nudges per call (both loops): calls with any %ld; median %.0f, 99%% %.0f, 99.9%% %.0f, max %.0f\n",
                withNudges, percentile(n, 0.5), percentile(n, 0.99), percentile(n, 0.999),
                n.empty() ? 0.0 : *std::max_element(n.begin(), n.end()));
    if (!maxConverged.empty())
        std::printf("largest nudge count in a converging calculation: %d\n",
                    *std::max_element(maxConverged.begin(), maxConverged.end()));

    // Time per calculation.
    std::printf("time per calculation: median %.3f ms, 99%% %.3f ms, max %.3f ms; converged median %.3f ms\n",
                1e3 * percentile(times, 0.5), 1e3 * percentile(times, 0.99),
                1e3 * percentile(times, 1.0), 1e3 * percentile(timesConverged, 0.5));

    // Worst cases.
    std::vector<const Run*> order;
    for (const Run& r : runs)
        order.push_back(&r);
    std::sort(order.begin(), order.end(), [](const Run* a, const Run* b) { return a->seconds > b->seconds; });
    std::printf("slowest calculations:\n");
    for (std::size_t i = 0; i < std::min<std::size_t>(10, order.size()); ++i) {
        const Run& r = *order[i];
        std::printf("  %s=%-12.6g sel %lld  %s pass %lld  value %.10g  calls %d  max nudges %d  total %ld  cap %d  %.3f s\n",
                    r.what.c_str(), r.input, (long long)r.selector, r.converged ? "converged" : "failed   ",
                    (long long)r.pass, r.value, r.calls, r.maxNudges, r.totalNudges, r.capReached, r.seconds);
    }
    std::sort(order.begin(), order.end(), [](const Run* a, const Run* b) { return a->maxNudges > b->maxNudges; });
    std::printf("most nudges in one call:\n");
    for (std::size_t i = 0; i < std::min<std::size_t>(15, order.size()); ++i) {
        const Run& r = *order[i];
        std::printf("  %s=%-12.6g sel %lld  %s pass %lld  value %.10g  calls %d  max nudges %d  total %ld  cap %d  %.3f s\n",
                    r.what.c_str(), r.input, (long long)r.selector, r.converged ? "converged" : "failed   ",
                    (long long)r.pass, r.value, r.calls, r.maxNudges, r.totalNudges, r.capReached, r.seconds);
    }

    // Calculations stopped by the exploration cap: would they converge?
    std::printf("calculations reaching the cap, again with cap %d:\n", cap2);
    for (const Run& r : runs) {
        if (!r.capReached || cap2 <= 0)
            continue;
        const std::size_t mark = perCallNudges.size();
        const Sought sought = r.what == "T" ? Sought::Pressure : Sought::Temperature;
        const Run again = runOne(r.selector, sought, r.input, cap2);
        perCallNudges.resize(mark);
        std::printf("  %s=%-12.8g sel %lld  %s pass %lld  value %.10g  calls %d  max nudges %d  cap %d  %.3f s\n",
                    again.what.c_str(), again.input, (long long)again.selector,
                    again.converged ? "converged" : "failed   ", (long long)again.pass, again.value, again.calls,
                    again.maxNudges, again.capReached, again.seconds);
        if (again.converged)
            maxConverged.push_back(again.maxNudges);
    }

    // Candidate bounds: converging calculations each would turn into failures.
    std::printf("bound -> converging calculations it would change:");
    for (int bound : {10, 30, 100, 300, 1000, 3000, 10000}) {
        const long changed = std::count_if(maxConverged.begin(), maxConverged.end(), [bound](int m) { return m > bound; });
        std::printf("  %d: %ld", bound, changed);
    }
    std::printf("\n");
    return 0;
}
