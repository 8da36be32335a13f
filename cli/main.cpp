// varnel-diz-cli: the calculator's procedures in batch, for one state from
// the command line or for a table of states, with the windows' results.
#include "Batch.h"
#include "Commands.h"
#include "Csv.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef VARNEL_VERSION
#define VARNEL_VERSION "unknown"
#endif

namespace {

constexpr int ExitRowsFailed = 1;
constexpr int ExitUsage = 2;
const char* const Program = "varnel-diz-cli";

// The options every calculation has.
struct Common {
    std::string input;            // file name, "-" or empty for standard input
    std::string format = "csv";
    std::string output;           // file name, or empty for standard output
};

// One state given on the command line: (column, text) pairs in order.
struct StateOptions {
    std::vector<std::pair<std::string, std::string>> given;
};

void addCommon(CLI::App* sub, Common& common)
{
    sub->add_option("input", common.input, "CSV or TSV table of states with a header row; - or nothing: standard input")
        ->type_name("FILE");
    sub->add_option("--format", common.format, "output format: csv, or tsv for spreadsheets")
        ->check(CLI::IsMember({"csv", "tsv"}))
        ->capture_default_str();
    sub->add_option("-o,--output", common.output, "write to FILE (replaced only once complete) instead of standard output")
        ->type_name("FILE");
}

// A state option named like its column, e.g. --T_K 300.
void addStateOption(CLI::App* sub, StateOptions& state, const char* column, const char* help)
{
    sub->add_option_function<std::string>(
           std::string("--") + column, [&state, column](const std::string& text) { state.given.emplace_back(column, text); },
           help)
        ->type_name("NUMBER");
}

// Writes to a named file through a temporary file beside it that replaces
// it only when everything was written, or to standard output.
class OutputFile {
public:
    explicit OutputFile(const std::string& name) : name_(name)
    {
        if (name.empty()) {
            file_ = stdout;
            return;
        }
        temporary_ = name + ".XXXXXX";
        const int fd = mkstemp(temporary_.data());
        if (fd < 0)
            throw Cli::UsageError("cannot create a file beside " + name + ": " + std::strerror(errno));
        fchmod(fd, 0644 & ~currentUmask());
        file_ = fdopen(fd, "w");
        if (!file_) {
            ::close(fd);
            std::remove(temporary_.c_str());
            throw Cli::UsageError("cannot write " + name + ": " + std::strerror(errno));
        }
    }
    ~OutputFile()
    {
        if (file_ && file_ != stdout) {
            std::fclose(file_);
            std::remove(temporary_.c_str());
        }
    }
    std::FILE* file() const { return file_; }

    // Flushes and checks every byte reached its place; false with a message
    // on standard error otherwise (the old file then stays as it was).
    bool commit()
    {
        if (file_ == stdout) {
            if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
                std::fprintf(stderr, "%s: cannot write the output: %s\n", Program, std::strerror(errno));
                return false;
            }
            return true;
        }
        const bool written = std::fflush(file_) == 0 && !std::ferror(file_) && fsync(fileno(file_)) == 0;
        const int error = errno;
        const bool closed = std::fclose(file_) == 0;
        file_ = nullptr;
        if (!written || !closed || std::rename(temporary_.c_str(), name_.c_str()) != 0) {
            std::fprintf(stderr, "%s: cannot write %s: %s\n", Program, name_.c_str(), std::strerror(written ? errno : error));
            std::remove(temporary_.c_str());
            return false;
        }
        return true;
    }

private:
    static mode_t currentUmask()
    {
        const mode_t mask = umask(0);
        umask(mask);
        return mask;
    }
    std::string name_;
    std::string temporary_;
    std::FILE* file_ = nullptr;
};

