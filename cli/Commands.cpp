/*
 * Binds each command-line calculation to a table's columns by name and computes its rows through
 * the Procedures row functions. A command's bind looks up its input columns, throwing UsageError
 * for a missing, duplicated or doubly-given column, stores their indices and returns the names of
 * the computed columns. compute then reads the row's cells through readNumber, TemperatureInput
 * and VolumeInput, which write any failure into the RowOutcome's status, and hands the numbers to
 * a row function that fills out.values. bind must run before compute, which only reads what bind
 * stored and is const so that threads can share one command. runIsochore streams its table without
 * a reader, writing in chunks.
 */
#include "Commands.h"

#include "Rows.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Cli {

namespace {

// Absence is not an error here (nullopt), but a name given twice is: for the header {T_K, P_MPa,
// T_K}, looking up "T_K" throws.
std::optional<std::size_t> find(const std::vector<std::string>& header, const char* name)
{
    const auto it = std::find(header.begin(), header.end(), name);
    if (it == header.end())
        return std::nullopt;
    // The second search starts just past the first match, so a name that occurs once passes.
    if (std::find(it + 1, header.end(), name) != header.end())
        throw UsageError(std::string("the header names ") + name + " twice");
    return std::size_t(it - header.begin());
}

// One input column with its name, for messages.
struct Column {
    std::size_t index = 0;
    const char* name = "";
};

// The first of the named columns the header has; UsageError when it has
// more than one of them.
std::optional<Column> oneOf(const std::vector<std::string>& header, std::initializer_list<const char*> names)
{
    // Names are tried in list order; the first found is kept and any later one found throws. With
    // {T_K, T_C} and a header holding both, the message reads "give either T_K or T_C, not both".
    std::optional<Column> found;
    for (const char* name : names) {
        if (const auto i = find(header, name)) {
            if (found)
                throw UsageError(std::string("give either ") + found->name + " or " + name + ", not both");
            found = Column{*i, name};
        }
    }
    return found;
}

// Turns an optional binding into a required one; `what` names the column kinds the caller accepts
// in the message.
template <class Input>
Input required(const std::optional<Input>& column, const char* what)
{
    if (!column)
        throw UsageError(std::string("the input names no ") + what + " column");
    return *column;
}

// Reads the number of a column; on failure the row's status says why (the
// batch puts the row's line before it).
bool readNumber(const Csv::Block& block, std::size_t record, const Column& column, double& x, RowOutcome& out)
{
    // Block::field gives an empty view for an index past the record's fields, so a short row reads
    // as "... is empty" rather than failing outright.
    const std::string_view text = block.field(record, column.index);
    const Csv::Number value = Csv::readNumber(text);
    switch (value.fault) {
    case Csv::NumberFault::None:
        // A pressure in bar is one in MPa to the calculations.
        x = std::string_view(column.name) == PressureBar ? value.value / 10.0 : value.value;
        return true;
    case Csv::NumberFault::Empty:
        out.failText().append(column.name).append(" is empty");
        return false;
    case Csv::NumberFault::OutOfRange:
    case Csv::NumberFault::NotANumber:
        break;
    }
    // Out-of-range and not-a-number cells share one message form with the cell quoted, such as
    // "T_K 'abc' is not a number".
    std::string& why = out.failText().append(column.name).append(" ");
    appendQuotedForMessage(why, text);
    why += value.fault == Csv::NumberFault::OutOfRange ? " is out of range" : " is not a number";
    return false;
}

// The first approach of a row: the number of the optional first-approach
// column, or the automatic one where the column is absent or the cell empty.
bool readStart(const Csv::Block& block, std::size_t record, const std::optional<Column>& column,
               Procedures::FirstApproach& approach, double& start, RowOutcome& out)
{
    approach = Procedures::FirstApproach::Automatic;
    // A cell of only spaces and tabs counts as empty here, the same blanks that Csv::readNumber
    // trims, so such a cell gives the automatic approach instead of an "is empty" failure.
    if (!column || block.field(record, column->index).find_first_not_of(" \t") == std::string_view::npos)
        return true;
    approach = Procedures::FirstApproach::Manual;
    return readNumber(block, record, *column, start, out);
}

// A temperature from a T_K or T_C column.
struct TemperatureInput {
    Column column;
    Procedures::TemperatureUnit unit = Procedures::TemperatureUnit::Kelvin;

