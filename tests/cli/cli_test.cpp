// The command-line tool, run as a user runs it, on small tables: column
// names, results equal to the procedures', rows that cannot be read, empty
// and header-only input, line ends, long fields, order and exit codes.
#include "Csv.h"
#include "Procedures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using namespace Procedures;

// The tool's path and the folder of fixture tables come from preprocessor definitions that the
// build must supply.
const std::string Executable = CLI_EXECUTABLE;
const fs::path Fixtures = CLI_FIXTURES;

// code stays -1 when the shell did not exit normally, for example when it was killed by a signal.
struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

// Reads in binary mode, so line ends come back byte for byte.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class CliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp creates the folder and replaces the Xs in place, so pattern then holds its name.
        // Each test gets a folder of its own, and a failure here ends the test before it runs.
        char pattern[] = "/tmp/varnel-cli-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    // Removes the folder together with every table written and the captured output.
    void TearDown() override { fs::remove_all(dir); }

    // Writes in binary mode, so text with "\r\n" reaches the tool unchanged. The path is returned
    // so it can be handed to run.
    fs::path write(const std::string& name, const std::string& text)
    {
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    }

    // Runs the tool with the arguments (shell words) and standard input
    // from a file or from nothing.
    Outcome run(const std::string& arguments, const std::string& input = "/dev/null")
    {
        // Only the tool's path and the redirect targets are quoted here. The arguments are pasted
        // in as shell words, so callers quote paths themselves. The out and err files are
        // overwritten on each run.
        const std::string command = "'" + Executable + "' " + arguments + " < '" + input + "' > '" + (dir / "out").string()
                                    + "' 2> '" + (dir / "err").string() + "'";
        const int status = std::system(command.c_str());
        Outcome r;
        // std::system returns a wait status; WIFEXITED and WEXITSTATUS extract the exit code from
        // it.
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = readFile(dir / "out");
        r.err = readFile(dir / "err");
        return r;
    }

    fs::path dir;
};

// The tool's output as strings, so cells can be compared both as text and as numbers.
struct Table {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;

    // An unknown column records a non-fatal failure and falls back to column 0, so the test goes
    // on and reports all its mismatches.
    std::size_t column(const std::string& name) const
    {
        for (std::size_t i = 0; i < header.size(); ++i)
            if (header[i] == name)
                return i;
        ADD_FAILURE() << "no column " << name;
        return 0;
    }
    // A cell that does not parse as a number records a failure and reads as 0.0. A row or column
    // out of range throws from at().
    double number(std::size_t row, const std::string& name) const
    {
        const auto x = Csv::parseNumber(rows.at(row).at(column(name)));
        EXPECT_TRUE(x) << name << " in row " << row;
        return x.value_or(0.0);
    }
    const std::string& text(std::size_t row, const std::string& name) const { return rows.at(row).at(column(name)); }
};

// Reads the output with the program's own Csv reader, so quoting and numbers are read back the way
// the tool writes them. Empty text returns an empty table without calling fmemopen on zero bytes.
Table parse(std::string text)
{
    Table t;
    if (text.empty())
        return t;
    // The text is taken by value, so data() gives the writable char buffer that fmemopen needs.
    std::FILE* f = fmemopen(text.data(), text.size(), "r");
    Csv::Reader reader(f);
    t.header = reader.readHeader().value_or(std::vector<std::string>{});
    Csv::Block block;
    // Reads blocks of up to 1000 rows until read returns false, copying every field of each row.
    while (reader.read(block, 1000))
        for (std::size_t r = 0; r < block.size(); ++r) {
            std::vector<std::string> fields;
            for (std::size_t i = 0; i < block.fieldCount(r); ++i)
                fields.emplace_back(block.field(r, i));
            t.rows.push_back(fields);
        }
    std::fclose(f);
    return t;
}

