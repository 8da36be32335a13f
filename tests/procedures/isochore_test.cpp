// The isochore's range check and rows, for the table and the export file.
#include "Procedures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

using namespace Procedures;

namespace {

double number(const char* text) { return std::stod(text); }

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

TEST(IsochoreRows, TableAndExportAccumulateDifferently)
{
    struct Case {
        const char* name;
        IsochoreRange range;
        IsochoreRows rows;
        std::size_t count;
        double last;
    };
    const Case cases[] = {
        {"0-100 by 10", {0, 100, 10}, IsochoreRows::Table, 11, 100},
        {"0-95 by 10", {0, 95, 10}, IsochoreRows::Table, 10, 90},
        {"20-30 by 0.1, table", {20, 30, 0.1}, IsochoreRows::Table, 100, number("29.90000000000225")},
        {"20-30 by 0.1, export", {20, 30, 0.1}, IsochoreRows::Export, 100, number("29.90000000000014")},
        {"0-1000 by 0.1, table", {0, 1000, 0.1}, IsochoreRows::Table, 10001, number("999.9999999999442")},
        {"0-1000 by 0.1, export", {0, 1000, 0.1}, IsochoreRows::Export, 10000, number("999.9000000001588")},
    };
    for (const Case& c : cases) {
        const IsochoreResult r = IsochoreAt(18, c.range, c.rows);
        ASSERT_EQ(r.status, Status::Ok) << c.name;
        ASSERT_EQ(r.rows.size(), c.count) << c.name;
        EXPECT_EQ(r.rows.back().celsius, c.last) << c.name;
    }
    const IsochoreResult r = IsochoreAt(18, {0, 100, 10});
    EXPECT_EQ(r.density, 18.01528 / 18);
    EXPECT_EQ(r.rows[3].celsius, (0.0 - 10 + 273.15 + 10 + 10 + 10 + 10) - 273.15);
    EXPECT_EQ(r.rows[3].P, Globals::Haar_Pressure(0.0 - 10 + 273.15 + 10 + 10 + 10 + 10, 18));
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
    EXPECT_EQ(last, number("999.9999999763533"));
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