    // Returns nullopt when neither T_K nor T_C is present, and lets oneOf throw when both are.
    static std::optional<TemperatureInput> bind(const std::vector<std::string>& header)
    {
        const auto c = oneOf(header, {TemperatureKelvin, TemperatureCelsius});
        if (!c)
            return std::nullopt;
        const bool celsius = std::string_view(c->name) == TemperatureCelsius;
        return TemperatureInput{*c, celsius ? Procedures::TemperatureUnit::Celsius : Procedures::TemperatureUnit::Kelvin};
    }
    bool read(const Csv::Block& block, std::size_t record, Procedures::TemperatureEntry& T, RowOutcome& out) const
    {
        // The unit is set before the number is read, so the conversion to the equation's scale
        // knows whether the number is in kelvin or degrees Celsius.
        T.unit = unit;
        if (!readNumber(block, record, column, T.number, out))
            return false;
        T = T.onEquationScale(temperatureScale);
        return true;
    }
};

// A molar volume from a V_cm3_mol column or from a density column.
struct VolumeInput {
    Column column;

    static std::optional<VolumeInput> bind(const std::vector<std::string>& header)
    {
        const auto c = oneOf(header, {MolarVolume, DensityKgM3, DensityGCm3});
        return c ? std::optional<VolumeInput>(VolumeInput{*c}) : std::nullopt;
    }
    // Any bound column but V_cm3_mol is a density, whether in kg/m3 or g/cm3.
    bool isDensity() const { return std::string_view(column.name) != MolarVolume; }
    // A density of 0 or below gives a molar volume of 0: a missing input.
    bool read(const Csv::Block& block, std::size_t record, double& V, RowOutcome& out) const
    {
        double x = 0.0;
        if (!readNumber(block, record, column, x, out))
            return false;
        const std::string_view name = column.name;
        // For example, 1000 kg/m3 gives 18015.28 / 1000 = 18.01528 cm3/mol.
        if (name == DensityKgM3)
            V = x > 0 ? 18015.28 / x : 0.0;
        else if (name == DensityGCm3)
            V = x > 0 ? Procedures::MolarMass / x : 0.0;
        else
            V = x;
        if (!std::isfinite(V)) {   // a density so small that its molar volume overflows
            std::string& why = out.failText().append(column.name).append(" ");
            appendQuotedForMessage(why, block.field(record, column.index));
            why += " is out of range: its molar volume is beyond the range of numbers";
            return false;
        }
        return true;
    }
};

// A calculation whose results may be extrapolated beyond the equation's
// range (--extrapolate), on the temperature scale of the run (--its90).
class RangedCommand : public Command {
public:
    // The temperature scale is copied when the command is built, so temperatureScale must already
    // be set when the factory is called.
    explicit RangedCommand(bool extrapolate) : options_{extrapolate, temperatureScale} {}

protected:
    Procedures::RowOptions options_;
};

// ---------------------------------------------------------------- pressure

class PressureCommand : public RangedCommand {
public:
    using RangedCommand::RangedCommand;
    std::vector<std::string> bind(const std::vector<std::string>& header) override
    {
        // The binding order decides which missing column is reported when several are.
        T_ = required(TemperatureInput::bind(header), "temperature (T_K or T_C)");
        V_ = required(VolumeInput::bind(header), "molar volume (V_cm3_mol, rho_kg_m3 or rho_g_cm3)");
        return {PressureMPa};
    }
    void compute(const Csv::Block& block, std::size_t r, RowOutcome& out) const override
    {
        Procedures::TemperatureEntry t;
        double V = 0.0;
        // The second read runs only if the first succeeds, so the status names only the first
        // faulty cell of a row.
        if (!T_.read(block, r, t, out) || !V_.read(block, r, V, out))
            return;
        // `out` serves both as the values array and as the row's status.
        Procedures::PressureRow(t.kelvin(), V, out.values, out, options_);
    }
    bool hasPhase() const override { return true; }

private:
    TemperatureInput T_;
    VolumeInput V_;
};

// ---------------------------------------------------------------- molar volume

class VolumeCommand : public RangedCommand {
public:
    using RangedCommand::RangedCommand;
    std::vector<std::string> bind(const std::vector<std::string>& header) override
    {
        T_ = required(TemperatureInput::bind(header), "temperature (T_K or T_C)");
        P_ = required(oneOf(header, {PressureMPa, PressureBar}), "pressure (P_MPa or P_bar)");
        // Optional: without a V0_cm3_mol column, every row uses the automatic first approach.
        start_ = oneOf(header, {VolumeStart});
        return {MolarVolume, DensityGCm3};
    }
    void compute(const Csv::Block& block, std::size_t r, RowOutcome& out) const override
    {
        Procedures::TemperatureEntry t;
        double P = 0.0;
        if (!T_.read(block, r, t, out) || !readNumber(block, r, P_, P, out))
            return;
        Procedures::FirstApproach approach;
        double V0 = 0.0;
        if (!readStart(block, r, start_, approach, V0, out))
            return;
        Procedures::VolumeRow(t.kelvin(), P, approach, V0, out.values, out, options_);
    }

