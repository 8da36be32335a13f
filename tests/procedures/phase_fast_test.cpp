// The phase rule's pre-test, which decides liquid or vapour without a
// coexistence solve away from the curve, against the full rule: the
// equation's coexisting volumes at T compared with V, over a dense grid
// around the curve and the spinodals, from the triple point up to the
// critical temperature.
#include "Procedures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Procedures;

namespace {

// The molar volumes of the grid at T: a log grid from the densest liquid
// to the dilute vapour, and steps of 0.1 % around both coexisting volumes
// and the correlations' volumes, across the margins of the pre-test.
std::vector<double> volumesAt(double T, const Globals::Coexistence& c)
{
    std::vector<double> V;
    for (double v = 15.0; v < 2e7; v *= 1.06)
        V.push_back(v);
    const double around[] = {c.VLiquid, c.VVapour, Globals::SaturationV(1, T), Globals::SaturationV(0, T)};
    for (double x : around)
        if (x > 0)
            for (int i = -120; i <= 120; i += 3)
                V.push_back(x * (1.0 + 1e-3 * i));
    return V;
}

void expectSameClassification(const PhaseState& got, const PhaseState& want, double T, double V)
{
    EXPECT_EQ(got.phase, want.phase) << "T " << T << " V " << V;
    EXPECT_EQ(got.metastable, want.metastable) << "T " << T << " V " << V;
    EXPECT_EQ(got.unstable, want.unstable) << "T " << T << " V " << V;
    EXPECT_EQ(got.stable, want.stable) << "T " << T << " V " << V;
    EXPECT_EQ(got.ice, want.ice) << "T " << T << " V " << V;
    EXPECT_EQ(got.P, want.P) << "T " << T << " V " << V;
    EXPECT_EQ(got.vapourFraction, want.vapourFraction) << "T " << T << " V " << V;
    // The coexisting volumes are those of the full rule, or 0 where the
    // pre-test decided without them.
    EXPECT_TRUE(got.VLiquid == want.VLiquid || got.VLiquid == 0.0) << "T " << T << " V " << V;
    EXPECT_TRUE(got.VVapour == want.VVapour || got.VVapour == 0.0) << "T " << T << " V " << V;
}

} // namespace

// The full rule written out from the coexistence solve; the pre-test must
// give the same state, for a closed volume (PhaseOfVolume) and for a root
// at the pressure of V and at pressures off it by the root check's 1e-6
// (PhaseOfRoot).
TEST(PhasePreTest, SameStateAsTheFullRule)
{
    int states = 0, undecided = 0;
    for (double T = 273.16; T < CriticalTemperature; T += 0.5) {
        const Globals::Coexistence c = Globals::LiquidVapourAt(T);
        ASSERT_TRUE(c.found) << T;
        for (double V : volumesAt(T, c)) {
            ++states;
            const double P = Globals::Haar_Pressure(T, V);
            PhaseState want;
            want.VLiquid = c.VLiquid;
            want.VVapour = c.VVapour;
            if (V > c.VLiquid && V < c.VVapour) {
                want.phase = Phase::LiquidVapour;
                want.P = c.P;
                want.vapourFraction = (V - c.VLiquid) / (c.VVapour - c.VLiquid);
            } else {
                want.phase = V <= c.VLiquid ? Phase::Liquid : Phase::Vapour;
                want.P = P;
                want.ice = StableIce(T, P);
                want.metastable = want.ice != Ice::None;
            }
            const PhaseState got = PhaseOfVolume(T, V);
            expectSameClassification(got, want, T, V);
            undecided += got.VLiquid != 0.0;

            for (double f : {1.0, 1.0 - 1e-6, 1.0 + 1e-6}) {
                const double Pr = f * P;
                if (!(Pr > 0))
                    continue;
                PhaseState root;
                root.P = Pr;
                root.VLiquid = c.VLiquid;
                root.VVapour = c.VVapour;
                root.phase = V <= c.VLiquid ? Phase::Liquid : V >= c.VVapour ? Phase::Vapour
                    : V < CriticalVolume ? Phase::Liquid : Phase::Vapour;
                if (V > c.VLiquid && V < c.VVapour) {
                    double p, D;
                    Globals::Haar_PressureAndSlope(T, V, p, D);
                    root.metastable = true;
                    root.unstable = !(D > 0.0);
                    root.stable = Pr > c.P ? Phase::Liquid : Pr < c.P ? Phase::Vapour : Phase::LiquidVapour;
                }
                root.ice = StableIce(T, Pr);
                root.metastable = root.metastable || root.ice != Ice::None;
                expectSameClassification(PhaseOfRoot(T, Pr, V), root, T, V);
            }
        }
    }
    // Most states of the grid lie close to the curve on purpose; still the
    // pre-test decides a good share of them.
    RecordProperty("undecided", undecided);
    EXPECT_LT(undecided, states);
}

// The ice pre-test: from the triple point up (where the rule consults the
// curves of ice V, VI and VII) and below 620 MPa, and beyond 715 K, no
// melting curve lies below the pressure.
TEST(PhasePreTest, NoIceWhereNoMeltingCurveReaches)
{
    for (double T = 273.16; T < 800; T += 0.05)
        for (Ice ice : {Ice::V, Ice::VI, Ice::VII}) {
            const double m = MeltingPressure(ice, T);
            EXPECT_TRUE(m == 0.0 || m > 620.0) << IceName(ice) << " " << T << " " << m;
        }
    EXPECT_EQ(StableIce(273.16, 619.9), Ice::None);
    EXPECT_EQ(StableIce(273.16, 630.0), Ice::V);
    EXPECT_EQ(StableIce(300, 1000), Ice::VI);
    EXPECT_EQ(StableIce(716, 1e4), Ice::None);
}
