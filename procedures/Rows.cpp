/*
 * Turns the procedures' results into table rows. Each row function calls one procedure, writes its
 * numbers into the caller's NaN-filled array at fixed column slots, and records the phase and the
 * status text in a RowStatus. The helper `shows` decides whether a result is shown. A result is
 * shown when it is Ok, or when it is out of range, the run extrapolates and there is a value;
 * otherwise `shows` writes the failure, and the caller adds text for the statuses it leaves alone.
 * Temperatures go through `shown` so that they appear on the run's scale.
 */
#include "Rows.h"

#include <cmath>

namespace Procedures {

// The order must match the slots PropertiesRow passes to `put`: 0–1 fugacity, 2–6 triple-point
// scale, 7–11 room scale, 12–13 heat capacities, 14–17 special properties. These names are also
// the ones listed in a row's "no result for" text.
const char* const PropertyColumns[PropertyCount] = {
    "f_MPa", "phi",
    "U_J_mol", "H_J_mol", "S_J_molK", "A_J_mol", "G_J_mol",
    "U_J_mol_25C", "H_J_mol_25C", "S_J_molK_25C", "A_J_mol_25C", "G_J_mol_25C",
    "Cv_J_molK", "Cp_J_molK", "w_m_s", "muJT_K_MPa", "eta_Pa_s", "eps_r",
};
const char* const CoexistenceColumns[CoexistenceCount] = {"VL_cm3_mol", "VV_cm3_mol", "rhoL_g_cm3", "rhoV_g_cm3",
                                                          "fL_MPa", "fV_MPa", "sigma_N_m"};
const char* const HomogenizationColumns[HomogenizationCount] = {"Th_K", "Th_C", "P_MPa", "fracL", "fracV",
                                                                "VL_cm3_mol", "VV_cm3_mol", "rhoL_g_cm3", "rhoV_g_cm3",
                                                                "sigma_N_m"};

namespace {

const char* const NoSolution = "no solution";

// The slot keeps its NaN unless the value applies and is finite, e.g. a density whose phase volume
// is not positive.
void setIf(double* values, std::size_t slot, bool shown, double value)
{
    if (shown && std::isfinite(value))
        values[slot] = value;
}

// Whether a row shows its result: inside the equation's range, or outside
// it where the run asks for extrapolated values and the equation gives one
// (the status then says "extrapolated").  Otherwise the row fails with the
// reason (for a status that has none here, the caller's), and false.
bool shows(Status status, bool hasValue, const RowOptions& o, RowStatus& out)
{
    if (status == Status::Ok)
        return true;
    // Without extrapolation, or where the equation gave no value, an out-of-range row fails with
    // the full "no result: outside the range …" words.
    if (status == Status::OutOfRange && o.extrapolate && hasValue) {
        out.status = "extrapolated";
        return true;
    }
    if (status == Status::OutOfRange || status == Status::NoResult)
        out.fail(StatusWords(status));
    return false;
}

// A temperature of the equation (K) as the row shows it.
double shown(double T68, const RowOptions& o) { return FromEquationScale(T68, o.scale); }

} // namespace

void PressureRow(double T, double V, double* values, RowStatus& out, const RowOptions& o)
{
    const PressureResult p = PressureAt(T, V);
    // A pressure counts as a value only where a phase was found for it.
    if (shows(p.status, p.phase.phase != Phase::None, o, out)) {
        values[0] = p.P;
        out.setPhase(p.phase);
    } else if (p.status == Status::MissingInput) {
        out.fail("missing input: T and V must be positive");
    }
}

void VolumeRow(double T, double P, FirstApproach approach, double V0, double* values, RowStatus& out, const RowOptions& o)
{
    const VolumeResult v = MolarVolumeAt(T, P, approach, V0);
    // A molar volume counts as a value only when it is positive.
    if (shows(v.status, v.V > 0, o, out)) {
        values[0] = v.V;
        values[1] = v.density;
        out.setPhase(v.phase);
    } else if (v.status == Status::MissingInput) {
        out.fail("missing input: T and P must be positive");
    } else if (v.status == Status::ChangeFirstApproach) {
        out.fail("no root: change first approach");
    }
}

void TemperatureRow(double P, double V, FirstApproach approach, double T0, double* values, RowStatus& out,
                    const RowOptions& o)
{
    const TemperatureResult t = TemperatureAt(P, V, approach, T0);
    if (shows(t.status, t.T > 0, o, out)) {
        // T_C is derived from the already converted kelvin, so both columns share the row's scale.
        values[0] = shown(t.T, o);
        values[1] = values[0] - CelsiusOffset;
        out.setPhase(t.phase);
    } else if (t.status == Status::MissingInput) {
        out.fail("missing input: P and V must be positive");
    } else if (t.status == Status::ChangeFirstApproach) {
        out.fail("no root: change first approach");
    }
}

void PropertiesRow(StateMode mode, TemperatureEntry T, double entry, double* stateValues, double* v, RowStatus& out,
                   const RowOptions& o)
{
    const bool byPressure = mode == StateMode::TP;
    const AllProperties all = PropertiesAt(mode, T, entry);
    const StatePointResult& state = all.state;
    // In T-P mode the state needs a positive computed volume; in T-V mode it needs a found phase.
    // In both modes the computed quantity must be finite.
    const bool hasState = std::isfinite(state.computed) && (byPressure ? state.state.V > 0 : state.phase.phase != Phase::None);
    if (!shows(state.status, hasState, o, out)) {
        if (state.status == Status::MissingInput)
            out.fail(byPressure ? "missing input: T and P must be positive" : "missing input: T and V must be positive");
        else if (byPressure && state.status == Status::NoResult && std::isfinite(T.kelvin()))
            out.fail("no result: no molar volume found at this T and P");
        return;
    }
    const StatePoint& s = state.state;
    out.setPhase(state.phase);
    // These are written before the completeness check, so a row that fails just below still shows
    // its P, V and density.
    stateValues[0] = s.P;
    stateValues[1] = s.V;
    stateValues[2] = DensityKgPerM3(s.V);
    if (!s.complete()) {
        out.fail("no result: the pressure at this T and V is not positive");
        return;
    }
    // The columns without a result, grouped by why: "no result for A, B:
    // why; no result for C: why", written straight into the status.
    std::string& text = out.status;
    bool any = false;        // a column without a result so far
    bool open = false;       // a group's names are being listed
    bool grouped = false;    // a group has been started
    Status why = Status::Ok;
    // Appends the reason of the open group once; it does nothing when no group is open, so the
    // final call is harmless when every column had a result. NoResult adds no reason.
    auto close = [&] {
        if (!open)
            return;
        if (why == Status::TwoPhase)
            text += ": liquid + vapour, no single-phase value";
        else if (why == Status::Unphysical)
            text += ": the equation gives Cv, Cp or w\u00b2 \u2264 0 here, outside the range of its data";
        else if (why == Status::OutOfRange)
            text.append(": ").append(OutOfRangeWords);
        open = false;
    };
    // Example: fugacity NoResult, then Cv and Cp Unphysical, gives "no result for f_MPa, phi; no
    // result for Cv_J_molK, Cp_J_molK: the equation gives …". A status equal to the previous
    // failing column's joins its group; otherwise a new group starts.
    auto put = [&](std::size_t i, Status status, double value) {
        if ((status == Status::Ok || (status == Status::OutOfRange && o.extrapolate)) && std::isfinite(value)) {
            v[i] = value;
            return;
        }
        if (!any) {
            // The first failing column replaces the text. For an extrapolated state the text keeps
            // "extrapolated; " in front, because `shows` had set "extrapolated" only.
            text.assign(state.status == Status::OutOfRange ? "extrapolated; " : "");
            any = true;
        } else if (status != why) {
            close();
        }
        why = status;
        if (open) {
            text += ", ";
        } else {
            if (grouped)
                text += "; ";
            text += "no result for ";
            open = grouped = true;
        }
        text += PropertyColumns[i];
    };
    put(0, all.fugacity.status, all.fugacity.f);
    put(1, all.fugacity.status, all.fugacity.coefficient);
    // Each function fills its triple-scale slot and its room-scale slot from one status, so a
    // failing function lists both names side by side.
    for (int i = 0; i < 5; ++i) {
        put(2 + i, all.functions[i].status, all.functions[i].tripleScale);
        put(7 + i, all.functions[i].status, all.functions[i].roomScale);
    }
    put(12, all.capacities[0].status, all.capacities[0].value);
    put(13, all.capacities[1].status, all.capacities[1].value);
    for (int i = 0; i < 4; ++i)
        put(14 + i, all.special[i].status, all.special[i].value);
    close();
    // One missing column fails the whole row, while the columns with results keep their values.
    if (any)
        out.failed = true;
}

void SaturationRow(const HomogenizationInput& in, double* head, double* v, RowStatus& out, const RowOptions& o)
{
    const bool byTemperature = in.given == Given::Temperature;
    const HomogenizationResult h = Homogenization(in);
    if (h.status == Status::MissingInput) {
        out.fail(byTemperature ? "missing input: T must be positive as given" : "missing input: P must be positive");
        return;
    }
    // The text becomes "no solution: " followed by the critical-point words.
    if (h.status == Status::AboveCriticalTemperature || h.status == Status::AboveCriticalPressure) {
        out.failText().append(NoSolution).append(": ").append(StatusWords(h.status));
        return;
    }
    if (h.status != Status::Ok) {
        out.fail(NoSolution);
        return;
    }
    // Given a temperature, the result is a pressure and is shown as it is. Given a pressure, the
    // result is a temperature, converted to the row's scale and followed by its Celsius value.
    head[0] = byTemperature ? h.result : shown(h.result, o);
    if (!byTemperature)
        head[1] = head[0] - CelsiusOffset;
    v[0] = h.phases.volumes[0];
    v[1] = h.phases.volumes[1];
    // A density is shown only beside a positive volume of its phase.
    setIf(v, 2, h.phases.volumes[0] > 0, h.densities[0]);
    setIf(v, 3, h.phases.volumes[1] > 0, h.densities[1]);
    v[4] = h.phases.fugacities[0];
    v[5] = h.phases.fugacities[1];
    setIf(v, 6, h.hasSurfaceTension, h.surfaceTension);
    // Slot 7 holds the pass count after iteration, 0 at the critical point, and stays NaN for a
    // direct solution. The two remarks keep `failed` false.
    switch (h.source) {
    case CoexistenceSource::Iteration:
        v[7] = double(h.pass);
        break;
    case CoexistenceSource::CriticalPoint:
        v[7] = 0.0;
        out.status = "ok: at the critical point, one phase";
        break;
    case CoexistenceSource::DirectSolution:
        out.status = "ok: direct solution of the phase equilibrium";
        break;
    }
}

void HomogenizationRow(double V, const TemperatureEntry* T, double* values, RowStatus& out, const RowOptions& o)
{
    const HomogenizationTemperatureResult th = HomogenizationTemperature(V);
    // Any status other than Ok gives this same text.
    if (th.status != Status::Ok) {
        out.fail("error: no homogenization temperature on the saturation curve for this molar volume");
        return;
    }
    values[0] = shown(th.kelvin, o);
    values[1] = values[0] - CelsiusOffset;
    // Without a temperature the row ends after Th_K and Th_C.
    if (!T)
        return;
    // The homogenization temperature goes in as Celsius and the given temperature as kelvin.
    const LiquidVapourResult lv = LiquidVapourEquilibrium(V, th.celsius, T->kelvin());
    if (lv.status == Status::MissingInput) {
        out.fail("missing input: T must lie above 273.16 K and below the homogenization temperature");
        return;
    }
    if (lv.status != Status::Ok) {
        out.fail(NoSolution);
        return;
    }
    values[2] = lv.P;
    // The fractions are written only where the volume split. Otherwise the phase columns are still
    // filled, and the row is marked failed below.
    if (lv.fractionStatus == Status::Ok) {
        values[3] = lv.liquidFraction;
        values[4] = lv.vapourFraction;
    }
    values[5] = lv.phases.volumes[0];
    values[6] = lv.phases.volumes[1];
    values[7] = lv.densities[0];
    values[8] = lv.densities[1];
    setIf(values, 9, lv.hasSurfaceTension, lv.surfaceTension);
    if (lv.fractionStatus != Status::Ok)
        out.fail("error: the molar volume does not split into the coexisting phases");
    else if (lv.source == CoexistenceSource::DirectSolution)
        out.status = "ok: direct solution of the phase equilibrium";
}

} // namespace Procedures