// The header expected from a properties table whose input columns are T_K and P_MPa.
const std::vector<std::string> PropertyColumnsFromTP = {
    "T_K", "P_MPa", "V_cm3_mol", "rho_kg_m3", "f_MPa", "phi",
    "U_J_mol", "H_J_mol", "S_J_molK", "A_J_mol", "G_J_mol",
    "U_J_mol_25C", "H_J_mol_25C", "S_J_molK_25C", "A_J_mol_25C", "G_J_mol_25C",
    "Cv_J_molK", "Cp_J_molK", "w_m_s", "muJT_K_MPa", "eta_Pa_s", "eps_r", "phase", "status",
};

// Every value of a `properties` row is the procedures' value, bit for bit.
void expectProperties(const Table& t, std::size_t row, const AllProperties& all)
{
    // Because this is an ASSERT inside a void helper, a failed status returns from the helper
    // only; the test itself continues.
    ASSERT_EQ(all.state.status, Status::Ok);
    const StatePoint& s = all.state.state;
    EXPECT_EQ(t.number(row, "V_cm3_mol"), s.V);
    // The density column is 18015.28 / V. For example, V = 18.0773 cm³/mol gives about 996.6
    // kg/m³.
    EXPECT_EQ(t.number(row, "rho_kg_m3"), 18015.28 / s.V);
    EXPECT_EQ(t.number(row, "f_MPa"), all.fugacity.f);
    EXPECT_EQ(t.number(row, "phi"), all.fugacity.coefficient);
    const char* names[] = {"U_J_mol", "H_J_mol", "S_J_molK", "A_J_mol", "G_J_mol"};
    for (int i = 0; i < 5; ++i) {
        // functions[0..4] follow the order of names. Each function's tripleScale goes to the plain
        // column and its roomScale to the column with the "_25C" suffix.
        EXPECT_EQ(t.number(row, names[i]), all.functions[i].tripleScale) << names[i];
        EXPECT_EQ(t.number(row, names[i] + std::string("_25C")), all.functions[i].roomScale) << names[i];
    }
    // capacities[0] is Cv and capacities[1] is Cp.
    EXPECT_EQ(t.number(row, "Cv_J_molK"), all.capacities[0].value);
    EXPECT_EQ(t.number(row, "Cp_J_molK"), all.capacities[1].value);
    const char* special[] = {"w_m_s", "muJT_K_MPa", "eta_Pa_s", "eps_r"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(t.number(row, special[i]), all.special[i].value) << special[i];
    EXPECT_EQ(t.text(row, "status"), "ok");
}

// Compares every value of the three rows bit for bit against the procedures. Two values are also
// checked against fixed numbers, so an error shared by the tool and the procedures still shows.
TEST_F(CliTest, PropertiesColumnsAndTheProceduresValues)
{
    const Outcome r = run("properties '" + (Fixtures / "states.csv").string() + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const Table t = parse(r.out);
    EXPECT_EQ(t.header, PropertyColumnsFromTP);
    ASSERT_EQ(t.rows.size(), 3u);
    const double states[][2] = {{300, 0.1}, {400, 0.1}, {700, 30}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(t.text(i, "T_K"), Csv::numberText(states[i][0]));
        // The temperature cell must be the input written back with the same number formatting.
        expectProperties(t, i, PropertiesAt(StateMode::TP, {states[i][0], TemperatureUnit::Kelvin}, states[i][1]));
    }
    EXPECT_NEAR(t.number(0, "V_cm3_mol"), 18.07734285631749, 1e-9);
    EXPECT_NEAR(t.number(0, "f_MPa"), 0.003532630, 1e-9);
}

TEST_F(CliTest, OneStateFromTheCommandLine)
{
    // Entering the temperature in Celsius makes T_C the first column in place of T_K.
    const Outcome tp = run("properties --T_C 26.85 --P_MPa 0.1");
    ASSERT_EQ(tp.code, 0) << tp.err;
    const Table t = parse(tp.out);
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.header.front(), "T_C");
    expectProperties(t, 0, PropertiesAt(StateMode::TP, {26.85, TemperatureUnit::Celsius}, 0.1));

    const Outcome tv = run("properties --T_K 700 --V_cm3_mol 1000 --format tsv");
    ASSERT_EQ(tv.code, 0) << tv.err;
    // The first 30 characters of the header line are exactly four names, each followed by a tab: 4
    // + 10 + 6 + 10 = 30.
    EXPECT_EQ(tv.out.substr(0, tv.out.find('\n')).substr(0, 30), "T_K\tV_cm3_mol\tP_MPa\trho_kg_m3\t");
    const Table v = parse(tv.out);
    EXPECT_EQ(v.number(0, "P_MPa"), Globals::Haar_Pressure(700, 1000));

    const Outcome p = run("pressure --T_K 300 --V_cm3_mol 18");
    EXPECT_EQ(p.out, "T_K,V_cm3_mol,P_MPa,phase,status\n300,18," + Csv::numberText(Globals::Haar_Pressure(300, 18)) + ",liquid,ok\n");
    // 14.99 cm³/mol is below the 15 cm³/mol named in the message. The value cells stay empty, the
    // code is 1, and the status is quoted because it contains commas.
    const Outcome none = run("pressure --T_K 300 --V_cm3_mol 14.99");
    EXPECT_EQ(none.code, 1);
    EXPECT_EQ(none.out, "T_K,V_cm3_mol,P_MPa,phase,status\n300,14.99,,,\"no result: outside the range of the equation "
                        "(260\u20132500 K, up to 3000 MPa, from 15 cm\u00b3/mol)\"\n");
}

TEST_F(CliTest, ABadRowInTheMiddleKeepsItsPlace)
{
    const Outcome r = run("volume '" + (Fixtures / "bad_row.csv").string() + "'");
    EXPECT_EQ(r.code, 1);
    const Table t = parse(r.out);
    EXPECT_EQ(t.header, (std::vector<std::string>{"sample", "T_C", "P_MPa", "V_cm3_mol", "rho_g_cm3", "phase", "status"}));
    ASSERT_EQ(t.rows.size(), 5u);
    const char* samples[] = {"A1", "A2", "A3", "A4", "A5"};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(t.text(i, "sample"), samples[i]);
    EXPECT_EQ(t.rows[2], (std::vector<std::string>{"A3", "abc", "0.1", "", "", "", "line 4: T_C 'abc' is not a number"}));
    for (std::size_t i : {0u, 1u, 3u, 4u}) {
        // The good rows are taken as 25 + i °C at 0.1 MPa and computed with the automatic first
        // approach.
        const double T = 25.0 + double(i);
        const VolumeResult v = MolarVolumeAt(TemperatureEntry{T, TemperatureUnit::Celsius}.kelvin(), 0.1, FirstApproach::Automatic);
        EXPECT_EQ(t.number(i, "V_cm3_mol"), v.V) << i;
        EXPECT_EQ(t.number(i, "rho_g_cm3"), v.density) << i;
        EXPECT_EQ(t.text(i, "status"), "ok");
    }
    // The summary on standard error gives the count of failed rows and the first failure.
    EXPECT_NE(r.err.find("1 of 5 rows without a result"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("the first: line 4: T_C 'abc' is not a number"), std::string::npos) << r.err;
}

TEST_F(CliTest, EmptyAndHeaderOnlyInput)
{
    // An empty table is an input fault: code 2 and nothing on standard output.
    const Outcome empty = run("volume '" + (Fixtures / "empty.csv").string() + "'");
    EXPECT_EQ(empty.code, 2);
    EXPECT_EQ(empty.out, "");
    EXPECT_NE(empty.err.find("the input is empty"), std::string::npos) << empty.err;
    // The same from standard input.
    EXPECT_EQ(run("volume", (Fixtures / "empty.csv").string()).code, 2);

    // "-" reads standard input. A header with no rows succeeds, writes only the output header
    // (here with the default T_K and P_MPa columns) and prints no summary.
    const Outcome header = run("volume -", (Fixtures / "header_only.csv").string());
    EXPECT_EQ(header.code, 0) << header.err;
    EXPECT_EQ(header.out, "T_K,P_MPa,V_cm3_mol,rho_g_cm3,phase,status\n");
    EXPECT_EQ(header.err, "");
}

TEST_F(CliTest, WindowsLineEndsReadAsUnixOnes)
{
    const Outcome crlf = run("volume '" + (Fixtures / "crlf.csv").string() + "'");
    const Outcome lf = run("volume '" + (Fixtures / "lf.csv").string() + "'");
    EXPECT_EQ(crlf.code, 0) << crlf.err;
    EXPECT_EQ(crlf.out, lf.out);
    // A field containing a comma comes back quoted, and the CRLF table gives output identical to
    // the LF one.
    EXPECT_NE(crlf.out.find("\"A,2\",26,0.1,"), std::string::npos) << crlf.out;
}

TEST_F(CliTest, TenThousandCharacterFields)
{
    const std::string id(10000, 'i');
    const std::string junk(10000, 'j');
    // The first row has a quoted 10000-character id, which must pass through whole. The second row
    // has a 10000-character temperature, which must fail.
    const fs::path table = write("long.csv", "id,T_K,P_MPa\n\"" + id + "\",300,0.1\nshort," + junk + ",0.1\n");
    const Outcome r = run("volume '" + table.string() + "'");
    EXPECT_EQ(r.code, 1);
    const Table t = parse(r.out);
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.text(0, "id"), id);
    EXPECT_EQ(t.text(0, "status"), "ok");
    EXPECT_EQ(t.text(1, "T_K"), junk);
    const std::string& message = t.text(1, "status");
    // rfind(…, 0) == 0 tests that the message starts with the text. The size check shows that the
    // message quotes only the start of the long value.
    EXPECT_EQ(message.rfind("line 3: T_K 'jjjj", 0), 0u) << message.substr(0, 80);
    EXPECT_LT(message.size(), 100u);
}

// More rows than the blocks under way at once (each thread reads, computes
// and writes whichever block is due): the output keeps the input's order,
// every row its line, and the summary names the first failed row though a
// later block may be computed before it.
TEST_F(CliTest, ManyRowsKeepTheirOrder)
{
    std::string text = "T_K,V_cm3_mol\n";
    const int rows = 40000;
    const auto bad = [](int i) { return i == 5000 || i == 33000; };
    for (int i = 0; i < rows; ++i)
        text += bad(i) ? std::string("oops,18\n") : std::to_string(300 + i % 700) + "," + std::to_string(18 + i) + "\n";
    const fs::path table = write("many.csv", text);
    // The table is given on standard input and written as TSV, which parse still reads.
    const Outcome r = run("pressure --format tsv", table.string());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("2 of 40000 rows without a result; the first: line 5002: T_K 'oops' is not a number"),
              std::string::npos) << r.err;
    const Table t = parse(r.out);
    ASSERT_EQ(t.rows.size(), std::size_t(rows));
    for (int i = 0; i < rows; ++i) {
        if (bad(i)) {
            EXPECT_EQ(t.text(i, "status"), "line " + std::to_string(i + 2) + ": T_K 'oops' is not a number");
            continue;
        }
        // ASSERT stops at the first wrong row, so a lost order does not report tens of thousands
        // of failures.
        ASSERT_EQ(t.number(i, "V_cm3_mol"), 18 + i) << i;
        ASSERT_EQ(t.number(i, "P_MPa"), PressureAt(300 + i % 700, 18 + i).P) << i;
    }
}