int finish(const Cli::Summary& summary, OutputFile& out)
{
    if (!out.commit())
        return ExitUsage;
    if (summary.failed > 0) {
        // Rows that cannot be read say their row number already.
        std::string first = summary.firstFailure;
        if (first.rfind("row ", 0) != 0)
            first = "row " + std::to_string(summary.firstFailedRow) + ": " + first;
        std::fprintf(stderr, "%s: %lld of %lld rows without a result; the first: %s\n", Program,
                     static_cast<long long>(summary.failed), static_cast<long long>(summary.rows), first.c_str());
        return ExitRowsFailed;
    }
    return 0;
}

// Runs a table calculation on the state options, a file or standard input.
int runCommand(const char* name, Cli::Command& command, const Common& common, const StateOptions& state)
{
    std::string stateTable;
    std::FILE* in = stdin;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> owned(nullptr, std::fclose);
    if (!state.given.empty()) {
        if (!common.input.empty())
            throw Cli::UsageError("give either a state on the command line or an input table, not both");
        std::string header, row;
        for (const auto& [column, text] : state.given) {
            if (!header.empty()) {
                header += ',';
                row += ',';
            }
            header += column;
            Csv::appendField(row, text, Csv::Separator::Comma);
        }
        stateTable = header + '\n' + row + '\n';
        owned.reset(fmemopen(stateTable.data(), stateTable.size(), "r"));
        in = owned.get();
    } else if (!common.input.empty() && common.input != "-") {
        owned.reset(std::fopen(common.input.c_str(), "rb"));
        if (!owned)
            throw Cli::UsageError("cannot read " + common.input + ": " + std::strerror(errno));
        in = owned.get();
    } else if (isatty(STDIN_FILENO) == 1) {
        throw Cli::UsageError("no input: give a state with options, a table file, or a table on standard input (see --help)");
    }
    if (!in)
        throw Cli::UsageError("cannot read the input");

    Csv::Reader reader(in);
    const std::optional<std::vector<std::string>> header = reader.readHeader();
    if (!header)
        throw Cli::UsageError("the input is empty: a table needs a header row naming its columns");
    OutputFile out(common.output);
    Cli::Output output;
    output.file = out.file();
    output.separator = common.format == "tsv" ? Csv::Separator::Tab : Csv::Separator::Comma;
    output.progressLabel = name;
    const Cli::Summary summary = Cli::runTable(reader, *header, command, output);
    if (reader.failed())
        throw Cli::UsageError("reading the input failed");
    return finish(summary, out);
}

const char* const StateColumnsHelp =
    "Input columns (the header row names them; other columns are copied through):\n"
    "  T_K or T_C                 temperature in kelvin or degrees Celsius\n"
    "  P_MPa                      pressure in MPa\n"
    "  V_cm3_mol, rho_kg_m3 or rho_g_cm3   molar volume, or a density\n";

// One calculation over tables: its subcommand, the state options named like
// its input columns, its help and its command.
struct StateOption {
    const char* column;
    const char* help;
};
struct Calculation {
    const char* name;
    const char* description;
    std::vector<StateOption> options;
    const char* footer;
    std::unique_ptr<Cli::Command> (*make)(Procedures::Homogenizes mode);
    bool homogenizes = false;   // takes --mode
};

const StateOption TK{"T_K", "temperature, K"};
const StateOption TC{"T_C", "temperature, degrees Celsius"};
const StateOption P{"P_MPa", "pressure, MPa"};
const StateOption V{"V_cm3_mol", "molar volume, cm3/mol"};
const StateOption RhoKg{"rho_kg_m3", "density, kg/m3"};
const StateOption RhoG{"rho_g_cm3", "density, g/cm3"};

