#include "Commands.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Cli {

using Procedures::Status;

namespace {

std::optional<std::size_t> find(const std::vector<std::string>& header, const char* name)
{
    const auto it = std::find(header.begin(), header.end(), name);
    if (it == header.end())
        return std::nullopt;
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
    const std::string_view text = block.field(record, column.index);
    const Csv::Number value = Csv::readNumber(text);
    switch (value.fault) {
    case Csv::NumberFault::None:
        x = value.value;
        return true;
    case Csv::NumberFault::Empty:
        out.fail(std::string(column.name) + " is empty");
        return false;
    case Csv::NumberFault::OutOfRange:
        out.fail(std::string(column.name) + " " + quotedForMessage(text) + " is out of range");
        return false;
    case Csv::NumberFault::NotANumber:
        break;
    }
    out.fail(std::string(column.name) + " " + quotedForMessage(text) + " is not a number");
    return false;
}

// The first approach of a row: the number of the optional first-approach
// column, or the automatic one where the column is absent or the cell empty.
bool readStart(const Csv::Block& block, std::size_t record, const std::optional<Column>& column,
               Procedures::FirstApproach& approach, double& start, RowOutcome& out)
{
    approach = Procedures::FirstApproach::Automatic;
    if (!column || block.field(record, column->index).find_first_not_of(" \t") == std::string_view::npos)
        return true;
    approach = Procedures::FirstApproach::Manual;
    return readNumber(block, record, *column, start, out);
}

// A temperature from a T_K or T_C column.
struct TemperatureInput {
    Column column;
    Procedures::TemperatureUnit unit = Procedures::TemperatureUnit::Kelvin;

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
    bool isDensity() const { return std::string_view(column.name) != MolarVolume; }
    // A density of 0 or below gives a molar volume of 0: a missing input.
    bool read(const Csv::Block& block, std::size_t record, double& V, RowOutcome& out) const
    {
        double x = 0.0;
        if (!readNumber(block, record, column, x, out))
            return false;
        const std::string_view name = column.name;
        if (name == DensityKgM3)
            V = x > 0 ? 18015.28 / x : 0.0;
        else if (name == DensityGCm3)
            V = x > 0 ? Procedures::MolarMass / x : 0.0;
        else
            V = x;
        if (!std::isfinite(V)) {   // a density so small that its molar volume overflows
            out.fail(std::string(column.name) + " " + quotedForMessage(block.field(record, column.index))
                     + " is out of range: its molar volume is beyond the range of numbers");
            return false;
        }
        return true;
    }
};

void setIf(RowOutcome& out, std::size_t slot, bool shown, double value)
{
    if (shown && std::isfinite(value))
        out.values[slot] = value;
}

const char* const NoSolution = "no solution";

// A temperature of the equation as the output shows it, on the chosen scale.
double shownKelvin(double T68) { return Procedures::FromEquationScale(T68, temperatureScale); }

// Whether a row shows its result: inside the equation's range, or outside
// it where the run asks for extrapolated values and the equation gives one
// (the status then says "extrapolated").  Otherwise the row fails with the
// reason, and false.
bool showResult(Status status, bool hasValue, bool extrapolate, RowOutcome& out)
{
    if (status == Status::Ok)
        return true;
    if (status == Status::OutOfRange && extrapolate && hasValue) {
        out.status = "extrapolated";
        return true;
    }
    if (status == Status::OutOfRange || status == Status::NoResult)
        out.fail(Procedures::StatusWords(status));
    return false;
}

// A calculation whose results may be extrapolated beyond the equation's
// range (--extrapolate).
class RangedCommand : public Command {
public:
    explicit RangedCommand(bool extrapolate) : extrapolate_(extrapolate) {}

protected:
    bool extrapolate_;
};

// ---------------------------------------------------------------- pressure

class PressureCommand : public RangedCommand {
public:
    using RangedCommand::RangedCommand;
    std::vector<std::string> bind(const std::vector<std::string>& header) override
    {
        T_ = required(TemperatureInput::bind(header), "temperature (T_K or T_C)");
        V_ = required(VolumeInput::bind(header), "molar volume (V_cm3_mol, rho_kg_m3 or rho_g_cm3)");
        return {PressureMPa};
    }
    void compute(const Csv::Block& block, std::size_t r, RowOutcome& out) const override
    {
        Procedures::TemperatureEntry t;
        double V = 0.0;
        if (!T_.read(block, r, t, out) || !V_.read(block, r, V, out))
            return;
        const double T = t.kelvin();
        const Procedures::PressureResult p = Procedures::PressureAt(T, V);
        if (showResult(p.status, p.phase.phase != Procedures::Phase::None, extrapolate_, out)) {
            out.values[0] = p.P;
            out.phase = Procedures::PhaseWords(p.phase);
        } else if (p.status == Status::MissingInput)
            out.fail("missing input: T and V must be positive");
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
        P_ = required(oneOf(header, {PressureMPa}), "pressure (P_MPa)");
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
        const Procedures::VolumeResult v = Procedures::MolarVolumeAt(t.kelvin(), P, approach, V0);
        if (showResult(v.status, v.V > 0, extrapolate_, out)) {
            out.values[0] = v.V;
            out.values[1] = v.density;
            out.phase = Procedures::PhaseWords(v.phase);
        } else if (v.status == Status::MissingInput) {
            out.fail("missing input: T and P must be positive");
        } else if (v.status == Status::ChangeFirstApproach) {
            out.fail("no root: change first approach");
        }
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
        P_ = required(oneOf(header, {PressureMPa}), "pressure (P_MPa)");
        V_ = required(VolumeInput::bind(header), "molar volume (V_cm3_mol, rho_kg_m3 or rho_g_cm3)");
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
        const Procedures::TemperatureResult t = Procedures::TemperatureAt(P, V, approach, T0);
        if (showResult(t.status, t.T > 0, extrapolate_, out)) {
            const double T = shownKelvin(t.T);
            out.values[0] = T;
            out.values[1] = T - Procedures::CelsiusOffset;
            out.phase = Procedures::PhaseWords(t.phase);
        } else if (t.status == Status::MissingInput) {
            out.fail("missing input: P and V must be positive");
        } else if (t.status == Status::ChangeFirstApproach) {
            out.fail("no root: change first approach");
        }
    }

