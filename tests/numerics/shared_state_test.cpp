#include "Globals.h"

#include <gtest/gtest.h>

TEST(SharedState, StartsAtZero)
{
    Globals::TempKelvin = 1;
    Globals::MolarVolumes[3] = 2;
    Globals::WindowChoice = 7;
    Globals::ResetSharedState();
    EXPECT_EQ(Globals::TempKelvin, 0.0);
    EXPECT_EQ(Globals::PresMPa, 0.0);
    EXPECT_EQ(Globals::MolarVol, 0.0);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(Globals::Fugacity[i], 0.0);
        EXPECT_EQ(Globals::MolarVolumes[i], 0.0);
    }
    EXPECT_EQ(Globals::WindowChoice, 0);
}
