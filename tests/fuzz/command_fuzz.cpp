// One calculation of the batch tool over a table under a fuzzer, run as
// the tool runs it and again with --extrapolate: what it writes reads back
// as a header and one record per row; every value it writes is a finite
// number; a row of the pressure, volume, temperature or properties
// calculation says "ok" only for a state inside the equation's range, and
// "extrapolated" only when asked to.  Built once per calculation
// (FUZZ_COMMAND names it): with libFuzzer under Clang (-DVARNEL_FUZZ=ON,
// <name>_fuzz), and in every build as <name>_fuzz_replay.
#include "Batch.h"
#include "Commands.h"
#include "Csv.h"
#include "Procedures.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifndef FUZZ_COMMAND
#error "FUZZ_COMMAND names the calculation"
#endif

namespace {

void check(bool holds, const char* what, const std::string& detail = {})
{
    if (!holds) {
        std::fprintf(stderr, "%s_fuzz: does not hold: %s %s\n", FUZZ_COMMAND, what, detail.c_str());
        std::abort();
    }
}

std::unique_ptr<Cli::Command> makeCommand(bool extrapolate)
{
    const std::string_view name = FUZZ_COMMAND;
    if (name == "pressure")
        return Cli::pressureCommand(extrapolate);
    if (name == "volume")
        return Cli::volumeCommand(extrapolate);
    if (name == "temperature")
        return Cli::temperatureCommand(extrapolate);
    if (name == "properties")
        return Cli::propertiesCommand(extrapolate);
    if (name == "saturation")
        return Cli::saturationCommand(extrapolate ? Procedures::Homogenizes::Vapour : Procedures::Homogenizes::Liquid);
    return Cli::homogenizationCommand();
}

bool ranged()
{
    const std::string_view name = FUZZ_COMMAND;
    return name == "pressure" || name == "volume" || name == "temperature" || name == "properties";
}

struct Memory {
    explicit Memory(std::string text) : text_(std::move(text)) { file = fmemopen(text_.data(), text_.size(), "r"); }
    ~Memory()
    {
        if (file)
            std::fclose(file);
    }
    std::string text_;
    std::FILE* file = nullptr;
};

std::optional<std::size_t> columnOf(const std::vector<std::string>& names, const char* name)
{
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return i;
    return std::nullopt;
}

// The state of an output row, from whichever of its columns give it, as the
// calculation reads them.
struct RowState {
    std::optional<double> T, P, V;
};

RowState stateOf(const Csv::Block& block, std::size_t r, const std::vector<std::string>& names)
{
    RowState s;
    auto number = [&](const char* name) -> std::optional<double> {
        const auto i = columnOf(names, name);
        return i ? Csv::parseNumber(block.field(r, *i)) : std::nullopt;
    };
    if (const auto t = number(Cli::TemperatureKelvin))
        s.T = *t;
    else if (const auto c = number(Cli::TemperatureCelsius))
        s.T = *c + Procedures::CelsiusOffset;
    s.P = number(Cli::PressureMPa);
    if (const auto v = number(Cli::MolarVolume))
        s.V = *v;
    else if (const auto k = number(Cli::DensityKgM3); k && *k > 0)
        s.V = 18015.28 / *k;
    else if (const auto g = number(Cli::DensityGCm3); g && *g > 0)
        s.V = Procedures::MolarMass / *g;
    return s;
}

void runOnce(const std::string& input, bool extrapolate)
{
    Memory in(input);
    Csv::Reader reader(in.file);
    const auto header = reader.readHeader();
    if (!header)
        return;
    char* text = nullptr;
    std::size_t length = 0;
    std::FILE* out = open_memstream(&text, &length);
    Cli::Output output;
    output.file = out;
    output.name = "memory";
    const std::unique_ptr<Cli::Command> command = makeCommand(extrapolate);
    Cli::Summary summary;
    bool ran = false;
    try {
        summary = Cli::runTable(reader, *header, *command, output);
        ran = true;
    } catch (const Cli::UsageError&) {
        // a header without the calculation's columns
    }
    std::fclose(out);
    const std::string written(text ? text : "", length);
    std::free(text);
    if (!ran)
        return;

    Memory back(written);
    Csv::Reader again(back.file);
    const auto names = again.readHeader();
    check(names && names->size() > header->size() && names->back() == "status", "the output's header");
    const std::size_t firstValue = header->size();
    const std::size_t statusColumn = names->size() - 1;
    const bool phase = names->at(statusColumn - 1) == "phase";
    const std::size_t lastValue = phase ? statusColumn - 1 : statusColumn;
    Csv::Block block;
    std::int64_t rows = 0, failed = 0;
    while (again.read(block, 4096)) {
        for (std::size_t r = 0; r < block.size(); ++r) {
            check(block.formError(r).empty(), "an output record is well formed");
            check(block.fieldCount(r) == names->size(), "an output record has the header's width");
            for (std::size_t i = firstValue; i < lastValue; ++i) {
                const std::string_view cell = block.field(r, i);
                check(cell.empty() || Csv::parseNumber(cell).has_value(), "a value is a finite number", std::string(cell));
            }
            const std::string status(block.field(r, statusColumn));
            const bool ok = status == "ok" || status.rfind("ok: ", 0) == 0;
            const bool extrapolated = status.rfind("extrapolated", 0) == 0;
            check(extrapolate || !extrapolated, "extrapolated only when asked", status);
            if (!ok && status != "extrapolated")
                ++failed;
            if (ranged() && ok) {
                const RowState s = stateOf(block, r, *names);
                check(s.T && s.V, "an ok row has its state", status);
                // The properties in T-V mode leave a tension (P below 0) out.
                const double P = s.P ? *s.P : 0.0;
                // The range as Help states it, written out here so that the
                // check does not lean on the rule it checks.
                check(std::isfinite(*s.T) && std::isfinite(P) && std::isfinite(*s.V) && *s.T >= 260.0 && *s.T <= 2500.0
                          && P <= 3000.0 && *s.V >= 15.0,
                      "an ok row lies inside the equation's range",
                      std::to_string(*s.T) + " K " + std::to_string(P) + " MPa " + std::to_string(*s.V) + " cm3/mol");
            }
        }
        rows += std::int64_t(block.size());
    }
    check(rows == summary.rows, "one output record per row");
    check(failed == summary.failed, "the summary counts the failed rows");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > 4096)
        return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    runOnce(input, false);
    runOnce(input, true);
    return 0;
}