    bool hasPhase() const override { return true; }

private:
    TemperatureInput T_;
    Column P_;
    std::optional<Column> start_;
};

// ---------------------------------------------------------------- temperature

class TemperatureCommand : public RangedCommand {
public:
    using RangedCommand::RangedCommand;
    std::vector<std::string> bind(const std::vector<std::string>& header) override
    {
        P_ = required(oneOf(header, {PressureMPa, PressureBar}), "pressure (P_MPa or P_bar)");
        V_ = required(VolumeInput::bind(header), "molar volume (V_cm3_mol, rho_kg_m3 or rho_g_cm3)");
        // Optional: without a T0_K column, every row uses the automatic first approach.
        start_ = oneOf(header, {TemperatureStart});
        return {TemperatureKelvin, TemperatureCelsius};
    }
    void compute(const Csv::Block& block, std::size_t r, RowOutcome& out) const override
    {
        double P = 0.0, V = 0.0;
        if (!readNumber(block, r, P_, P, out) || !V_.read(block, r, V, out))
            return;
        Procedures::FirstApproach approach;
        double T0 = 0.0;
        if (!readStart(block, r, start_, approach, T0, out))
            return;
        Procedures::TemperatureRow(P, V, approach, T0, out.values, out, options_);
    }

    bool hasPhase() const override { return true; }

private:
    Column P_;
    VolumeInput V_;
    std::optional<Column> start_;
};

// ---------------------------------------------------------------- properties

class PropertiesCommand : public RangedCommand {
public:
    using RangedCommand::RangedCommand;
    std::vector<std::string> bind(const std::vector<std::string>& header) override
    {
        T_ = required(TemperatureInput::bind(header), "temperature (T_K or T_C)");
        // Both are optional here; the checks below require exactly one of them.
        P_ = oneOf(header, {PressureMPa, PressureBar});
        V_ = VolumeInput::bind(header);
        if (P_ && V_)
            throw UsageError(std::string("give either ") + P_->name + " or " + V_->column.name + ", not both");
        if (!P_ && !V_)
            throw UsageError("the input names no pressure (P_MPa) or molar volume (V_cm3_mol, rho_kg_m3 or rho_g_cm3) column");
        // The state point's columns that the input does not already hold.
        std::vector<std::string> names;
        // Appends a name and returns its index in the output values.
        auto slot = [&names](const char* name) {
            names.push_back(name);
            return int(names.size()) - 1;
        };
        // Only the state columns the input lacks are added. With rho_g_cm3: P=0, V=1, rho=2,
        // first_=3. With V_cm3_mol: P=0, rho=1, first_=2. With P_MPa: V=0, rho=1, first_=2. With
        // rho_kg_m3: P=0, V=1, first_=2.
        if (V_)
            slotP_ = slot(PressureMPa);
        if (!V_ || V_->isDensity())
            slotV_ = slot(MolarVolume);
        if (!V_ || std::string_view(V_->column.name) != DensityKgM3)
            slotRho_ = slot(DensityKgM3);
        first_ = names.size();
        for (const char* name : Procedures::PropertyColumns)
            names.push_back(name);
        return names;
    }

