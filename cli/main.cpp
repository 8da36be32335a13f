// varnel-diz-cli: the calculator's procedures in batch, for one state from
// the command line or for a table of states, with the windows' results.
#include "Batch.h"
#include "Commands.h"
#include "Csv.h"
#include "OutputFile.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef VARNEL_VERSION
// VARNEL_VERSION is taken from the build's definitions when it is set; otherwise --version prints
// the program name followed by "unknown".
#define VARNEL_VERSION "unknown"
#endif

namespace {

// Exit code for a run that wrote its output but left at least one row without a result; finish
// returns it only after committing the output.
constexpr int ExitRowsFailed = 1;
// Exit code for every UsageError, CLI11 parse error, unknown or missing calculation, and for help
// or version text that could not be written.
constexpr int ExitUsage = 2;
const char* const Program = "varnel-diz-cli";

// The options every calculation has.
struct Common {
    // runCommand treats "-" and an empty name alike; a non-empty name given together with state
    // options is refused with a UsageError.
    std::string input;                    // file name, "-" or empty for standard input
    // CLI11 checks it against csv and tsv; outputTo maps "tsv" to tab separators and anything else
    // to commas.
    std::string format = "csv";
    // Set only by the --output callback, so it stays empty unless the option appears;
    // Cli::OutputFile receives it exactly as given.
    std::optional<std::string> output;    // file name ("-": standard output), or none for standard output
};

const char* const Its90Help =
    "temperatures given and shown on ITS-90; without it on the equation's own scale, IPTS-68 (on which water "
    "boils at 100 °C at one atmosphere, at 99.974 °C on ITS-90)";

// The flag's callback writes the shared Cli::temperatureScale while the command line is parsed, so
// the choice is in place before any run function starts; the isochore copies it into its range.
void addScaleOption(CLI::App* sub)
{
    sub->add_flag_callback("--its90", [] { Cli::temperatureScale = Procedures::TemperatureScale::ITS90; }, Its90Help);
}

// One state given on the command line: (column, text) pairs in order.
struct StateOptions {
    // Pairs are appended in the order the options appear, and runCommand builds a one-row table
    // whose header follows that same order.
    std::vector<std::pair<std::string, std::string>> given;
};

const char* const OutputHelp =
    "write to FILE instead of standard output (- : standard output); a regular file is replaced only once "
    "complete, keeping its mode and owner (through a symbolic link, its target); a device or FIFO is written into";

// add_option_function touches common.output only when the option is present, so the optional stays
// empty when it is left out.
void addOutputOption(CLI::App* sub, Common& common)
{
    sub->add_option_function<std::string>(
           "-o,--output", [&common](const std::string& name) { common.output = name; }, OutputHelp)
        ->type_name("FILE");
}

void addCommon(CLI::App* sub, Common& common)
{
    // Positional input; the state options of addStateOption are the other way to give a state, and
    // runCommand refuses both at once.
    sub->add_option("input", common.input, "CSV or TSV table of states with a header row; - or nothing: standard input")
        ->type_name("FILE");
    sub->add_option("--format", common.format, "output format: csv, or tsv for spreadsheets")
        ->check(CLI::IsMember({"csv", "tsv"}))
        ->capture_default_str();
    addOutputOption(sub, common);
    addScaleOption(sub);
}

// A state option named like its column, e.g. --T_K 300.
void addStateOption(CLI::App* sub, StateOptions& state, const char* column, const char* help)
{
    // The lambda keeps the column pointer, which points into the static StateOption and
    // Calculation data and so stays valid after parsing; the text is stored raw and checked as a
    // number only in runCommand.
    sub->add_option_function<std::string>(
           std::string("--") + column, [&state, column](const std::string& text) { state.given.emplace_back(column, text); },
           help)
        ->type_name("NUMBER");
}

// The number of an option, read as a table's cells are; UsageError for
// anything else.
double optionNumber(const std::string& option, const std::string& text)
{
    const Csv::Number n = Csv::readNumber(text);
    // Each fault gets its own UsageError; NotANumber breaks out to the throw below the switch,
    // which also covers any fault value the switch does not list.
    switch (n.fault) {
    case Csv::NumberFault::None:
        return n.value;
    case Csv::NumberFault::Empty:
        // Example: an empty value for --T_K gives "give a number after --T_K".
        throw Cli::UsageError("give a number after " + option);
    case Csv::NumberFault::OutOfRange:
        throw Cli::UsageError(option + " " + Cli::quotedForMessage(text) + " is out of range");
    case Csv::NumberFault::NotANumber:
        break;
    }
    throw Cli::UsageError(option + " " + Cli::quotedForMessage(text) + " is not a number");
}

// The state columns, longest first (so that V0_cm3_mol is not taken for
// V_cm3_mol's start).
const char* const StateColumns[] = {"V0_cm3_mol", "V_cm3_mol", "rho_kg_m3", "rho_g_cm3", "T0_K", "P_MPa", "T_K", "T_C"};

// A message about the columns of a table, worded for the options of one
// state: "the input names no molar volume (V_cm3_mol, ...) column" becomes
// "give the molar volume (--V_cm3_mol, ...)".
std::string wordedForOptions(std::string message)
{
    const std::string missing = "the input names no ";
    const std::string column = " column";
    const std::string twice = "the header names ";
    // Example: "the input names no molar volume (V_cm3_mol, rho_kg_m3) column" loses its prefix
    // and suffix, becoming "give the molar volume (V_cm3_mol, rho_kg_m3)"; the loop below then
    // makes it "give the molar volume (--V_cm3_mol, --rho_kg_m3)".
    if (message.rfind(missing, 0) == 0 && message.size() > missing.size() + column.size()
        && message.compare(message.size() - column.size(), column.size(), column) == 0)
        message = "give the " + message.substr(missing.size(), message.size() - missing.size() - column.size());
    else if (message.rfind(twice, 0) == 0 && message.size() > 6 && message.compare(message.size() - 6, 6, " twice") == 0)
        message = message.substr(twice.size(), message.size() - twice.size() - 6) + " is given twice";
    std::string out;
    // Word characters are letters, digits and underscore; the cast to unsigned char keeps isalnum
    // defined for bytes above 127.
    auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (std::size_t i = 0; i < message.size();) {
        bool matched = false;
        // A name is looked for only where a word starts and is taken only when the word ends with
        // it, so text such as "xT_K" or "T_Kelvin" is left unchanged.
        if (i == 0 || !word(message[i - 1])) {
            for (const char* name : StateColumns) {
                const std::size_t n = std::strlen(name);
                if (message.compare(i, n, name) == 0 && (i + n == message.size() || !word(message[i + n]))) {
                    out += "--";
                    out += name;
                    i += n;
                    matched = true;
                    break;
                }
            }
        }
        // Characters outside a matched name are copied one at a time, so the rest of the message
        // keeps its wording.
        if (!matched)
            out += message[i++];
    }
    return out;
}

// A message about the columns of a table, with the header the table has.
std::string withHeader(const std::string& message, const std::vector<std::string>& header, const Csv::Reader& reader)
{
    // The names are joined with the separator the reader detected, so the message shows the header
    // as the table spells it.
    std::string names;
    for (const std::string& name : header) {
        if (!names.empty())
            names += Csv::separatorChar(reader.separator());
        names += name;
    }
    std::string out = message + "; the header, on line " + std::to_string(reader.headerLine()) + ", is "
                      + Cli::quotedForMessage(names, 200);
    // Example: a header "T_K;P_MPa" is read as one column named "T_K;P_MPa", so a single column
    // containing a semicolon earns the hint about separators.
    if (header.size() == 1 && names.find(';') != std::string::npos)
        out += " (separated by semicolons? the columns must be separated by commas or tabs)";
    else if (names.find('\0') != std::string::npos)
        out += " (NUL characters: UTF-16 text? save the table as UTF-8)";
    return out;
}

// Ends a run: puts the output in place, then the summary of the rows that
// have no result.
int finish(const Cli::Summary& summary, Cli::OutputFile& out, bool oneState = false)
{
    // The output is committed before any summary is printed, so even a run with failed rows leaves
    // a complete output whose status cells say why.
    out.commit();
    std::string blank;
    // Example: 1 gives "1 blank line skipped", 3 gives "3 blank lines skipped"; with none the text
    // stays empty and is left out below.
    if (summary.blankLines > 0)
        blank = std::to_string(summary.blankLines) + (summary.blankLines == 1 ? " blank line" : " blank lines") + " skipped";
    if (summary.failed > 0) {
        std::string first = summary.firstFailure;
        // In one-state mode the only row is the state itself, so counts are dropped and the
        // failure is reworded in terms of options.
        if (oneState) {
            std::fprintf(stderr, "%s: the state has no result: %s\n", Program, wordedForOptions(first).c_str());
            return ExitRowsFailed;
        }
        // Table rows name their line already; isochore rows do not.
        if (first.rfind("line ", 0) != 0)
            first = "row " + std::to_string(summary.firstFailedRow) + ": " + first;
        std::fprintf(stderr, "%s: %lld of %lld rows without a result%s%s; the first: %s\n", Program,
                     static_cast<long long>(summary.failed), static_cast<long long>(summary.rows),
                     blank.empty() ? "" : ", ", blank.c_str(), first.c_str());
        return ExitRowsFailed;
    }
    // Blank lines with no failed rows are still reported, but the exit code stays 0.
    if (!blank.empty())
        std::fprintf(stderr, "%s: %lld rows, %s\n", Program, static_cast<long long>(summary.rows), blank.c_str());
    return 0;
}

// Which of the standard files were closed when the program started (they
// are then opened on /dev/null the wrong way round, so that using them
// fails instead of reaching a file the program opened).
bool stdinClosed = false;

// Called first in main, so descriptors 0 to 2 are filled before anything else can open a file and
// be handed one of them.
void guardStandardFiles()
{
    for (int fd = 0; fd <= 2; ++fd) {
        // A descriptor is replaced only when fcntl fails with EBADF, meaning it is not open; any
        // other result leaves it alone.
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // Remembered so runCommand can refuse standard input with its own message, rather than
        // failing on the write-only descriptor put in its place.
        if (fd == 0)
            stdinClosed = true;
        const int opened = ::open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
        // open returns the lowest free descriptor, which is fd itself once the lower ones are
        // filled; otherwise dup2 moves it into place and the extra descriptor is closed. If open
        // fails, the slot stays closed.
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

// Runs a table calculation on the state options, a file or standard input.
// Where and how a command writes: the output file's, in the format asked
// for, with `label` on a terminal's progress line; synced to disk at the end
// where the file will be.
Cli::Output outputTo(const Cli::OutputFile& out, const Common& common, const char* label)
{
    Cli::Output output;
    output.file = out.file();
    output.name = out.name();
    // Any format other than "tsv" gives commas; CLI11 has already limited the value to csv or tsv.
    output.separator = common.format == "tsv" ? Csv::Separator::Tab : Csv::Separator::Comma;
    output.progressLabel = label;
    output.synced = out.synced();
    return output;
}

// Reads one table from the state options built in memory, a named file or standard input, checks
// its header, then lets Cli::runTable apply the command to every row into the output. It returns
// finish's exit code; problems with the input or its columns become UsageErrors.
int runCommand(const char* name, Cli::Command& command, const Common& common, const StateOptions& state)
{
    std::string stateTable;
    std::string inputName = "standard input";
    std::FILE* in = stdin;
    // Holds only files opened here, so standard input is never closed by it.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> owned(nullptr, std::fclose);
    // Any state option puts the command into one-state mode, where the options replace the input
    // table.
    const bool oneState = !state.given.empty();
    if (oneState) {
        if (!common.input.empty())
            throw Cli::UsageError("give either a state on the command line or an input table, not both");
        std::string header, row;
        for (const auto& [column, text] : state.given) {
            // This check comes before any output exists, so a bad option is a usage error (exit 2)
            // and never a row without a result.
            optionNumber("--" + column, text);   // read as a cell is; UsageError if it is no number
            if (!header.empty()) {
                header += ',';
                row += ',';
            }
            header += column;
            // The text exactly as typed, not the parsed number, goes into the cell, so the row the
            // command reads is the one the user wrote.
            Csv::appendField(row, text, Csv::Separator::Comma);
        }
        // Example: --T_K 300 --V_cm3_mol 18 gives "T_K,V_cm3_mol\n300,18\n".
        stateTable = header + '\n' + row + '\n';
        // fmemopen reads straight from stateTable's buffer; because stateTable is declared before
        // owned, owned's fclose runs before that buffer is destroyed.
        owned.reset(fmemopen(stateTable.data(), stateTable.size(), "r"));
        in = owned.get();
    } else if (!common.input.empty() && common.input != "-") {
        inputName = common.input;
        struct stat st;
        // A folder gets its own message before fopen; if stat fails, fopen's error is the one
        // reported.
        if (::stat(common.input.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            throw Cli::UsageError("cannot read " + common.input + ": it is a folder, not a table");
        owned.reset(std::fopen(common.input.c_str(), "rb"));
        if (!owned)
            throw Cli::UsageError("cannot read " + common.input + ": " + std::strerror(errno));
        in = owned.get();
    } else if (stdinClosed) {
        throw Cli::UsageError("cannot read standard input: it is closed");
    } else if (isatty(STDIN_FILENO) == 1) {
        throw Cli::UsageError("no input: give a state with options, a table file, or a table on standard input (see --help)");
    }
    // Reached when fmemopen returned null, because in was set from an empty owned.
    if (!in)
        throw Cli::UsageError("cannot read the input");

    Csv::Reader reader(in);
    // With no header, the reasons are tried in order: the reader's own header message, a read
    // error, blank lines only, then an empty input.
    const std::optional<std::vector<std::string>> header = reader.readHeader();
    if (!header) {
        if (!reader.headerError().empty())
            throw Cli::UsageError(inputName + ", " + reader.headerError());
        if (reader.failed())
            throw Cli::UsageError("cannot read " + inputName + ": " + std::strerror(reader.error()));
        if (reader.blankLines() > 0)
            throw Cli::UsageError("the input holds nothing but blank lines: a table needs a header row naming its columns");
        throw Cli::UsageError("the input is empty: a table needs a header row naming its columns");
    }
    // The output is opened only after the header is read, so an empty or unreadable input never
    // opens or replaces the output file.
    Cli::OutputFile out(common.output);
    Cli::Output output = outputTo(out, common, name);
    // The one-state table is made up in memory, so line numbers would point at lines the user
    // never wrote.
    output.lineNumbers = !oneState;
    Cli::Summary summary;
    try {
        summary = Cli::runTable(reader, *header, command, output);
    } catch (const Cli::ColumnError& e) {
        // Column faults become usage errors: in terms of options for one state, or with the
        // table's header appended otherwise.
        throw Cli::UsageError(oneState ? wordedForOptions(e.what()) : withHeader(e.what(), *header, reader));
    }
    // A read error partway through throws before finish, so out.commit is never reached for that
    // run.
    if (reader.failed())
        throw Cli::UsageError("cannot read " + inputName + " to its end: " + std::strerror(reader.error()));
    return finish(summary, out, oneState);
}

// Starts the main help's footer, which appends the general rules for rows, numbers and exit codes.
const char* const StateColumnsHelp =
    "Input columns (the header row names them; other columns are copied through):\n"
    "  T_K or T_C                 temperature in kelvin or degrees Celsius\n"
    "  P_MPa or P_bar             pressure in MPa or bar\n"
    "  V_cm3_mol, rho_kg_m3 or rho_g_cm3   molar volume, or a density\n";

// One calculation over tables: its subcommand, the state options named like
// its input columns, its help and its command.
struct StateOption {
    const char* column;
    const char* help;
};
// Each entry becomes a subcommand in main: addCommon, one --COLUMN option per state option, --mode
// when homogenizes and --extrapolate when ranged, with make building the command once parsing is
// done.
struct Calculation {
    const char* name;
    const char* description;
    std::vector<StateOption> options;
    const char* footer;
    // Receives both the mode and the --extrapolate flag; each entry's lambda passes on only what
    // its command takes.
    std::unique_ptr<Cli::Command> (*make)(Procedures::Homogenizes mode, bool extrapolate);
    bool homogenizes = false;   // takes --mode
    bool ranged = false;        // takes --extrapolate
};

const char* const ExtrapolateHelp =
    "outside the range of the equation (260-2500 K, up to 3000 MPa, from 15 cm3/mol) give the equation's "
    "value with the status \"extrapolated\" instead of no result";

// Options shared by several calculations; saturation and homogenization spell out their own T and
// P options with different help.
const StateOption TK{"T_K", "temperature, K"};
const StateOption TC{"T_C", "temperature, degrees Celsius"};
const StateOption P{"P_MPa", "pressure, MPa"};
const StateOption PBar{"P_bar", "pressure, bar"};
const StateOption V{"V_cm3_mol", "molar volume, cm3/mol"};
const StateOption RhoKg{"rho_kg_m3", "density, kg/m3"};
const StateOption RhoG{"rho_g_cm3", "density, g/cm3"};

// Static storage, so the Calculation references captured by the subcommand callbacks stay valid.
// The trailing flags are set as follows: pressure, volume, temperature and properties are ranged,
// saturation homogenizes, and homogenization has neither.
const Calculation calculations[] = {
    {"pressure", "pressure from temperature and molar volume (the pressure window)",
     {TK, TC, V, RhoKg, RhoG},
     "Input: T_K or T_C; V_cm3_mol, rho_kg_m3 or rho_g_cm3.\n"
     "Output: P_MPa, phase, status. Below the critical temperature and between the coexisting volumes the\n"
     "state is liquid + vapour, at their coexistence pressure. No result outside the range of the equation\n"
     "(260-2500 K, up to 3000 MPa, from 15 cm3/mol; --extrapolate: the value, status \"extrapolated\", except\n"
     "below 15 cm3/mol or 260 K).\n"
     "\nExample:\n  varnel-diz-cli pressure --T_K 300 --V_cm3_mol 18\n",
     [](Procedures::Homogenizes, bool extrapolate) { return Cli::pressureCommand(extrapolate); }, false, true},
    {"volume", "molar volume and density from temperature and pressure (the molar volume window)",
     {TK, TC, P, PBar, {"V0_cm3_mol", "first approach of the molar volume, cm3/mol (default: automatic)"}},
     "Input: T_K or T_C; P_MPa; optional V0_cm3_mol, a first approach (empty: automatic, as the window's\n"
     "automatic choice: the stable root, from beside the saturation curve, or the ideal gas above the\n"
     "critical temperature).\n"
     "Output: V_cm3_mol, rho_g_cm3, phase (\"metastable liquid (vapour stable)\" and the like for a root that\n"
     "is not the stable state), status.\n"
     "\nExample:\n  varnel-diz-cli volume --T_C 25 --P_MPa 0.1\n",
     [](Procedures::Homogenizes, bool extrapolate) { return Cli::volumeCommand(extrapolate); }, false, true},
    {"temperature", "temperature from pressure and molar volume (the temperature window)",
     {P, PBar, V, RhoKg, RhoG, {"T0_K", "first approach of the temperature, K (default: automatic)"}},
     "Input: P_MPa; V_cm3_mol, rho_kg_m3 or rho_g_cm3; optional T0_K, a first approach (empty: automatic).\n"
     "Output: T_K, T_C, phase, status. Automatic: the stable state, liquid + vapour at the coexistence\n"
     "temperature of P for a volume between the coexisting volumes.\n"
     "\nExample:\n  varnel-diz-cli temperature --P_MPa 0.1 --V_cm3_mol 18.07734285631749\n",
     [](Procedures::Homogenizes, bool extrapolate) { return Cli::temperatureCommand(extrapolate); }, false, true},
    {"properties", "every property at a state point of temperature and pressure, or temperature and molar volume",
     {TK, TC, P, PBar, V, RhoKg, RhoG},
     "Input: T_K or T_C; and P_MPa (or P_bar), or V_cm3_mol, rho_kg_m3 or rho_g_cm3. With T and P the molar volume is found as the\n"
     "state-point panel finds it; with T and V the pressure is computed from 15 cm3/mol and 260 K up. Outside the\n"
     "range of the equation no result (--extrapolate: the values, status \"extrapolated\").\n"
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
     [](Procedures::Homogenizes, bool extrapolate) { return Cli::propertiesCommand(extrapolate); }, false, true},
    {"saturation", "homogenization conditions: both coexisting phases at a temperature or pressure (the bubble-dew point window)",
     {{"T_K", "homogenization temperature, K"}, {"T_C", "homogenization temperature, degrees Celsius"},
      {"P_MPa", "homogenization pressure, MPa"}, {"P_bar", "homogenization pressure, bar"}},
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
     [](Procedures::Homogenizes mode, bool) { return Cli::saturationCommand(mode); }, true},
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
     [](Procedures::Homogenizes, bool) { return Cli::homogenizationCommand(); }},
};

// Writes the text (--help, --version) to standard output; false, with a
// message on standard error, when it did not all get there.
bool writeStandardOutput(const std::string& text, const char* what)
{
    // errno is cleared first so a failure that sets none is reported as EIO instead of a stale
    // value.
    errno = 0;
    // A short write, a failed flush or the stream's error flag each count as not written.
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0
                         && !std::ferror(stdout);
    if (!written)
        std::fprintf(stderr, "%s: cannot write %s: %s\n", Program, what, std::strerror(errno != 0 ? errno : EIO));
    return written;
}

} // namespace

// Builds one subcommand per calculation plus isochore and table, each of whose callbacks only
// stores a run function; main parses, then calls run inside a try that maps UsageError to exit
// code 2.
int main(int argc, char** argv)
{
    // Comes before the signal handlers and any file is opened.
    guardStandardFiles();
    Cli::installSignalHandlers();

    CLI::App app{"Properties of pure water from the Haar-Gallagher-Kell (1984) equation of state, with the results "
                 "of the Varnel DIZ windows, for one state or a table of states.",
                 Program};
    // --version surfaces as a CLI11 ParseError and is printed through writeStandardOutput below.
    app.set_version_flag("--version", std::string(Program) + " " + VARNEL_VERSION);
    app.require_subcommand(1);
    app.footer(std::string(StateColumnsHelp)
               + "\nEach row of the output holds the input columns, the results (full round-trip numbers; an empty\n"
                 "cell where there is none) and a status column: ok, or why the row has no result, after the line of\n"
                 "the input the row is on (\"line 5: T_K 'abc' is not a number\"). Line numbers count every line of\n"
                 "the input file, the header's being line 1; blank lines are skipped (and counted on standard error).\n"
                 "Numbers are decimal (300, -1.5, 2.5e-3); hexadecimal, inf and nan are not numbers.\n"
                 "Temperatures are on the equation's own scale, IPTS-68 (water boils at 100 °C at one atmosphere);\n"
                 "--its90 gives and shows them on ITS-90 (99.974 °C), converted by the published differences.\n"
                 "pressure, volume, temperature and properties give no result for a state outside the range of the\n"
                 "equation, 260-2500 K, up to 3000 MPa, from 15 cm3/mol (given or found): the status says so; with\n"
                 "--extrapolate the equation's value, with the status \"extrapolated\".\n"
                 "The exit code is 1 when a row has no result (a summary goes to standard error) and 2 for a faulty\n"
                 "command line or table, or when the output cannot be written.\n"
                 "\nExample:\n  varnel-diz-cli properties --T_K 300 --P_MPa 0.1\n"
                 "  varnel-diz-cli properties states.csv -o properties.csv\n"
                 "Help on a calculation: varnel-diz-cli <calculation> --help\n");

    // One set of values serves every subcommand, each filling it only when it is the subcommand
    // parsed; run stays empty until a callback sets it.
    Common common;
    StateOptions state;
    std::function<int()> run;
    // Matches the --mode default shown in help; only the saturation subcommand registers --mode.
    std::string mode = "liquid";
    bool extrapolate = false;

    for (const Calculation& c : calculations) {
        CLI::App* sub = app.add_subcommand(c.name, c.description);
        addCommon(sub, common);
        for (const StateOption& option : c.options)
            addStateOption(sub, state, option.column, option.help);
        if (c.homogenizes)
            sub->add_option("--mode", mode, "the phase into which the system homogenizes: liquid (bubble point) or vapour (dew point)")
                ->check(CLI::IsMember({"liquid", "vapour"}))
                ->capture_default_str();
        if (c.ranged)
            sub->add_flag("--extrapolate", extrapolate, ExtrapolateHelp);
        sub->footer(c.footer);
        // The callback runs once this subcommand's options are parsed and only stores run, so
        // building the command and reading input happen after app.parse, inside main's UsageError
        // handler.
        sub->callback([&] {
            run = [&] {
                // IsMember allows only liquid or vapour, so anything other than vapour means
                // Liquid.
                const auto homogenizes = mode == "vapour" ? Procedures::Homogenizes::Vapour : Procedures::Homogenizes::Liquid;
                const std::unique_ptr<Cli::Command> command = c.make(homogenizes, extrapolate);
                return runCommand(c.name, *command, common, state);
            };
        });
    }

    Cli::IsochoreRequest isochoreRequest;
    // Kept as strings and read later by optionNumber, so they follow the same number rules as
    // table cells and give the same messages.
    std::string isoV, isoRhoKg, isoRhoG, isoMin, isoMax, isoStep;
    bool asExport = false;
    auto* isochore = app.add_subcommand("isochore", "the pressure along one molar volume over a range of temperatures (the isochore window)");
    isochore->add_option("--format", common.format, "output format: csv, or tsv for spreadsheets")
        ->check(CLI::IsMember({"csv", "tsv"}))
        ->capture_default_str();
    addOutputOption(isochore, common);
    addScaleOption(isochore);
    auto* v = isochore->add_option("--V_cm3_mol", isoV, "molar volume, cm3/mol")->type_name("NUMBER");
    auto* rk = isochore->add_option("--rho_kg_m3", isoRhoKg, "density, kg/m3")->type_name("NUMBER");
    auto* rg = isochore->add_option("--rho_g_cm3", isoRhoG, "density, g/cm3")->type_name("NUMBER");
    // At most one of the three ways of giving the volume is accepted; the run function reports
    // when none was given.
    v->excludes(rk)->excludes(rg);
    rk->excludes(rg);
    isochore->add_option("--min_C", isoMin, "lowest temperature, degrees Celsius")->required()->type_name("NUMBER");
    isochore->add_option("--max_C", isoMax, "highest temperature, degrees Celsius")->required()->type_name("NUMBER");
    isochore->add_option("--step_C", isoStep, "temperature step, degrees")->required()->type_name("NUMBER");
    // Only chooses IsochoreRows::Export over IsochoreRows::Table.
    isochore->add_flag("--export-rows", asExport,
                       "kept for older scripts: the window's table and its export file now hold the same rows");
    isochore->footer("Output: T_C, P_MPa, phase, status; row i at the lowest temperature + i steps, up to the last not above\n"
                     "the highest. Below the homogenization temperature of the volume the rows lie on the liquid-vapour\n"
                     "curve (phase \"liquid + vapour\"), at the coexistence pressure.\n"
                     "\nExample:\n  varnel-diz-cli isochore --V_cm3_mol 18 --min_C 0 --max_C 300 --step_C 1 -o isochore.csv\n");
    isochore->callback([&] {
        run = [&] {
            isochoreRequest.range.minimum = optionNumber("--min_C", isoMin);
            isochoreRequest.range.maximum = optionNumber("--max_C", isoMax);
            isochoreRequest.range.step = optionNumber("--step_C", isoStep);
            // By now the --its90 callback has run during parsing, so the scale reflects the
            // command line.
            isochoreRequest.range.scale = Cli::temperatureScale;
            std::string option, text;
            if (v->count() > 0) {
                option = "--V_cm3_mol", text = isoV;
                isochoreRequest.V = optionNumber(option, text);
            } else if (rk->count() > 0) {
                option = "--rho_kg_m3", text = isoRhoKg;
                const double rho = optionNumber(option, text);
                // Example: --rho_kg_m3 950 gives 18015.28 / 950 ≈ 18.964; a zero or negative
                // density gives 0.0, which is left for Cli::runIsochore.
                isochoreRequest.V = rho > 0 ? 18015.28 / rho : 0.0;
            } else if (rg->count() > 0) {
                option = "--rho_g_cm3", text = isoRhoG;
                const double rho = optionNumber(option, text);
                isochoreRequest.V = rho > 0 ? Procedures::MolarMass / rho : 0.0;
            } else {
                throw Cli::UsageError("give the molar volume (--V_cm3_mol) or a density (--rho_kg_m3, --rho_g_cm3)");
            }
            // Example: --rho_kg_m3 1e-320 divides to infinity, which is refused here rather than
            // passed on as a volume.
            if (!std::isfinite(isochoreRequest.V))
                throw Cli::UsageError(option + " " + Cli::quotedForMessage(text)
                                      + " is out of range: its molar volume is beyond the range of numbers");
            isochoreRequest.rows = asExport ? Procedures::IsochoreRows::Export : Procedures::IsochoreRows::Table;
            // The output is opened only after every option has been read, so a usage error leaves
            // it unopened.
            Cli::OutputFile out(common.output);
            const Cli::Output output = outputTo(out, common, "isochore");
            const Cli::Summary summary = Cli::runIsochore(isochoreRequest, output);
            // oneState defaults to false, so a failure without a "line " prefix is reported as
            // "row N: ...".
            return finish(summary, out);
        };
    });

    // Fluid tables: a quantity given as a number is fixed, one given as
    // start:end:step (or start:end with --points) is the range.
    Cli::TableRequest tableRequest;
    // text holds the raw option value; option is kept so that count() can tell a given option from
    // an empty one.
    struct TableOption {
        const char* column;
        Procedures::Variable variable;
        std::string text;
        CLI::Option* option = nullptr;
    };
    // Th_K and Th_C share the temperature variables of T_K and T_C; only their names, checked by
    // isTh, tell them apart.
    std::vector<TableOption> tableOptions = {
        {"T_K", Procedures::Variable::TemperatureK, {}},   {"T_C", Procedures::Variable::TemperatureC, {}},
        {"P_MPa", Procedures::Variable::PressureMPa, {}},  {"V_cm3_mol", Procedures::Variable::VolumeCm3Mol, {}},
        {"rho_kg_m3", Procedures::Variable::DensityKgM3, {}}, {"rho_g_cm3", Procedures::Variable::DensityGCm3, {}},
        {"Th_K", Procedures::Variable::TemperatureK, {}},  {"Th_C", Procedures::Variable::TemperatureC, {}},
    };
    bool isotherm = false, isobar = false, isochoreKind = false, saturation = false, noComment = false;
    std::string to, columnList, pressureUnit = "MPa", densityUnit = "kg_m3";
    // Zero means --points was not given; the range parser needs it positive exactly when START:END
    // has no step.
    std::int64_t points = 0;
    auto* table = app.add_subcommand(
        "table", "fluid tables: every property at a state, along an isotherm, isobar or isochore, or on the liquid-vapour curve");
    table->add_option("--format", common.format, "output format: csv, or tsv for spreadsheets")
        ->check(CLI::IsMember({"csv", "tsv"}))
        ->capture_default_str();
    addOutputOption(table, common);
    auto* kindIsotherm = table->add_flag("--isotherm", isotherm, "temperature fixed, a range of P_MPa, V_cm3_mol or a density");
    auto* kindIsobar = table->add_flag("--isobar", isobar, "pressure fixed, a range of temperature");
    auto* kindIsochore = table->add_flag("--isochore", isochoreKind,
                                         "molar volume (V_cm3_mol, a density, or Th_K/Th_C with --to) fixed, a range of temperature");
    auto* kindSaturation = table->add_flag("--saturation", saturation,
                                           "both coexisting phases over a range of temperature or of pressure");
    // Together the three lines exclude every pair of the four kind flags, so at most one kind is
    // chosen.
    kindIsotherm->excludes(kindIsobar)->excludes(kindIsochore)->excludes(kindSaturation);
    kindIsobar->excludes(kindIsochore)->excludes(kindSaturation);
    kindIsochore->excludes(kindSaturation);
    // Every quantity takes one string; the run function reads a ':' as a range and anything else
    // as a fixed value.
    for (TableOption& o : tableOptions)
        o.option = table->add_option(std::string("--") + o.column, o.text, "a number (fixed) or START:END:STEP (range)")
                       ->type_name("X|A:B[:S]");
    table->add_option("--to", to, "the phase an isochore by Th homogenizes into: liquid or vapour")
        ->check(CLI::IsMember({"liquid", "vapour"}));
    table->add_option("--points", points, "a range START:END in this many points instead of a step")->type_name("N");
    table->add_option("--columns", columnList, "the columns, comma-separated (default: all of the kind's)")->type_name("LIST");
    table->add_flag("--no-comment", noComment, "leave out the '# ' lines before the header");
    table->add_option("--pressure-unit", pressureUnit, "the unit of the columns' pressures (P, f, and muJT per pressure)")
        ->check(CLI::IsMember({"MPa", "bar", "kbar"}))
        ->capture_default_str();
    table->add_option("--density-unit", densityUnit, "the unit of the columns' densities")
        ->check(CLI::IsMember({"kg_m3", "g_cm3"}))
        ->capture_default_str();
    table->footer(
        "Kinds: no kind flag: one state (T and P, V or a density); --isotherm; --isobar; --isochore; --saturation.\n"
        "Output: T_K, T_C, P_MPa, rho_kg_m3, V_cm3_mol, f_MPa, phi, U_J_mol ... G_J_mol, U_J_mol_25C ... G_J_mol_25C,\n"
        "Cv_J_molK, Cp_J_molK, w_m_s, muJT_K_MPa, eta_Pa_s, eps_r, phase, status (as the properties command); on\n"
        "saturation each phase's columns side by side (rhoL_kg_m3, rhoV_kg_m3, ...) and sigma_N_m. Row i lies at\n"
        "START + i STEP up to the last not past END (with --points, END is the last row). At most 1000001 rows.\n"
        "\nExamples:\n  varnel-diz-cli table --isotherm --T_C 300 --P_MPa 0.1:100:1\n"
        "  varnel-diz-cli table --isochore --Th_C 200 --to liquid --T_C 200:600:10\n"
        "  varnel-diz-cli table --saturation --T_C 0.01:373.9:1 -o saturation.csv\n");
    table->callback([&] {
        run = [&] {
            Procedures::TableRequest& r = tableRequest.table;
            const TableOption* range = nullptr;
            std::vector<const TableOption*> fixed;
            // Each option that was given is sorted: one containing ':' is the range, and a second
            // range is refused; the rest are fixed values.
            for (const TableOption& o : tableOptions) {
                if (o.option->count() == 0)
                    continue;
                if (o.text.find(':') != std::string::npos) {
                    if (range)
                        throw Cli::UsageError(std::string("give one range, not --") + range->column + " and --" + o.column);
                    range = &o;
                } else {
                    fixed.push_back(&o);
                }
            }
            const auto name = [](const TableOption* o) { return std::string(o->column); };
            const auto isTh = [&](const TableOption* o) { return name(o).rfind("Th_", 0) == 0; };
            if (isotherm)
                r.kind = Procedures::TableKind::Isotherm;
            else if (isobar)
                r.kind = Procedures::TableKind::Isobar;
            else if (isochoreKind)
                r.kind = Procedures::TableKind::Isochore;
            else if (saturation)
                r.kind = range && Procedures::IsTemperature(range->variable) ? Procedures::TableKind::SaturationByTemperature
                                                                              : Procedures::TableKind::SaturationByPressure;
            else
                r.kind = Procedures::TableKind::State;
            if (r.kind == Procedures::TableKind::State) {
                // T and the other quantity, both fixed.
                if (range)
                    throw Cli::UsageError("a range (--" + name(range) + ") needs a kind: --isotherm, --isobar, --isochore or --saturation");
                const TableOption* T = nullptr;
                const TableOption* other = nullptr;
                for (const TableOption* o : fixed) {
                    if (isTh(o))
                        throw Cli::UsageError("--" + name(o) + " belongs to --isochore");
                    (Procedures::IsTemperature(o->variable) ? T : other) = o;
                }
                // Exactly two fixed values, one a temperature and one not; a third value fails the
                // size check.
                if (!T || !other || fixed.size() != 2)
                    throw Cli::UsageError("give a temperature (--T_K or --T_C) and one of --P_MPa, --V_cm3_mol, --rho_kg_m3, --rho_g_cm3, "
                                          "or a kind of table");
                r.fixedVariable = T->variable;
                r.fixed = optionNumber("--" + name(T), T->text);
                r.rangeVariable = other->variable;
                // For a single state, the second quantity travels as the range start with its
                // variable; no end, step or points are set.
                r.range.start = optionNumber("--" + name(other), other->text);
            } else {
                if (!range)
                    throw Cli::UsageError("give the range as START:END:STEP (or START:END with --points)");
                const std::size_t saturationFixed = 0;
                // A saturation table takes no fixed value; every other kind takes exactly one, so
                // fixed.front() below is never called on an empty vector.
                if (saturation ? fixed.size() != saturationFixed : fixed.size() != 1)
                    throw Cli::UsageError(saturation ? "a saturation table takes its range only"
                                                     : "give one fixed quantity besides the range");
                if (!saturation) {
                    const TableOption* f = fixed.front();
                    if (isTh(f) && r.kind != Procedures::TableKind::Isochore)
                        throw Cli::UsageError("--" + name(f) + " belongs to --isochore");
                    r.fixedVariable = f->variable;
                    r.fixed = optionNumber("--" + name(f), f->text);
                    if (isTh(f)) {
                        if (to.empty())
                            throw Cli::UsageError("give --to liquid or --to vapour with --" + name(f));
                        r.to = to == "vapour" ? Procedures::Homogenizes::Vapour : Procedures::Homogenizes::Liquid;
                    } else if (r.kind == Procedures::TableKind::Isochore && Procedures::IsTemperature(f->variable)) {
                        throw Cli::UsageError("an isochore is fixed by --V_cm3_mol, --rho_kg_m3, --rho_g_cm3 or --Th_K/--Th_C");
                    }
                }
                r.rangeVariable = range->variable;
                std::vector<std::string> parts;
                std::string part;
                // Appending ':' closes the last part. Example: "0.1:100:1" gives "0.1", "100",
                // "1", and "0.1::1" gives an empty end, which optionNumber refuses.
                for (const char ch : range->text + ":") {
                    if (ch == ':') {
                        parts.push_back(part);
                        part.clear();
                    } else {
                        part += ch;
                    }
                }
                const std::string option = "--" + name(range);
                // Two parts are allowed only with --points, and three only without it; one part or
                // four or more are refused.
                if (parts.size() < 2 || parts.size() > 3 || (parts.size() == 2) != (points > 0))
                    throw Cli::UsageError(option + " " + Cli::quotedForMessage(range->text)
                                          + ": give START:END:STEP, or START:END with --points N");
                // The labels name the faulty part, as in "give a number after --P_MPa (end)".
                r.range.start = optionNumber(option + " (start)", parts[0]);
                r.range.end = optionNumber(option + " (end)", parts[1]);
                if (parts.size() == 3)
                    r.range.step = optionNumber(option + " (step)", parts[2]);
                // --points is used only for START:END; with a step, points stays 0.
                r.range.points = parts.size() == 2 ? points : 0;
            }
            // Procedures::CheckTable judges the assembled request; WrongVariable gets its own
            // wording and every other fault uses Procedures::TableFaultWords.
            const Procedures::TableFault fault = Procedures::CheckTable(r);
            if (fault == Procedures::TableFault::WrongVariable)
                throw Cli::UsageError("this kind of table does not take these quantities (see table --help)");
            if (fault != Procedures::TableFault::None)
                throw Cli::UsageError(Procedures::TableFaultWords(fault));
            std::string column;
            // Spaces are dropped and empty entries skipped. Example: " T_K, ,P_MPa" gives T_K and
            // P_MPa.
            for (const char ch : columnList + ",") {
                if (ch == ',') {
                    if (!column.empty())
                        tableRequest.columns.push_back(column);
                    column.clear();
                } else if (ch != ' ') {
                    column += ch;
                }
            }
            tableRequest.comment = !noComment;
            // CLI11 allows only MPa, bar or kbar, so the last branch is MPa.
            tableRequest.units.pressure = pressureUnit == "bar"    ? Procedures::PressureUnit::Bar
                                          : pressureUnit == "kbar" ? Procedures::PressureUnit::Kbar
                                                                   : Procedures::PressureUnit::MPa;
            tableRequest.units.density =
                densityUnit == "g_cm3" ? Procedures::DensityUnit::GramPerCm3 : Procedures::DensityUnit::KgPerM3;
            Cli::tableColumns(r.kind, tableRequest.columns, tableRequest.units);   // UsageError before any output
            // Opened after Cli::tableColumns has checked the column list, so no usage error arises
            // once the output is open.
            Cli::OutputFile out(common.output);
            const Cli::Output output = outputTo(out, common, "table");
            const Cli::Summary summary = Cli::runFluidTable(tableRequest, output);
            return finish(summary, out);
        };
    });

    // A first word that is no calculation is named as such (CLI11 would
    // take it for a stray argument and ask for a subcommand).
    std::vector<std::string> names;
    std::string calculationNames;
    // With no filter, get_subcommands returns every registered subcommand, the six calculations
    // plus isochore and table, in the order they were added.
    for (const CLI::App* sub : app.get_subcommands({})) {
        names.push_back(sub->get_name());
        calculationNames += (calculationNames.empty() ? "" : ", ") + sub->get_name();
    }
    // Words starting with '-' are skipped; only the first other word is checked, and a known name
    // ends the scan.
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (!word.empty() && word.front() == '-')
            continue;
        if (std::find(names.begin(), names.end(), word) == names.end()) {
            std::fprintf(stderr, "%s: unknown calculation %s: give one of %s (see --help)\n", Program,
                         Cli::quotedForMessage(word).c_str(), calculationNames.c_str());
            return ExitUsage;
        }
        break;
    }
    // With no arguments the scan above finds nothing, so this catches the bare program name.
    if (argc == 1) {
        std::fprintf(stderr, "%s: give a calculation: one of %s (see --help)\n", Program, calculationNames.c_str());
        return ExitUsage;
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        std::ostringstream out;
        // app.exit writes help or version text into out and errors to std::cerr, returning 0 only
        // for help and version.
        const int code = app.exit(e, out, std::cerr);
        if (code == 0)   // --help, --version: only if they reached standard output
            return writeStandardOutput(out.str(), e.get_name() == "CallForVersion" ? "the version" : "the help") ? 0 : ExitUsage;
        return ExitUsage;
    }
    try {
        // An empty run means no callback ran, so the exit code is 2.
        return run ? run() : ExitUsage;
    } catch (const Cli::UsageError& e) {
        std::fprintf(stderr, "%s: %s\n", Program, e.what());
        return ExitUsage;
    }
}
