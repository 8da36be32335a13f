// The coexistence search that can be broken off from another thread.
#include "Coexistence.h"
#include "Globals.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

TEST(SeekCoexistenceStop, UnsetStopGivesTheSameSearch)
{
    const std::atomic<bool> stop{false};
    for (auto [selector, T] : {std::pair<std::int64_t, double>{0, 373.15}, {1, 600.0}, {0, 250.0}}) {
        const double a = Globals::SaturationP(T);
        const Globals::CoexistenceResult plain = Globals::SeekCoexistence(selector, Globals::Sought::Pressure, T, 0.0, a, 0.999 * a);
        const Globals::CoexistenceResult stoppable =
            Globals::SeekCoexistence(selector, Globals::Sought::Pressure, T, 0.0, a, 0.999 * a, stop);
        EXPECT_EQ(stoppable.converged, plain.converged) << T;
        EXPECT_EQ(stoppable.value, plain.value) << T;
        EXPECT_EQ(stoppable.pass, plain.pass) << T;
    }
}

TEST(SeekCoexistenceStop, SetStopEndsAsNotConvergedWithoutEvaluating)
{
    const std::atomic<bool> stop{true};
    Globals::MolarVolumes[0] = Globals::MolarVolumes[1] = -7.0;
    const double a = Globals::SaturationP(373.15);
    const Globals::CoexistenceResult r = Globals::SeekCoexistence(0, Globals::Sought::Pressure, 373.15, 0.0, a, 0.999 * a, stop);
    EXPECT_FALSE(r.converged);
    EXPECT_EQ(Globals::MolarVolumes[0], -7.0);
    EXPECT_EQ(Globals::MolarVolumes[1], -7.0);
}

} // namespace