    void compute(const Csv::Block& block, std::size_t r, RowOutcome& out) const override
    {
        Procedures::TemperatureEntry t;
        double x = 0.0;
        if (!T_.read(block, r, t, out))
            return;
        // x is the pressure or the molar volume, whichever column was bound, and the mode below
        // follows the same choice.
        if (P_ ? !readNumber(block, r, *P_, x, out) : !V_->read(block, r, x, out))
            return;
        const Procedures::StateMode mode = P_ ? Procedures::StateMode::TP : Procedures::StateMode::TV;
        double state[3];
        // Filled with NaN so that any entry PropertiesRow leaves unset is written as an empty
        // cell.
        std::fill(std::begin(state), std::end(state), std::nan(""));
        Procedures::PropertiesRow(mode, t, x, state, out.values + first_, out, options_);
        // state holds P, V and rho in that order; a slot of -1 means the input already has that
        // column, so its value is not copied.
        const int slots[] = {slotP_, slotV_, slotRho_};
        for (int i = 0; i < 3; ++i)
            if (slots[i] >= 0)
                out.values[slots[i]] = state[i];
    }
    bool hasPhase() const override { return true; }

private:
    TemperatureInput T_;
    std::optional<Column> P_;
    std::optional<VolumeInput> V_;
    int slotP_ = -1, slotV_ = -1, slotRho_ = -1;
    std::size_t first_ = 0;
};

// ---------------------------------------------------------------- saturation

class SaturationCommand : public Command {
public:
    explicit SaturationCommand(Procedures::Homogenizes mode) : mode_(mode) {}

    std::vector<std::string> bind(const std::vector<std::string>& header) override
    {
        T_ = TemperatureInput::bind(header);
        P_ = oneOf(header, {PressureMPa, PressureBar});
        // Exactly one of temperature or pressure must be given; the computed columns are the other
        // quantity followed by the coexistence columns.
        if (T_ && P_)
            throw UsageError(std::string("give either ") + T_->column.name + " or " + P_->name + ", not both");
        if (!T_ && !P_)
            throw UsageError("the input names no temperature (T_K or T_C) or pressure (P_MPa) column");
        std::vector<std::string> names;
        if (T_) {
            names = {PressureMPa};
        } else {
            names = {TemperatureKelvin, TemperatureCelsius};
        }
        // first_ is 1 when a temperature is given (one pressure column) and 2 otherwise (kelvin
        // and Celsius).
        first_ = names.size();
        for (const char* name : Procedures::CoexistenceColumns)
            names.push_back(name);
        // The "passes" column follows the coexistence columns, so the column count is first_ plus
        // CoexistenceColumns plus one.
        names.push_back("passes");
        return names;
    }

    void compute(const Csv::Block& block, std::size_t r, RowOutcome& out) const override
    {
        Procedures::HomogenizationInput in;
        in.mode = mode_;
        if (T_) {
            Procedures::TemperatureEntry t;
            if (!T_->read(block, r, t, out))
                return;
            in.given = Procedures::Given::Temperature;
            // The number and its unit are passed as entered (after conversion to the equation's
            // scale by read) instead of the kelvin value.
            in.entry = t.number;
            in.unit = t.unit;
        } else {
            if (!readNumber(block, r, *P_, in.entry, out))
                return;
            in.given = Procedures::Given::Pressure;
        }
        // The options turn extrapolation off; the saturation command has no --extrapolate setting.
        Procedures::SaturationRow(in, out.values, out.values + first_, out, {false, temperatureScale});
    }

private:
    Procedures::Homogenizes mode_;
    std::optional<TemperatureInput> T_;
    std::optional<Column> P_;
    std::size_t first_ = 0;
};

// ---------------------------------------------------------------- homogenization

class HomogenizationCommand : public Command {
public:
    std::vector<std::string> bind(const std::vector<std::string>& header) override
    {
        V_ = required(VolumeInput::bind(header), "molar volume (V_cm3_mol, rho_kg_m3 or rho_g_cm3)");
        T_ = TemperatureInput::bind(header);
        // With a temperature column every homogenization column is returned, without one only the
        // first two.
        return {std::begin(Procedures::HomogenizationColumns),
                T_ ? std::end(Procedures::HomogenizationColumns) : std::begin(Procedures::HomogenizationColumns) + 2};
    }