    bool hasPhase() const override { return true; }

private:
    Column P_;
    VolumeInput V_;
    std::optional<Column> start_;
};

// ---------------------------------------------------------------- properties

// The computed columns after the state point, in order.
const char* const propertyColumns[] = {
    "f_MPa", "phi",
    "U_J_mol", "H_J_mol", "S_J_molK", "A_J_mol", "G_J_mol",
    "U_J_mol_25C", "H_J_mol_25C", "S_J_molK_25C", "A_J_mol_25C", "G_J_mol_25C",
    "Cv_J_molK", "Cp_J_molK", "w_m_s", "muJT_K_MPa", "eta_Pa_s", "eps_r",
};

class PropertiesCommand : public RangedCommand {
public:
    using RangedCommand::RangedCommand;
    std::vector<std::string> bind(const std::vector<std::string>& header) override
    {
        T_ = required(TemperatureInput::bind(header), "temperature (T_K or T_C)");
        P_ = oneOf(header, {PressureMPa});
        V_ = VolumeInput::bind(header);
        if (P_ && V_)
            throw UsageError(std::string("give either ") + PressureMPa + " or " + V_->column.name + ", not both");
        if (!P_ && !V_)
            throw UsageError("the input names no pressure (P_MPa) or molar volume (V_cm3_mol, rho_kg_m3 or rho_g_cm3) column");
        // The state point's columns that the input does not already hold.
        std::vector<std::string> names;
        auto slot = [&names](const char* name) {
            names.push_back(name);
            return int(names.size()) - 1;
        };
        if (V_)
            slotP_ = slot(PressureMPa);
        if (!V_ || V_->isDensity())
            slotV_ = slot(MolarVolume);
        if (!V_ || std::string_view(V_->column.name) != DensityKgM3)
            slotRho_ = slot(DensityKgM3);
        first_ = names.size();
        for (const char* name : propertyColumns)
            names.push_back(name);
        return names;
    }