const Calculation calculations[] = {
    {"pressure", "pressure from temperature and molar volume (the pressure window)",
     {TK, TC, V, RhoKg, RhoG},
     "Input: T_K or T_C; V_cm3_mol, rho_kg_m3 or rho_g_cm3.\n"
     "Output: P_MPa, phase, status. No result below 15 cm3/mol or 260 K. Below the critical temperature and\n"
     "between the coexisting volumes the state is liquid + vapour, at their coexistence pressure.\n"
     "\nExample:\n  varnel-diz-cli pressure --T_K 300 --V_cm3_mol 18\n",
     [](Procedures::Homogenizes) { return Cli::pressureCommand(); }},
    {"volume", "molar volume and density from temperature and pressure (the molar volume window)",
     {TK, TC, P, {"V0_cm3_mol", "first approach of the molar volume, cm3/mol (default: automatic)"}},
     "Input: T_K or T_C; P_MPa; optional V0_cm3_mol, a first approach (empty: automatic, as the window's\n"
     "automatic choice: the stable root, from beside the saturation curve, or the ideal gas above the\n"
     "critical temperature).\n"
     "Output: V_cm3_mol, rho_g_cm3, phase (\"metastable liquid (vapour stable)\" and the like for a root that\n"
     "is not the stable state), status.\n"
     "\nExample:\n  varnel-diz-cli volume --T_C 25 --P_MPa 0.1\n",
     [](Procedures::Homogenizes) { return Cli::volumeCommand(); }},
    {"temperature", "temperature from pressure and molar volume (the temperature window)",
     {P, V, RhoKg, RhoG, {"T0_K", "first approach of the temperature, K (default: automatic)"}},
     "Input: P_MPa; V_cm3_mol, rho_kg_m3 or rho_g_cm3; optional T0_K, a first approach (empty: automatic).\n"
     "Output: T_K, T_C, phase, status. Automatic: the stable state, liquid + vapour at the coexistence\n"
     "temperature of P for a volume between the coexisting volumes.\n"
     "\nExample:\n  varnel-diz-cli temperature --P_MPa 0.1 --V_cm3_mol 18.07734285631749\n",
     [](Procedures::Homogenizes) { return Cli::temperatureCommand(); }},
    {"properties", "every property at a state point of temperature and pressure, or temperature and molar volume",
     {TK, TC, P, V, RhoKg, RhoG},
     "Input: T_K or T_C; and P_MPa, or V_cm3_mol, rho_kg_m3 or rho_g_cm3. With T and P the molar volume is found as the\n"
     "state-point panel finds it; with T and V the pressure is computed from 15 cm3/mol and 260 K up.\n"
     "Output, after the input columns: P_MPa or V_cm3_mol (the one not given), rho_kg_m3,\n"
     "  f_MPa, phi                      fugacity and fugacity coefficient\n"
     "  U_J_mol H_J_mol S_J_molK A_J_mol G_J_mol   relative to the liquid at the triple point\n"
     "  U_J_mol_25C H_J_mol_25C S_J_molK_25C A_J_mol_25C G_J_mol_25C   on the 25 C, 0.1 MPa scale (Robie et al. 1979)\n"
     "  Cv_J_molK Cp_J_molK w_m_s muJT_K_MPa eta_Pa_s eps_r   heat capacities, speed of sound,\n"
     "                                  Joule-Thomson coefficient, viscosity, static dielectric constant\n"
     "  phase                          liquid, vapour, supercritical, liquid + vapour, or metastable ... (ice VI\n"
     "                                  stable) where ice is the stable phase\n"
     "  status\n"
     "Both energy scales are fixed by U and S at their reference states, so that H = U + PV, A = U - TS and\n"
     "G = H - TS hold on each. Liquid + vapour (T and V between the coexisting volumes) takes the lever rule\n"
     "for f, U, H, S, A, G and has no single-phase Cv, Cp, w, muJT, eta or eps_r; where the equation gives\n"
     "Cv, Cp or w^2 <= 0 (the liquid far above the melting pressure of ice) those have no result either.\n"
     "\nExample:\n  varnel-diz-cli properties --T_K 300 --P_MPa 0.1\n",
     [](Procedures::Homogenizes) { return Cli::propertiesCommand(); }},
    {"saturation", "homogenization conditions: both coexisting phases at a temperature or pressure (the bubble-dew point window)",
     {{"T_K", "homogenization temperature, K"}, {"T_C", "homogenization temperature, degrees Celsius"},
      {"P_MPa", "homogenization pressure, MPa"}},
     "Input: T_K, T_C or P_MPa.\n"
     "Output: P_MPa (T given) or T_K, T_C (P given); VL_cm3_mol, VV_cm3_mol, rhoL_g_cm3, rhoV_g_cm3,\n"
     "fL_MPa, fV_MPa of the liquid and the vapour; sigma_N_m, the surface tension; passes, the iteration's\n"
     "pass count; status.\n"
     "The coexistence point is the window's: the half-step secant iteration on the fugacity difference\n"
     "(status ok, with its pass count); where that iteration ends on no coexistence point, the direct\n"
     "solution of the phase equilibrium (status \"ok: direct solution of the phase equilibrium\", passes\n"
     "empty); within 0.001 K or MPa of the equation's critical point, 647.12715 K, 22.054233 MPa, one phase\n"
     "at the critical point (status\n"
     "\"ok: at the critical point, one phase\", passes 0).\n"
     "\nExample:\n  varnel-diz-cli saturation --mode liquid inclusions.csv\n"
     "(the liquid's density at each homogenization temperature of the table's T_C column)\n",
     [](Procedures::Homogenizes mode) { return Cli::saturationCommand(mode); }, true},
    {"homogenization",
     "homogenization temperature of a molar volume, and the liquid-vapour equilibrium below it (the liquid-vapour window)",
     {V, RhoKg, RhoG, {"T_K", "temperature below homogenization, K"}, {"T_C", "temperature below homogenization, degrees Celsius"}},
     "Input: V_cm3_mol, rho_kg_m3 or rho_g_cm3; optional T_K or T_C below the homogenization temperature.\n"
     "Output: Th_K, Th_C, the homogenization temperature on the equation's liquid-vapour curve (where the\n"
     "coexisting liquid volume, or above the critical volume the vapour volume, equals V); with a temperature\n"
     "also P_MPa, fracL, fracV (volume fractions), VL_cm3_mol, VV_cm3_mol, rhoL_g_cm3, rhoV_g_cm3,\n"
     "sigma_N_m; status (\"ok: direct solution of the phase equilibrium\" where the window's iteration\n"
     "ends on no coexistence point and the direct solution stands in).\n"
     "\nExample:\n  varnel-diz-cli homogenization --rho_kg_m3 950 --T_C 25\n",
     [](Procedures::Homogenizes) { return Cli::homogenizationCommand(); }},
};

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Properties of pure water from the Haar-Gallagher-Kell (1984) equation of state, with the results "
                 "of the Varnel DIZ windows, for one state or a table of states.",
                 Program};
    app.set_version_flag("--version", std::string(Program) + " " + VARNEL_VERSION);
    app.require_subcommand(1);
    app.footer(std::string(StateColumnsHelp)
               + "\nEach row of the output holds the input columns, the results (full round-trip numbers; an empty\n"
                 "cell where there is none) and a status column: ok, or why the row has no result. The exit code is 1\n"
                 "when a row has no result (a summary goes to standard error) and 2 for a faulty command line or table.\n"
                 "\nExample:\n  varnel-diz-cli properties --T_K 300 --P_MPa 0.1\n"
                 "  varnel-diz-cli properties states.csv -o properties.csv\n"
                 "Help on a calculation: varnel-diz-cli <calculation> --help\n");

    Common common;
    StateOptions state;
    std::function<int()> run;
    std::string mode = "liquid";

    for (const Calculation& c : calculations) {
        CLI::App* sub = app.add_subcommand(c.name, c.description);
        addCommon(sub, common);
        for (const StateOption& option : c.options)
            addStateOption(sub, state, option.column, option.help);
        if (c.homogenizes)
            sub->add_option("--mode", mode, "the phase into which the system homogenizes: liquid (bubble point) or vapour (dew point)")
                ->check(CLI::IsMember({"liquid", "vapour"}))
                ->capture_default_str();
        sub->footer(c.footer);
        sub->callback([&] {
            run = [&] {
                const auto homogenizes = mode == "vapour" ? Procedures::Homogenizes::Vapour : Procedures::Homogenizes::Liquid;
                const std::unique_ptr<Cli::Command> command = c.make(homogenizes);
                return runCommand(c.name, *command, common, state);
            };
        });
    }

    Cli::IsochoreRequest isochoreRequest;
    std::optional<double> isoV, isoRhoKg, isoRhoG;
    bool asExport = false;
    auto* isochore = app.add_subcommand("isochore", "the pressure along one molar volume over a range of temperatures (the isochore window)");
    isochore->add_option("--format", common.format, "output format: csv, or tsv for spreadsheets")
        ->check(CLI::IsMember({"csv", "tsv"}))
        ->capture_default_str();
    isochore->add_option("-o,--output", common.output, "write to FILE (replaced only once complete) instead of standard output")
        ->type_name("FILE");
    auto* v = isochore->add_option("--V_cm3_mol", isoV, "molar volume, cm3/mol");
    auto* rk = isochore->add_option("--rho_kg_m3", isoRhoKg, "density, kg/m3");
    auto* rg = isochore->add_option("--rho_g_cm3", isoRhoG, "density, g/cm3");
    v->excludes(rk)->excludes(rg);
    rk->excludes(rg);
    isochore->add_option("--min_C", isochoreRequest.range.minimum, "lowest temperature, degrees Celsius")->required();
    isochore->add_option("--max_C", isochoreRequest.range.maximum, "highest temperature, degrees Celsius")->required();
    isochore->add_option("--step_C", isochoreRequest.range.step, "temperature step, degrees")->required();
    isochore->add_flag("--export-rows", asExport,
                       "kept for older scripts: the window's table and its export file now hold the same rows");
    isochore->footer("Output: T_C, P_MPa, phase, status; row i at the lowest temperature + i steps, up to the last not above\n"
                     "the highest. Below the homogenization temperature of the volume the rows lie on the liquid-vapour\n"
                     "curve (phase \"liquid + vapour\"), at the coexistence pressure.\n"
                     "\nExample:\n  varnel-diz-cli isochore --V_cm3_mol 18 --min_C 0 --max_C 300 --step_C 1 -o isochore.csv\n");
    isochore->callback([&] {
        run = [&] {
            if (isoV)
                isochoreRequest.V = *isoV;
            else if (isoRhoKg)
                isochoreRequest.V = *isoRhoKg > 0 ? 18015.28 / *isoRhoKg : 0.0;
            else if (isoRhoG)
                isochoreRequest.V = *isoRhoG > 0 ? Procedures::MolarMass / *isoRhoG : 0.0;
            else
                throw Cli::UsageError("give the molar volume (--V_cm3_mol) or a density (--rho_kg_m3, --rho_g_cm3)");
            isochoreRequest.rows = asExport ? Procedures::IsochoreRows::Export : Procedures::IsochoreRows::Table;
            OutputFile out(common.output);
            Cli::Output output;
            output.file = out.file();
            output.separator = common.format == "tsv" ? Csv::Separator::Tab : Csv::Separator::Comma;
            output.progressLabel = "isochore";
            const Cli::Summary summary = Cli::runIsochore(isochoreRequest, output);
            return finish(summary, out);
        };
    });

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : ExitUsage;
    }
    try {
        return run ? run() : ExitUsage;
    } catch (const Cli::UsageError& e) {
        std::fprintf(stderr, "%s: %s\n", Program, e.what());
        return ExitUsage;
    }
}