    void compute(const Csv::Block& block, std::size_t r, RowOutcome& out) const override
    {
        double V = 0.0;
        if (!V_.read(block, r, V, out))
            return;
        Procedures::TemperatureEntry t;
        // The temperature is optional; when absent, HomogenizationRow receives a null pointer.
        if (T_ && !T_->read(block, r, t, out))
            return;
        Procedures::HomogenizationRow(V, T_ ? &t : nullptr, out.values, out, {false, temperatureScale});
    }

private:
    VolumeInput V_;
    std::optional<TemperatureInput> T_;
};

} // namespace

// Each factory builds a fresh command; bind must be called on it before compute.
std::unique_ptr<Command> pressureCommand(bool extrapolate) { return std::make_unique<PressureCommand>(extrapolate); }
std::unique_ptr<Command> volumeCommand(bool extrapolate) { return std::make_unique<VolumeCommand>(extrapolate); }
std::unique_ptr<Command> temperatureCommand(bool extrapolate) { return std::make_unique<TemperatureCommand>(extrapolate); }
std::unique_ptr<Command> propertiesCommand(bool extrapolate) { return std::make_unique<PropertiesCommand>(extrapolate); }
std::unique_ptr<Command> saturationCommand(Procedures::Homogenizes mode) { return std::make_unique<SaturationCommand>(mode); }
std::unique_ptr<Command> homogenizationCommand() { return std::make_unique<HomogenizationCommand>(); }

// ---------------------------------------------------------------- isochore

Summary runIsochore(const IsochoreRequest& request, const Output& output)
{
    // Every check runs before any text is written, so a UsageError leaves the output untouched.
    if (!Procedures::HasIsochoreVolume(request.V))
        throw UsageError("the molar volume must be positive (and not below about 1e-304 cm3/mol)");
    const Procedures::IsochoreCheck check = Procedures::CheckIsochoreRange(request.range);
    if (check.minimumFault)
        throw UsageError("the lowest temperature must be 0 degrees Celsius or above");
    if (check.maximumFault)
        throw UsageError("the highest temperature must lie above the lowest");
    if (check.stepFault)
        throw UsageError("the step must be positive and give at most "
                         + std::to_string(Procedures::IsochoreMaxRows) + " rows");

    const char sep = Csv::separatorChar(output.separator);
    // The isochore's columns are fixed: temperature in degrees Celsius, pressure, phase and
    // status.
    std::string text = std::string(TemperatureCelsius) + sep + PressureMPa + sep + "phase" + sep + "status\n";
    Summary summary;
    Progress progress(output.progressLabel);
    // Text is written once it reaches 65536 bytes and then cleared, which keeps memory flat for
    // any row count; progress is only updated at these points.
    constexpr std::size_t Flush = 1 << 16;
    std::string words;
    Procedures::ForEachIsochoreRow(request.V, request.range, request.rows, [&](const Procedures::IsochoreRow& row) {
        ++summary.rows;
        Csv::appendNumber(text, row.celsius);
        text += sep;
        if (row.hasResult) {
            Csv::appendNumber(text, row.P);
            text += sep;
            // words is reused across rows; clearing it keeps one row's phase words out of the
            // next.
            words.clear();
            Procedures::AppendPhaseWords(words, row.phase);
            Csv::appendField(text, words, output.separator);
            text += sep;
            text += Procedures::IsochoreRowStatus(row);
            text += '\n';
        } else {
            // A row without a result leaves its pressure and phase cells empty.
            text += sep;
            text += sep;
            text += Procedures::IsochoreRowStatus(row);
            text += '\n';
            // The post-increment makes this true only for the first failed row; firstFailedRow is
            // its 1-based row number.
            if (summary.failed++ == 0) {
                summary.firstFailedRow = summary.rows;
                summary.firstFailure = Procedures::IsochoreRowStatus(row);
            }
        }
        if (text.size() >= Flush) {
            write(output, text);
            text.clear();
            progress.update(summary.rows);
        }
    });
    // Writes the remainder, which is at least the header when no row reached the flush size.
    write(output, text);
    return summary;
}

} // namespace Cli
