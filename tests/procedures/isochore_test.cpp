// The isochore's range check and rows, for the table and the export file.
#include "Procedures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

using namespace Procedures;

namespace {

TEST(IsochoreRange, FaultsMarkTheirOwnFields)
{
    struct Case {
        const char* name;
        IsochoreRange range;
        bool minimum, maximum, step;
    };
    const Case cases[] = {
        {"valid", {0, 100, 10}, false, false, false},
        {"negative minimum", {-1, 100, 10}, true, false, false},
        {"minimum equal to maximum", {50, 50, 10}, false, true, false},
        {"step 0", {0, 100, 0}, false, false, true},
        {"several faults", {-5, -10, -1}, true, true, true},
        {"beyond the row bound", {0, 1000, 0.0009}, false, false, true},
        {"a step that does not advance", {1e20, 2e20, 1}, false, false, true},
        {"0 to 1000 by 0.001, the bound", {0, 1000, 0.001}, false, false, false},
    };
    for (const Case& c : cases) {
        const IsochoreCheck check = CheckIsochoreRange(c.range);
        EXPECT_EQ(check.minimumFault, c.minimum) << c.name;
        EXPECT_EQ(check.maximumFault, c.maximum) << c.name;
        EXPECT_EQ(check.stepFault, c.step) << c.name;
    }
}

// Row i is at min + i step, computed rather than summed: the rows start at
// the minimum and end at the maximum where it falls on the grid, whatever
// the step, and the table and the export hold the same rows.
TEST(IsochoreRows, OnTheGridFromTheMinimum)
{
    struct Case {
        const char* name;
        IsochoreRange range;
        std::size_t count;
        double first, last;
    };
    const Case cases[] = {
        {"0-100 by 10", {0, 100, 10}, 11, 0, 100},
        {"0-95 by 10", {0, 95, 10}, 10, 0, 90},
        {"20-30 by 0.1", {20, 30, 0.1}, 101, 20, 30},
        {"0-1000 by 0.1", {0, 1000, 0.1}, 10001, 0, 1000},
        {"a step past the range", {25, 30, 1e17}, 1, 25, 25},
        {"a step of 1e300", {0, 10, 1e300}, 1, 0, 0},
        {"a step of 1e9", {25, 30, 1e9}, 1, 25, 25},
    };
    for (const Case& c : cases) {
        for (const IsochoreRows kind : {IsochoreRows::Table, IsochoreRows::Export}) {
            const IsochoreResult r = IsochoreAt(18, c.range, kind);
            ASSERT_EQ(r.status, Status::Ok) << c.name;
            ASSERT_EQ(r.rows.size(), c.count) << c.name;
            EXPECT_EQ(r.rows.front().celsius, c.first) << c.name;
            EXPECT_EQ(r.rows.back().celsius, c.last) << c.name;
        }
    }
    const IsochoreResult r = IsochoreAt(18, {0, 100, 10});
    EXPECT_EQ(r.density, 18.01528 / 18);
    EXPECT_EQ(r.rows[3].celsius, 30.0);
    EXPECT_EQ(r.rows[3].P, Globals::Haar_Pressure(30.0 + 273.15, 18));
    EXPECT_TRUE(r.rows[3].hasResult);
}

TEST(IsochoreRows, TheLargestTable)
{
    std::size_t n = 0;
    double last = 0;
    const std::int64_t count = ForEachIsochoreRow(18, {0, 1000, 0.001}, IsochoreRows::Table, [&](const IsochoreRow& row) {
        ++n;
        last = row.celsius;
    });
    EXPECT_EQ(count, IsochoreMaxRows);
    EXPECT_EQ(n, std::size_t(IsochoreMaxRows));
    EXPECT_EQ(last, 1000.0);
}

// Below the homogenization temperature of its volume a closed volume holds
// liquid and vapour at their coexistence pressure; from there up it is one
// phase.  Never a negative pressure, never the single-phase value inside the
// liquid-vapour region.
TEST(IsochoreRows, OnTheLiquidVapourCurveBelowTheHomogenizationTemperature)
{
    const double V = 25.186;
    const IsochoreResult r = IsochoreAt(V, {0, 600, 25});
    ASSERT_EQ(r.status, Status::Ok);
    ASSERT_EQ(r.homogenization.status, Status::Ok);
    const double Th = r.homogenization.celsius;
    EXPECT_NEAR(Th, 298.59, 0.01);
    for (const IsochoreRow& row : r.rows) {
        ASSERT_TRUE(row.hasResult) << row.celsius;
        EXPECT_GT(row.P, 0.0) << row.celsius;
        const double T = row.celsius + 273.15;
        if (row.celsius == 0) {
            // Below the triple point: supercooled, ice Ih stable.
            EXPECT_EQ(PhaseWords(row.phase), "metastable liquid + vapour (ice Ih stable)");
        } else if (row.celsius < Th) {
            EXPECT_EQ(row.phase.phase, Phase::LiquidVapour) << row.celsius;
            EXPECT_EQ(row.P, Globals::LiquidVapourAt(T).P) << row.celsius;
        } else {
            EXPECT_EQ(row.phase.phase, T >= CriticalTemperature ? Phase::Supercritical : Phase::Liquid) << row.celsius;
            EXPECT_EQ(row.P, Globals::Haar_Pressure(T, V)) << row.celsius;
        }
    }
    // A vapour-like volume homogenizes into the vapour.
    const IsochoreResult vapour = IsochoreAt(1000, {100, 300, 100});
    EXPECT_EQ(vapour.rows[0].phase.phase, Phase::LiquidVapour);
    EXPECT_EQ(vapour.rows[2].phase.phase, Phase::Vapour);
    // A liquid denser than every saturated liquid never meets the curve.
    EXPECT_EQ(IsochoreAt(18, {0, 100, 50}).homogenization.status, Status::Error);
}

TEST(IsochoreRows, NothingToComputeWith)
{
    const IsochoreResult noVolume = IsochoreAt(0, {0, 100, 10});
    EXPECT_EQ(noVolume.status, Status::MissingInput);
    EXPECT_TRUE(noVolume.check.valid());
    EXPECT_TRUE(noVolume.rows.empty());
    const IsochoreResult badRange = IsochoreAt(18, {0, 100, 0});
    EXPECT_EQ(badRange.status, Status::MissingInput);
    EXPECT_TRUE(badRange.check.stepFault);
    EXPECT_TRUE(badRange.rows.empty());
    // A volume so small that its density is not a finite number has no
    // isochore either.
    EXPECT_FALSE(HasIsochoreVolume(1e-310));
    EXPECT_TRUE(HasIsochoreVolume(1e-300));
    EXPECT_EQ(IsochoreAt(1e-310, {0, 100, 10}).status, Status::MissingInput);
}

// A raised stop breaks the rows off (looked at every 4096 rows); the rows
// given until then are those of the whole table.
TEST(IsochoreRows, StopBreaksOff)
{
    std::atomic<bool> stop{false};
    std::vector<IsochoreRow> rows;
    const std::int64_t count = ForEachIsochoreRow(
        18, {0, 1000, 0.001}, IsochoreRows::Export,
        [&](const IsochoreRow& row) {
            rows.push_back(row);
            if (rows.size() == 5000)
                stop = true;
        },
        &stop);
    EXPECT_EQ(count, 8192);
    ASSERT_EQ(rows.size(), 8192u);
    EXPECT_EQ(IsochoreRowCount({0, 1000, 0.001}, IsochoreRows::Export), IsochoreMaxRows);
    const IsochoreResult whole = IsochoreAt(18, {0, 8.1915, 0.001}, IsochoreRows::Export);
    ASSERT_EQ(whole.rows.size(), 8192u);
    EXPECT_EQ(rows.back().celsius, whole.rows.back().celsius);
    EXPECT_EQ(rows.back().P, whole.rows.back().P);
}

} // namespace