TEST_F(CliTest, SaturationAndHomogenization)
{
    // Liquid-mode saturation for the fixture's temperatures, compared with Homogenization at 100,
    // 200 and 300 °C.
    const Outcome r = run("saturation --mode liquid '" + (Fixtures / "homogenization_temperatures.csv").string() + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    const Table t = parse(r.out);
    EXPECT_EQ(t.header, (std::vector<std::string>{"T_C", "P_MPa", "VL_cm3_mol", "VV_cm3_mol", "rhoL_g_cm3", "rhoV_g_cm3",
                                                 "fL_MPa", "fV_MPa", "sigma_N_m", "passes", "status"}));
    const double temperatures[] = {100, 200, 300};
    for (std::size_t i = 0; i < 3; ++i) {
        const HomogenizationResult h =
            Homogenization({Given::Temperature, Homogenizes::Liquid, temperatures[i], TemperatureUnit::Celsius});
        EXPECT_EQ(t.number(i, "P_MPa"), h.result);
        EXPECT_EQ(t.number(i, "VL_cm3_mol"), h.phases.volumes[0]);
        // The liquid density is in g/cm³: 18.01528 / VL.
        EXPECT_EQ(t.number(i, "rhoL_g_cm3"), 18.01528 / h.phases.volumes[0]);
        EXPECT_EQ(t.number(i, "passes"), double(h.pass));
    }

    // 22.055 MPa is taken as the critical pressure and succeeds with a one-phase status.
    const Outcome critical = run("saturation --P_MPa 22.055 --mode vapour");
    EXPECT_EQ(critical.code, 0);
    EXPECT_EQ(parse(critical.out).text(0, "status"), "ok: at the critical point, one phase");
    // 647.2 K is above the critical temperature named in the status, so there is no solution and
    // the code is 1.
    const Outcome none = run("saturation --T_K 647.2");
    EXPECT_EQ(none.code, 1);
    EXPECT_EQ(parse(none.out).text(0, "status"), "no solution: above the critical temperature (647.127 K, 373.977 \u00b0C): one phase");
    // Where the window's iteration ends on no coexistence point, the direct
    // solution stands in, as in the window, and the status says so.
    const Outcome direct = run("saturation --P_MPa 22.05 --mode liquid");
    ASSERT_EQ(direct.code, 0) << direct.err;
    const Table d = parse(direct.out);
    EXPECT_EQ(d.text(0, "status"), "ok: direct solution of the phase equilibrium");
    // A direct solution has no pass count, so its passes cell is empty.
    EXPECT_EQ(d.text(0, "passes"), "");
    const Globals::Coexistence c = Globals::LiquidVapourAtPressure(22.05);
    ASSERT_TRUE(c.found);
    EXPECT_EQ(d.number(0, "T_K"), c.T);
    EXPECT_EQ(d.number(0, "VL_cm3_mol"), c.VLiquid);

    const Outcome lv = run("homogenization --V_cm3_mol 18.8 --T_C 50");
    ASSERT_EQ(lv.code, 0) << lv.err;
    const Table l = parse(lv.out);
    // The homogenization temperature is found first. The equilibrium at 50 °C then uses that
    // temperature and 50 + 273.15 K.
    const HomogenizationTemperatureResult th = HomogenizationTemperature(18.8);
    EXPECT_EQ(l.number(0, "Th_C"), th.celsius);
    const LiquidVapourResult eq = LiquidVapourEquilibrium(18.8, th.celsius, 50 + 273.15);
    EXPECT_EQ(l.number(0, "P_MPa"), eq.P);
    EXPECT_EQ(l.number(0, "fracL"), eq.liquidFraction);
    EXPECT_EQ(l.number(0, "fracV"), eq.vapourFraction);
}

// Every state carries its phase: a closed volume inside the liquid-vapour
// region is liquid + vapour at the coexistence pressure, a root that is not
// the stable state says so, and so does a liquid where ice is stable.
TEST_F(CliTest, PhaseColumn)
{
    // 25.736 cm³/mol at 25 °C lies in the two-phase region, so its pressure must be the
    // coexistence pressure at 298.15 K. 18.05 is liquid, and 400 °C at 100 is supercritical.
    const Outcome p = run("pressure", write("p.csv", "T_C,V_cm3_mol\n25,25.736\n25,18.05\n400,100\n").string());
    ASSERT_EQ(p.code, 0) << p.err;
    const Table t = parse(p.out);
    EXPECT_EQ(t.text(0, "phase"), "liquid + vapour");
    EXPECT_EQ(t.number(0, "P_MPa"), Globals::LiquidVapourAt(298.15).P);
    EXPECT_EQ(t.text(1, "phase"), "liquid");
    EXPECT_EQ(t.text(2, "phase"), "supercritical");

    // (25 degC and 1000 MPa is denser than 15 cm3/mol: extrapolated)
    const Outcome v = run("volume --extrapolate", write("v.csv", "T_C,P_MPa,V0_cm3_mol\n25,1000,\n100,0.09,18.9\n").string());
    const Table vt = parse(v.out);
    EXPECT_EQ(vt.text(0, "phase"), "metastable liquid (ice VI stable)");
    EXPECT_EQ(vt.text(1, "phase"), "metastable liquid (vapour stable)");

    // With --extrapolate the state is computed, but some property cells stay empty. The code is 1,
    // and the status lists the emptied columns.
    const Outcome q = run("properties --extrapolate", write("q.csv", "T_C,P_MPa\n25,1000\n").string());
    EXPECT_EQ(q.code, 1);
    const Table qt = parse(q.out);
    EXPECT_EQ(qt.text(0, "Cv_J_molK"), "");
    EXPECT_NE(qt.text(0, "status").find("Cv_J_molK, Cp_J_molK, w_m_s, muJT_K_MPa: the equation gives Cv, Cp"), std::string::npos)
        << qt.text(0, "status");

    // The range 100–400 °C in steps of 100 gives rows at 100, 200, 300 and 400 °C. The first lies
    // on coexistence, at the pressure for 373.15 K.
    const Outcome i = run("isochore --V_cm3_mol 25.186 --min_C 100 --max_C 400 --step_C 100");
    const Table it = parse(i.out);
    EXPECT_EQ(it.text(0, "phase"), "liquid + vapour");
    EXPECT_EQ(it.text(2, "phase"), "liquid");
    EXPECT_EQ(it.text(3, "phase"), "supercritical");
    EXPECT_EQ(it.number(0, "P_MPa"), Globals::LiquidVapourAt(373.15).P);
}

// --its90: temperatures given and shown on ITS-90, on which water boils at
// 99.974 °C at one atmosphere; the equation's own scale boils it at 100 °C.
TEST_F(CliTest, TemperaturesOnIts90)
{
    // Same vapour saturation at one atmosphere, shown once on the equation's own scale and once on
    // ITS-90. The volumes must not change.
    const Table own = parse(run("saturation --mode vapour --P_MPa 0.101325").out);
    const Table its90 = parse(run("saturation --its90 --mode vapour --P_MPa 0.101325").out);
    EXPECT_NEAR(own.number(0, "T_C"), 100.0, 0.003);
    EXPECT_NEAR(its90.number(0, "T_C"), 99.974, 0.003);
    EXPECT_EQ(its90.number(0, "VL_cm3_mol"), own.number(0, "VL_cm3_mol"));
    // An entered 100 °C on ITS-90 is 100.0257 °C on the equation's scale.
    const Table p = parse(run("pressure --its90 --T_C 100 --V_cm3_mol 18").out);
    EXPECT_EQ(p.number(0, "P_MPa"), PressureAt(Procedures::ToEquationScale(373.15, Procedures::TemperatureScale::ITS90), 18).P);
    // With a step of 1 inside a range of 0.5 only the 100 °C row is checked. It is shown as
    // entered and must match the pressure from the pressure command.
    const Table iso = parse(run("isochore --its90 --V_cm3_mol 18 --min_C 100 --max_C 100.5 --step_C 1").out);
    EXPECT_EQ(iso.number(0, "T_C"), 100.0);
    EXPECT_EQ(iso.number(0, "P_MPa"), p.number(0, "P_MPa"));
}

// Pressures in bar, as fluid-inclusion papers give them, read as MPa.
TEST_F(CliTest, PressureInBar)
{
    // 1 bar is 0.1 MPa, so both commands must give the identical volume. Giving the pressure both
    // ways is a command-line fault, code 2.
    const Table bar = parse(run("volume --T_C 25 --P_bar 1").out);
    const Table mpa = parse(run("volume --T_C 25 --P_MPa 0.1").out);
    EXPECT_EQ(bar.number(0, "V_cm3_mol"), mpa.number(0, "V_cm3_mol"));
    EXPECT_EQ(run("volume --T_C 25 --P_bar 1 --P_MPa 0.1").code, 2);
}

TEST_F(CliTest, IsochoreToAFile)
{
    const fs::path file = dir / "isochore.csv";
    // With -o the table goes to the file, and standard output stays empty.
    const Outcome r = run("isochore --V_cm3_mol 18 --min_C 0 --max_C 100 --step_C 10 -o '" + file.string() + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const Table t = parse(readFile(file));
    EXPECT_EQ(t.header, (std::vector<std::string>{"T_C", "P_MPa", "phase", "status"}));
    const IsochoreResult iso = IsochoreAt(18, {0, 100, 10});
    ASSERT_EQ(t.rows.size(), iso.rows.size());
    for (std::size_t i = 0; i < iso.rows.size(); ++i) {
        EXPECT_EQ(t.number(i, "T_C"), iso.rows[i].celsius);
        EXPECT_EQ(t.number(i, "P_MPa"), iso.rows[i].P);
    }
    // A faulty range writes nothing and leaves the file as it was.
    const std::string before = readFile(file);
    const Outcome bad = run("isochore --V_cm3_mol 18 --min_C 0 --max_C 100 --step_C 0 -o '" + file.string() + "'");
    // A zero step is refused with code 2 before the output file is opened for writing.
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find("step"), std::string::npos) << bad.err;
    EXPECT_EQ(readFile(file), before);
}

TEST_F(CliTest, CommandLineAndTableFaults)
{
    struct Case {
        const char* name;
        std::string arguments;
        std::string input;
        const char* message;
    };
    const fs::path both = write("both.csv", "T_K,T_C,P_MPa\n300,26.85,0.1\n");
    const fs::path missing = write("missing.csv", "T_K\n300\n");
    const fs::path clash = write("clash.csv", "T_K,P_MPa,status\n300,0.1,x\n");
    // An empty message always matches, because find("") returns 0. For those cases only the exit
    // code is checked.
    const Case cases[] = {
        {"no subcommand", "", "/dev/null", ""},
        {"unknown option", "volume --T_F 80", "/dev/null", ""},
        {"two temperature columns", "volume '" + both.string() + "'", "/dev/null", "give either T_K or T_C"},
        {"a missing column", "volume '" + missing.string() + "'", "/dev/null", "no pressure"},
        {"a column named like an output", "volume '" + clash.string() + "'", "/dev/null", "status"},
        {"state and table", "volume --T_K 300 --P_MPa 0.1 '" + missing.string() + "'", "/dev/null", "not both"},
        {"a file that is not there", "volume '" + (dir / "nothing.csv").string() + "'", "/dev/null", "cannot read"},
        {"an output folder that is not there", "volume --T_K 300 --P_MPa 0.1 -o '" + (dir / "no" / "x.csv").string() + "'",
         "/dev/null", "cannot"},
    };
    // Every case must be refused with code 2 and a message on standard error containing the case's
    // text.
    for (const Case& c : cases) {
        const Outcome r = run(c.arguments, c.input);
        EXPECT_EQ(r.code, 2) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
    }
}

TEST_F(CliTest, HelpWithAnExampleForEveryCalculation)
{
    const Outcome top = run("--help");
    EXPECT_EQ(top.code, 0);
    EXPECT_NE(top.out.find("Example"), std::string::npos);
    // Each calculation's help must hold an example line that starts with the tool's name and that
    // calculation.
    for (const char* sub : {"pressure", "volume", "temperature", "properties", "saturation", "homogenization", "isochore"}) {
        const Outcome r = run(std::string(sub) + " --help");
        EXPECT_EQ(r.code, 0) << sub;
        EXPECT_NE(r.out.find("Example:\n  varnel-diz-cli " + std::string(sub)), std::string::npos) << sub << r.out;
    }
    const Outcome properties = run("properties --help");
    // The properties help must name every output column.
    for (const std::string& column : PropertyColumnsFromTP)
        EXPECT_NE(properties.out.find(column), std::string::npos) << column;
    const Outcome version = run("--version");
    EXPECT_EQ(version.code, 0);
    // The version text must begin with the tool's name.
    EXPECT_EQ(version.out.rfind("varnel-diz-cli ", 0), 0u) << version.out;
}

} // namespace
