// The coexistence search that writes no shared state: the same passes and
// results as the search on the shared arrays, also on several threads.
#include "Coexistence.h"
#include "Globals.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

struct Case {
    std::int64_t selector;
    Globals::Sought sought;
    double given;   // T in K, or P in MPa
};

// Liquid and vapour modes, both sought variables, a search that fails
// (below the triple point) and one near the critical point that nudges.
const Case cases[] = {
    {0, Globals::Sought::Pressure, 373.15},
    {1, Globals::Sought::Pressure, 600.0},
    {0, Globals::Sought::Pressure, 250.0},
    {1, Globals::Sought::Pressure, 646.5},
    {0, Globals::Sought::Temperature, 0.101325},
    {1, Globals::Sought::Temperature, 21.9},
};

Globals::CoexistenceResult seek(const Case& c, Globals::CoexistingPhases* phases)
{
    const bool byT = c.sought == Globals::Sought::Pressure;
    const double a = byT ? Globals::SaturationP(c.given) : Globals::SaturationT(c.given);
    const double b = byT ? 0.999 * a : a - 0.01;
    const double T = byT ? c.given : 0.0;
    const double P = byT ? 0.0 : c.given;
    if (phases)
        return Globals::SeekCoexistence(c.selector, c.sought, T, P, a, b, nullptr, *phases);
    return Globals::SeekCoexistence(c.selector, c.sought, T, P, a, b);
}

TEST(SeekCoexistenceReentrant, SameSearchAsOnTheSharedArrays)
{
    for (const Case& c : cases) {
        Globals::ResetSharedState();
        const Globals::CoexistenceResult shared = seek(c, nullptr);
        Globals::MolarVolumes[0] = Globals::MolarVolumes[1] = -7.0;
        Globals::CoexistingPhases phases;
        const Globals::CoexistenceResult own = seek(c, &phases);
        EXPECT_EQ(own.converged, shared.converged) << c.given;
        EXPECT_EQ(own.value, shared.value) << c.given;
        EXPECT_EQ(own.pass, shared.pass) << c.given;
        EXPECT_EQ(Globals::MolarVolumes[0], -7.0) << "the shared arrays are left alone";
        Globals::ResetSharedState();
        seek(c, nullptr);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(phases.volumes[i], Globals::MolarVolumes[i]) << c.given;
            EXPECT_EQ(phases.fugacities[i], Globals::Fugacity[i]) << c.given;
        }
    }
}

TEST(SeekCoexistenceReentrant, ThreadsGetTheirOwnStates)
{
    std::vector<Globals::CoexistenceResult> alone;
    std::vector<Globals::CoexistingPhases> aloneStates(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        alone.push_back(seek(cases[i], &aloneStates[i]));

    std::vector<Globals::CoexistenceResult> together(std::size(cases));
    std::vector<Globals::CoexistingPhases> togetherStates(std::size(cases));
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        threads.emplace_back([&, i] { together[i] = seek(cases[i], &togetherStates[i]); });
    for (std::thread& t : threads)
        t.join();

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(together[i].value, alone[i].value) << i;
        EXPECT_EQ(together[i].pass, alone[i].pass) << i;
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(togetherStates[i].volumes[k], aloneStates[i].volumes[k]) << i;
            EXPECT_EQ(togetherStates[i].fugacities[k], aloneStates[i].fugacities[k]) << i;
        }
    }
}

} // namespace
