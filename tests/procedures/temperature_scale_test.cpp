// The temperature scale: the equation's IPTS-68 and ITS-90.
#include "Procedures.h"

#include <gtest/gtest.h>

using namespace Procedures;

namespace {

// The published differences t90 - t68.
TEST(TemperatureScale, Differences)
{
    struct Case {
        double celsius, difference;
    };
    const Case cases[] = {{0, 0}, {25, -0.006}, {100, -0.026}, {200, -0.040}, {500, -0.079}, {630, -0.125}, {1064.43, -0.250}};
    for (const Case& c : cases)
        EXPECT_NEAR(T90MinusT68(c.celsius + 273.15), c.difference, 0.0015) << c.celsius;
    EXPECT_EQ(T90MinusT68(50), 0.0);
    // The pieces join.
    EXPECT_NEAR(T90MinusT68(630.74 + 273.15 - 1e-9), T90MinusT68(630.74 + 273.15), 1e-3);
    EXPECT_NEAR(T90MinusT68(1064.43 + 273.15 - 1e-9), T90MinusT68(1064.43 + 273.15), 1e-3);
}

TEST(TemperatureScale, RoundTripAndBoiling)
{
    for (const double T : {273.16, 300.0, 373.15, 647.0, 1000.0, 2000.0}) {
        EXPECT_EQ(ToEquationScale(T, TemperatureScale::IPTS68), T);
        EXPECT_NEAR(FromEquationScale(ToEquationScale(T, TemperatureScale::ITS90), TemperatureScale::ITS90), T, 1e-12);
    }
    // Water boils at one atmosphere at 100 °C on the equation's scale and
    // at 99.974 °C on ITS-90.
    const double T68 = Globals::LiquidVapourAtPressure(0.101325).T;
    EXPECT_NEAR(T68 - 273.15, 100.0, 0.003);
    EXPECT_NEAR(FromEquationScale(T68, TemperatureScale::ITS90) - 273.15, 99.974, 0.003);
    // An entry of 100 °C on ITS-90 is 100.026 °C on the equation's scale.
    const TemperatureEntry e = TemperatureEntry{100, TemperatureUnit::Celsius}.onEquationScale(TemperatureScale::ITS90);
    EXPECT_NEAR(e.number, 100.0257, 1e-4);
    EXPECT_EQ(e.unit, TemperatureUnit::Celsius);
}

} // namespace
