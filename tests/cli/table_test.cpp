// The batch tool's fluid tables: the text the procedures give the window's
// table (its CSV file), byte for byte, and the refusals of faulty requests.
#include "Tables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using namespace Procedures;

// Result of one run of the tool: its exit code and everything it wrote to standard output and
// standard error.
struct Outcome {
    int code = -1;
    std::string out, err;
};

// Runs the tool through the shell with stdin from /dev/null and both outputs sent to files. It
// reads the files back whole and removes its directory. The arguments are spliced in unquoted, so
// they split into words as a shell splits them.
Outcome runTool(const std::string& arguments)
{
    // The process id in the directory name keeps test processes that run at once from sharing
    // output files.
    const fs::path dir = fs::temp_directory_path() / ("varnel-table-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string command = std::string("'") + CLI_EXECUTABLE + "' " + arguments + " < /dev/null > '"
                                + (dir / "out").string() + "' 2> '" + (dir / "err").string() + "'";
    const int status = std::system(command.c_str());
    Outcome r;
    // A run that did not exit normally, such as one killed by a signal, gets -1, which matches no
    // expected code.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const auto read = [](const fs::path& p) {
        // Binary mode keeps every byte as written, so the comparison with the window's text is
        // exact.
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    r.out = read(dir / "out");
    r.err = read(dir / "err");
    fs::remove_all(dir);
    return r;
}

// The whole text of a table as the window saves it.
std::string tableText(const TableRequest& request, TableUnits units = {})
{
    // The rows are computed before the loop reads them.
    TableRows t(request);
    t.computeAll();
    const std::vector<TableColumn> columns = TableColumns(request.kind);
    // The comment comes before the header, and both use the comma and the same units as the rows.
    std::string text = TableComment(t, units) + TableHeader(columns, ',', units);
    for (std::int64_t r = 0; r < t.size(); ++r)
        AppendTableRow(text, t, r, columns, ',', units);
    return text;
}

TEST(TableCommand, EqualsTheWindowsTableByteForByte)
{
    struct Case {
        const char* arguments;
        TableRequest request;
        TableUnits units = {};
    };
    TableRequest isotherm;
    isotherm.kind = TableKind::Isotherm;
    isotherm.fixedVariable = Variable::TemperatureC;
    isotherm.fixed = 300;
    isotherm.rangeVariable = Variable::PressureMPa;
    isotherm.range = {0.1, 100, 0.5};
    TableRequest byTh = isotherm;
    byTh.kind = TableKind::Isochore;
    byTh.fixed = 200;
    byTh.to = Homogenizes::Vapour;
    byTh.rangeVariable = Variable::TemperatureC;
    // A step of 0 together with a count of 37 is how --points 37 reaches the request.
    byTh.range = {150, 600, 0, 37};
    TableRequest saturation;
    saturation.kind = TableKind::SaturationByPressure;
    saturation.rangeVariable = Variable::PressureMPa;
    saturation.range = {0.001, 22.3, 0.25};   // the last rows past the critical point: no solution
    const Case cases[] = {
        {"table --isotherm --T_C 300 --P_MPa 0.1:100:0.5", isotherm},
        {"table --isochore --Th_C 200 --to vapour --T_C 150:600 --points 37", byTh},
        {"table --saturation --P_MPa 0.001:22.3:0.25", saturation},
        {"table --isotherm --T_C 300 --P_MPa 0.1:100:0.5 --pressure-unit bar --density-unit g_cm3", isotherm,
         {PressureUnit::Bar, DensityUnit::GramPerCm3}},
        {"table --saturation --P_MPa 0.001:22.3:0.25 --pressure-unit kbar", saturation, {PressureUnit::Kbar, DensityUnit::KgPerM3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome r = runTool(c.arguments);
        // The tool's stdout must match the text built in process from the same request and units.
        EXPECT_EQ(r.out, tableText(c.request, c.units));
        // Saturation runs must exit with 1, because their last rows have no solution; the other
        // cases must exit with 0. Stderr is printed on a mismatch.
        EXPECT_EQ(r.code, c.request.kind == TableKind::SaturationByPressure ? 1 : 0) << r.err;
    }
}

TEST(TableCommand, RefusesFaultyRequests)
{
    struct Case {
        const char* arguments;
        const char* message;
    };
    // Each faulty request must exit with 2 and write nothing to stdout, and its stderr must
    // contain the given fragment.
    const Case cases[] = {
        {"table --isobar --P_MPa 1 --T_C 300:100:1", "reversed"},
        {"table --isobar --P_MPa 1 --T_C 0:1000:0.0001", "at most 1000001 rows"},
        {"table --isobar --P_MPa 1 --T_C 0:100:0", "empty"},
        {"table --isochore --Th_C 200 --T_C 0:100:1", "--to"},
        {"table --isotherm --T_C 300 --P_MPa 1:2", "--points"},
        {"table --isotherm --T_C 300 --P_MPa 1:2:1 --columns T_K,nope", "no column 'nope'"},
        {"table --T_C 300:400:1 --P_MPa 1", "needs a kind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome r = runTool(c.arguments);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

} // namespace