    void compute(const Csv::Block& block, std::size_t r, RowOutcome& out) const override
    {
        Procedures::TemperatureEntry t;
        double x = 0.0;
        if (!T_.read(block, r, t, out))
            return;
        if (P_ ? !readNumber(block, r, *P_, x, out) : !V_->read(block, r, x, out))
            return;
        const Procedures::StateMode mode = P_ ? Procedures::StateMode::TP : Procedures::StateMode::TV;
        const Procedures::AllProperties all = Procedures::PropertiesAt(mode, t, x);
        const Procedures::StatePointResult& state = all.state;
        const bool hasState = std::isfinite(state.computed) && (P_ ? state.state.V > 0 : state.phase.phase != Procedures::Phase::None);
        if (!showResult(state.status, hasState, extrapolate_, out)) {
            if (state.status == Status::MissingInput)
                out.fail(P_ ? "missing input: T and P must be positive" : "missing input: T and V must be positive");
            else if (P_ && state.status == Status::NoResult && std::isfinite(t.kelvin()))
                out.fail("no result: no molar volume found at this T and P");
            return;
        }
        const Procedures::StatePoint& s = state.state;
        out.phase = Procedures::PhaseWords(state.phase);
        if (slotP_ >= 0)
            out.values[slotP_] = s.P;
        if (slotV_ >= 0)
            out.values[slotV_] = s.V;
        if (slotRho_ >= 0)
            out.values[slotRho_] = Procedures::DensityKgPerM3(s.V);
        if (!s.complete()) {
            out.fail("no result: the pressure at this T and V is not positive");
            return;
        }
        double* v = out.values + first_;
        // The columns without a result, grouped by why.
        std::string missing;
        Status missingWhy = Status::Ok;
        std::string reasons;
        auto flush = [&] {
            if (missing.empty())
                return;
            if (!reasons.empty())
                reasons += "; ";
            reasons += "no result for " + missing;
            if (missingWhy == Status::TwoPhase)
                reasons += ": liquid + vapour, no single-phase value";
            else if (missingWhy == Status::Unphysical)
                reasons += ": the equation gives Cv, Cp or w\u00b2 \u2264 0 here, outside the range of its data";
            else if (missingWhy == Status::OutOfRange)
                reasons += std::string(": ") + Procedures::OutOfRangeWords;
            missing.clear();
        };
        auto put = [&](std::size_t i, Status status, double value) {
            if ((status == Status::Ok || (status == Status::OutOfRange && extrapolate_)) && std::isfinite(value)) {
                v[i] = value;
                return;
            }
            if (status != missingWhy)
                flush();
            missingWhy = status;
            if (!missing.empty())
                missing += ", ";
            missing += propertyColumns[i];
        };
        put(0, all.fugacity.status, all.fugacity.f);
        put(1, all.fugacity.status, all.fugacity.coefficient);
        for (int i = 0; i < 5; ++i) {
            put(2 + i, all.functions[i].status, all.functions[i].tripleScale);
            put(7 + i, all.functions[i].status, all.functions[i].roomScale);
        }
        put(12, all.capacities[0].status, all.capacities[0].value);
        put(13, all.capacities[1].status, all.capacities[1].value);
        for (int i = 0; i < 4; ++i)
            put(14 + i, all.special[i].status, all.special[i].value);
        flush();
        if (!reasons.empty())
            out.fail(state.status == Status::OutOfRange ? "extrapolated; " + reasons : reasons);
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

const char* const phaseColumns[] = {"VL_cm3_mol", "VV_cm3_mol", "rhoL_g_cm3", "rhoV_g_cm3", "fL_MPa", "fV_MPa", "sigma_N_m"};

class SaturationCommand : public Command {
public:
    explicit SaturationCommand(Procedures::Homogenizes mode) : mode_(mode) {}

    std::vector<std::string> bind(const std::vector<std::string>& header) override
    {
        T_ = TemperatureInput::bind(header);
        P_ = oneOf(header, {PressureMPa});
        if (T_ && P_)
            throw UsageError(std::string("give either ") + T_->column.name + " or " + PressureMPa + ", not both");
        if (!T_ && !P_)
            throw UsageError("the input names no temperature (T_K or T_C) or pressure (P_MPa) column");
        std::vector<std::string> names;
        if (T_) {
            names = {PressureMPa};
        } else {
            names = {TemperatureKelvin, TemperatureCelsius};
        }
        first_ = names.size();
        for (const char* name : phaseColumns)
            names.push_back(name);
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
            in.entry = t.number;
            in.unit = t.unit;
        } else {
            if (!readNumber(block, r, *P_, in.entry, out))
                return;
            in.given = Procedures::Given::Pressure;
        }
        const Procedures::HomogenizationResult h = Procedures::Homogenization(in);
        if (h.status == Status::MissingInput) {
            out.fail(T_ ? "missing input: T must be positive as given" : "missing input: P must be positive");
            return;
        }
        if (h.status != Status::Ok) {
            out.fail(NoSolution);
            return;
        }
        if (T_) {
            out.values[0] = h.result;
        } else {
            out.values[0] = shownKelvin(h.result);
            out.values[1] = out.values[0] - Procedures::CelsiusOffset;
        }
        double* v = out.values + first_;
        v[0] = h.phases.volumes[0];
        v[1] = h.phases.volumes[1];
        setIf(out, first_ + 2, h.phases.volumes[0] > 0, h.densities[0]);
        setIf(out, first_ + 3, h.phases.volumes[1] > 0, h.densities[1]);
        v[4] = h.phases.fugacities[0];
        v[5] = h.phases.fugacities[1];
        setIf(out, first_ + 6, h.hasSurfaceTension, h.surfaceTension);
        switch (h.source) {
        case Procedures::CoexistenceSource::Iteration:
            v[7] = double(h.pass);
            break;
        case Procedures::CoexistenceSource::CriticalPoint:
            v[7] = 0.0;
            out.status = "ok: at the critical point, one phase";
            break;
        case Procedures::CoexistenceSource::DirectSolution:
            out.status = "ok: direct solution of the phase equilibrium";
            break;
        }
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
        std::vector<std::string> names = {"Th_K", "Th_C"};
        if (T_)
            for (const char* name : {"P_MPa", "fracL", "fracV", "VL_cm3_mol", "VV_cm3_mol", "rhoL_g_cm3", "rhoV_g_cm3", "sigma_N_m"})
                names.push_back(name);
        return names;
    }

    void compute(const Csv::Block& block, std::size_t r, RowOutcome& out) const override
    {
        double V = 0.0;
        if (!V_.read(block, r, V, out))
            return;
        Procedures::TemperatureEntry t;
        if (T_ && !T_->read(block, r, t, out))
            return;
        const Procedures::HomogenizationTemperatureResult th = Procedures::HomogenizationTemperature(V);
        if (th.status != Status::Ok) {
            out.fail("error: no homogenization temperature on the saturation curve for this molar volume");
            return;
        }
        out.values[0] = shownKelvin(th.kelvin);
        out.values[1] = out.values[0] - Procedures::CelsiusOffset;
        if (!T_)
            return;
        const Procedures::LiquidVapourResult lv = Procedures::LiquidVapourEquilibrium(V, th.celsius, t.kelvin());
        if (lv.status == Status::MissingInput) {
            out.fail("missing input: T must lie above 273.16 K and below the homogenization temperature");
            return;
        }
        if (lv.status != Status::Ok) {
            out.fail(NoSolution);
            return;
        }
        out.values[2] = lv.P;
        if (lv.fractionStatus == Status::Ok) {
            out.values[3] = lv.liquidFraction;
            out.values[4] = lv.vapourFraction;
        }
        out.values[5] = lv.phases.volumes[0];
        out.values[6] = lv.phases.volumes[1];
        out.values[7] = lv.densities[0];
        out.values[8] = lv.densities[1];
        setIf(out, 9, lv.hasSurfaceTension, lv.surfaceTension);
        if (lv.fractionStatus != Status::Ok)
            out.fail("error: the molar volume does not split into the coexisting phases");
        else if (lv.source == Procedures::CoexistenceSource::DirectSolution)
            out.status = "ok: direct solution of the phase equilibrium";
    }

private:
    VolumeInput V_;
    std::optional<TemperatureInput> T_;
};

} // namespace

std::unique_ptr<Command> pressureCommand(bool extrapolate) { return std::make_unique<PressureCommand>(extrapolate); }
std::unique_ptr<Command> volumeCommand(bool extrapolate) { return std::make_unique<VolumeCommand>(extrapolate); }
std::unique_ptr<Command> temperatureCommand(bool extrapolate) { return std::make_unique<TemperatureCommand>(extrapolate); }
std::unique_ptr<Command> propertiesCommand(bool extrapolate) { return std::make_unique<PropertiesCommand>(extrapolate); }
std::unique_ptr<Command> saturationCommand(Procedures::Homogenizes mode) { return std::make_unique<SaturationCommand>(mode); }
std::unique_ptr<Command> homogenizationCommand() { return std::make_unique<HomogenizationCommand>(); }

// ---------------------------------------------------------------- isochore

Summary runIsochore(const IsochoreRequest& request, const Output& output)
{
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
    std::string text = std::string(TemperatureCelsius) + sep + PressureMPa + sep + "phase" + sep + "status\n";
    Summary summary;
    Progress progress(output.progressLabel);
    constexpr std::size_t Flush = 1 << 16;
    Procedures::ForEachIsochoreRow(request.V, request.range, request.rows, [&](const Procedures::IsochoreRow& row) {
        ++summary.rows;
        Csv::appendNumber(text, row.celsius);
        text += sep;
        if (row.hasResult) {
            Csv::appendNumber(text, row.P);
            text += sep;
            Csv::appendField(text, Procedures::PhaseWords(row.phase), output.separator);
            text += sep;
            text += "ok\n";
        } else {
            text += sep;
            text += sep;
            text += "no result\n";
            if (summary.failed++ == 0) {
                summary.firstFailedRow = summary.rows;
                summary.firstFailure = "no result";
            }
        }
        if (text.size() >= Flush) {
            write(output, text);
            text.clear();
            progress.update(summary.rows);
        }
    });
    write(output, text);
    return summary;
}

} // namespace Cli
