// The phase rule: the stable state of a closed volume, the phase of a
// solver's root, and the melting and sublimation curves of ice.
#include "Procedures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Procedures;

namespace {

// The check values published with the melting and sublimation equations.
TEST(IceCurves, CheckValues)
{
    struct Case {
        Ice ice;
        double T, P;   // K, MPa
    };
    const Case cases[] = {
        {Ice::Ih, 260, 138.268}, {Ice::III, 254, 268.685}, {Ice::V, 265, 479.640},
        {Ice::VI, 320, 1356.76}, {Ice::VII, 550, 6308.71},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(MeltingPressure(c.ice, c.T), c.P, 6e-6 * c.P) << IceName(c.ice);
    EXPECT_NEAR(SublimationPressure(230), 8.94735e-6, 1e-10);
    EXPECT_NEAR(MeltingPressure(Ice::Ih, 273.16), 611.657e-6, 1e-12);
    EXPECT_NEAR(SublimationPressure(273.16), 611.657e-6, 1e-12);
    // 966.8 MPa at 25 degrees Celsius: where liquid water turns metastable against ice VI.
    EXPECT_NEAR(MeltingPressure(Ice::VI, 298.15), 966.8, 0.05);
    EXPECT_EQ(MeltingPressure(Ice::VI, 400), 0.0);   // outside its curve
}

TEST(IceCurves, StableIce)
{
    struct Case {
        double T, P;
        Ice ice;
    };
    const Case cases[] = {
        {298.15, 0.1, Ice::None},   {298.15, 960, Ice::None}, {298.15, 1000, Ice::VI},
        {273.15, 0.1, Ice::Ih},     {260, 100, Ice::Ih},      {260, 200, Ice::None},
        {260, 500, Ice::V},         {253, 250, Ice::III},     {400, 3000, Ice::VII},
        {260, 1e-6, Ice::None},     {800, 5000, Ice::None},   {373.15, 0.1, Ice::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StableIce(c.T, c.P), c.ice) << c.T << " K, " << c.P << " MPa";
}

TEST(PhaseOfVolume, Words)
{
    struct Case {
        double T, V;
        const char* words;
    };
    const Case cases[] = {
        {298.15, 18.05, "liquid"},
        {298.15, 25.736, "liquid + vapour"},
        {298.15, 1e7, "vapour"},
        {700, 100, "supercritical"},
        {CriticalTemperature, CriticalVolume, "supercritical"},
        {298.15, 14.5324, "metastable liquid (ice VI stable)"},
        {265, 17.9, "metastable liquid (ice Ih stable)"},
        {265, 1000, "metastable liquid + vapour (ice Ih stable)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PhaseWords(PhaseOfVolume(c.T, c.V)), c.words) << c.T << " K, " << c.V << " cm3/mol";
    EXPECT_EQ(PhaseOfVolume(0, 18).phase, Phase::None);
    for (const Case& c : cases) {
        const PhaseState s = PhaseOfVolume(c.T, c.V);
        EXPECT_EQ(PhaseWords(PhaseOfCode(PhaseCode(s))), PhaseWords(s));
    }
    EXPECT_EQ(PhaseOfVolume(300, NAN).phase, Phase::None);
}

// A root of the equation inside the liquid-vapour region is not the state
// at its T and P: superheated liquid, supersaturated vapour, or unstable.
TEST(PhaseOfRoot, InsideTheLiquidVapourRegion)
{
    const double T = 373.15;
    const Globals::Coexistence c = Globals::LiquidVapourAt(T);
    const double below = c.P * 0.9, above = c.P * 1.1;
    const double superheated = Globals::Haar_Volume(T, below, c.VLiquid);
    const double supersaturated = Globals::Haar_Volume(T, above, c.VVapour);
    EXPECT_EQ(PhaseWords(PhaseOfRoot(T, below, superheated)), "metastable liquid (vapour stable)");
    EXPECT_EQ(PhaseWords(PhaseOfRoot(T, above, supersaturated)), "metastable vapour (liquid stable)");
    EXPECT_EQ(PhaseWords(PhaseOfRoot(T, above, c.VLiquid * 0.999)), "liquid");
    // The temperature window's manual first approach of 350 K at 10 MPa and
    // 25.175702 cm3/mol: a root at 79 degrees Celsius between the spinodals.
    const TemperatureResult manual = TemperatureAt(10, 25.175702, FirstApproach::Manual, 350);
    ASSERT_EQ(manual.status, Status::Ok);
    EXPECT_NEAR(manual.celsius, 79.07, 0.01);
    EXPECT_TRUE(manual.phase.unstable);
    EXPECT_TRUE(IsWarning(manual.phase));
    // Automatic: the stable root, 300 degrees Celsius, liquid.
    const TemperatureResult automatic = TemperatureAt(10, 25.175702, FirstApproach::Automatic);
    EXPECT_NEAR(automatic.celsius, 300, 1e-4);
    EXPECT_EQ(PhaseWords(automatic.phase), "liquid");
    // Between the coexisting volumes at the coexistence temperature of P.
    const TemperatureResult twoPhase = TemperatureAt(1, 1000, FirstApproach::Automatic);
    EXPECT_EQ(twoPhase.phase.phase, Phase::LiquidVapour);
    EXPECT_EQ(twoPhase.T, Globals::LiquidVapourAtPressure(1).T);
}

// The molar volume's automatic first approach gives the stable root on
// both sides of the equation's coexistence pressure, also where the
// saturation correlation puts it on the other side.
TEST(MolarVolumeAt, StableRoot)
{
    const double T = 373.15;
    const double P = Globals::LiquidVapourAt(T).P;
    EXPECT_EQ(MolarVolumeAt(T, P * (1 + 1e-6), FirstApproach::Automatic).phase.phase, Phase::Liquid);
    EXPECT_EQ(MolarVolumeAt(T, P * (1 - 1e-6), FirstApproach::Automatic).phase.phase, Phase::Vapour);
    EXPECT_EQ(PhaseWords(MolarVolumeAt(298.15, 1000, FirstApproach::Automatic).phase), "metastable liquid (ice VI stable)");
}

} // namespace
