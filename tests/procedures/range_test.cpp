// The equation's range, one rule for the pressure, molar volume,
// temperature and state-point procedures and the properties: a state
// outside it, given or found, is OutOfRange with its extrapolated value; a
// number that is not finite is never a result.
#include "Procedures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace Procedures;

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(EquationRange, EdgesOfTheState)
{
    struct Case {
        double T, P, V;
        Status status;
    };
    const Case cases[] = {
        {260, 0.1, 15, Status::Ok},
        {2500, 3000, 15, Status::Ok},
        {2500, -1, 1e9, Status::Ok},   // a tension is no limit
        {259.999, 0.1, 18, Status::OutOfRange},
        {2500.001, 0.1, 18, Status::OutOfRange},
        {300, 3000.001, 18, Status::OutOfRange},
        {300, 0.1, 14.999, Status::OutOfRange},
        {1e308, 0.1, 18, Status::OutOfRange},
        {Inf, 0.1, 18, Status::NoResult},
        {300, NaN, 18, Status::NoResult},
        {300, 0.1, Inf, Status::NoResult},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EquationRangeStatus(c.T, c.P, c.V), c.status) << c.T << " " << c.P << " " << c.V;
    EXPECT_EQ(std::string(StatusWords(Status::OutOfRange)), std::string("no result: ") + OutOfRangeWords);
}

// States the equation has a value for but that lie outside its range, by
// an input or by the result, each through the procedure that gives it.
TEST(EquationRange, EveryProcedureMarksItsResultOutside)
{
    // A temperature solve that lands below 260 K (115.7 K and 223.8 K).
    const TemperatureResult dense = TemperatureAt(0.1, 14, FirstApproach::Automatic);
    EXPECT_EQ(dense.status, Status::OutOfRange);
    EXPECT_NEAR(dense.T, 115.66, 0.01);
    EXPECT_EQ(TemperatureAt(0.001, 1e-10, FirstApproach::Automatic).status, Status::OutOfRange);
    EXPECT_EQ(TemperatureAt(0.1, 18.07734285631749, FirstApproach::Automatic).status, Status::Ok);

    // The same pressure for every temperature above 1e20 K: extrapolated.
    const PressureResult hot = PressureAt(1e308, 18);
    EXPECT_EQ(hot.status, Status::OutOfRange);
    EXPECT_TRUE(std::isfinite(hot.P));
    // A pressure found above 3000 MPa, and one just inside.
    EXPECT_EQ(PressureAt(2500, 16).status, Status::OutOfRange);
    EXPECT_GT(PressureAt(2500, 16).P, HighestPressure);
    EXPECT_EQ(PressureAt(1000, 15).status, Status::Ok);

    // A gas above 2500 K: outside, with the equation's nearly ideal volume.
    const VolumeResult gas = MolarVolumeAt(5000, 0.1, FirstApproach::Automatic);
    EXPECT_EQ(gas.status, Status::OutOfRange);
    EXPECT_NEAR(gas.V, Globals::GasConstant * 5000 / 0.1, 50);
    EXPECT_EQ(MolarVolumeAt(2500, 3000, FirstApproach::Automatic).status, Status::Ok);
    EXPECT_EQ(MolarVolumeAt(300, 3001, FirstApproach::Manual, 13).status, Status::OutOfRange);

    // The state point and every property at it.
    const AllProperties all = PropertiesAt(StateMode::TP, {1e4, TemperatureUnit::Kelvin}, 0.1);
    EXPECT_EQ(all.state.status, Status::OutOfRange);
    EXPECT_GT(all.state.state.V, 0.0);
    EXPECT_EQ(all.fugacity.status, Status::OutOfRange);
    for (const ThermoFunctionResult& f : all.functions)
        EXPECT_EQ(f.status, Status::OutOfRange);
    for (const ValueResult& c : all.capacities)
        EXPECT_EQ(c.status, Status::OutOfRange);
    EXPECT_EQ(all.special[2].status, Status::OutOfRange);   // viscosity
    // T-V below 15 cm3/mol: outside, and no pressure to extrapolate.
    const StatePointResult tooDense = StatePointFrom(StateMode::TV, {300, TemperatureUnit::Kelvin}, 14);
    EXPECT_EQ(tooDense.status, Status::OutOfRange);
    EXPECT_EQ(tooDense.state.P, 0.0);
}

TEST(EquationRange, InputsThatAreNotFiniteGiveNoResult)
{
    for (const double x : {Inf, NaN}) {
        EXPECT_EQ(PressureAt(x, 18).status, Status::NoResult) << x;
        EXPECT_EQ(PressureAt(300, x).status, Status::NoResult) << x;
        EXPECT_EQ(MolarVolumeAt(x, 0.1, FirstApproach::Automatic).status, Status::NoResult) << x;
        EXPECT_EQ(MolarVolumeAt(300, x, FirstApproach::Automatic).status, Status::NoResult) << x;
        EXPECT_NE(MolarVolumeAt(300, 0.1, FirstApproach::Manual, x).status, Status::Ok) << x;
        EXPECT_EQ(TemperatureAt(x, 18, FirstApproach::Automatic).status, Status::NoResult) << x;
        EXPECT_EQ(TemperatureAt(0.1, x, FirstApproach::Automatic).status, Status::NoResult) << x;
        EXPECT_NE(TemperatureAt(0.1, 18, FirstApproach::Manual, x).status, Status::Ok) << x;
        for (const StateMode mode : {StateMode::TP, StateMode::TV}) {
            // (not a number is not positive: a missing input)
            EXPECT_NE(StatePointFrom(mode, {x, TemperatureUnit::Kelvin}, 18).status, Status::Ok) << x;
            EXPECT_NE(StatePointFrom(mode, {300, TemperatureUnit::Kelvin}, x).status, Status::Ok) << x;
        }
    }
}

} // namespace
