// The isochore: the state of one molar volume over a range of temperatures
// in degrees Celsius, as the table and the export file give it.  Below the
// homogenization temperature of the volume the closed volume holds liquid
// and vapour, at the coexistence pressure.
#include "Procedures.h"

#include <cmath>

namespace Procedures {

namespace {

double rowTemperature(const IsochoreRange& r, std::int64_t i) { return r.minimum + double(i) * r.step; }

// How many rows a range gives, stopping at limit + 1.
std::int64_t countRows(const IsochoreRange& r, std::int64_t limit)
{
    const double span = (r.maximum - r.minimum) / r.step;
    if (!(span >= 0.0))
        return 0;
    if (span > double(limit))
        return limit + 1;
    auto n = std::int64_t(std::floor(span)) + 1;
    // The rounding of min + i step may take the last row just past the maximum
    // or leave one more just below it.
    while (n > 0 && rowTemperature(r, n - 1) > r.maximum)
        --n;
    if (n <= limit && rowTemperature(r, n) <= r.maximum)
        ++n;
    return n;
}

} // namespace

IsochoreCheck CheckIsochoreRange(const IsochoreRange& r)
{
    IsochoreCheck check;
    check.minimumFault = !(r.minimum >= 0) || !std::isfinite(r.minimum);
    check.maximumFault = !(r.maximum > r.minimum) || !std::isfinite(r.maximum);
    check.stepFault = !(r.step > 0) || !std::isfinite(r.step);
    if (check.valid() && countRows(r, IsochoreMaxRows) > IsochoreMaxRows)
        check.stepFault = true;
    return check;
}

bool HasIsochoreVolume(double V)
{
    return V > 0 && std::isfinite(DensityGPerCm3(V));
}

std::int64_t IsochoreRowCount(const IsochoreRange& range, IsochoreRows)
{
    return countRows(range, IsochoreMaxRows);
}

namespace {

// Above the homogenization temperature of its volume (above the triple
// point when the volume never meets the curve) an isochore is one phase,
// and its rows need no coexistence point.
struct Isochore {
    double V = 0.0;
    double onePhaseFrom = 0.0;   // K

    explicit Isochore(double volume) : V(volume)
    {
        const Globals::Coexistence th = Globals::LiquidVapourAtVolume(V);
        onePhaseFrom = th.found ? th.T : TriplePointTemperature;
    }

    IsochoreRow row(double celsius, TemperatureScale scale = TemperatureScale::IPTS68) const
    {
        IsochoreRow out;
        out.celsius = celsius;
        const double T = ToEquationScale(celsius + CelsiusOffset, scale);
        if (T > onePhaseFrom) {
            PhaseState& s = out.phase;
            s.phase = T >= CriticalTemperature ? Phase::Supercritical : V < CriticalVolume ? Phase::Liquid : Phase::Vapour;
            s.P = Globals::Haar_Pressure(T, V);
            s.ice = StableIce(T, s.P);
            s.metastable = s.ice != Ice::None;
        } else {
            out.phase = PhaseOfVolume(T, V);
        }
        out.P = out.phase.P;
        out.hasResult = std::isfinite(out.P) && out.P > 0.0 && out.phase.phase != Phase::None;
        return out;
    }
};

} // namespace

IsochoreRow IsochoreRowAt(double V, double celsius)
{
    return Isochore(V).row(celsius);
}

std::int64_t ForEachIsochoreRow(double V, const IsochoreRange& r, IsochoreRows,
                                const std::function<void(const IsochoreRow&)>& visit, const std::atomic<bool>* stop)
{
    if (!HasIsochoreVolume(V) || !CheckIsochoreRange(r).valid())
        return 0;
    // Looked at every 4096 rows, a few milliseconds of work.
    const auto stopped = [stop](std::int64_t n) { return stop && (n & 0xFFF) == 0 && stop->load(std::memory_order_relaxed); };
    const std::int64_t rows = countRows(r, IsochoreMaxRows);
    const Isochore isochore(V);
    std::int64_t n = 0;
    for (; n < rows && !stopped(n); ++n)
        visit(isochore.row(rowTemperature(r, n), r.scale));
    return n;
}

IsochoreResult IsochoreAt(double V, const IsochoreRange& range, IsochoreRows rows)
{
    IsochoreResult out;
    out.check = CheckIsochoreRange(range);
    if (!HasIsochoreVolume(V))
        return out;
    out.density = DensityGPerCm3(V);
    out.homogenization = HomogenizationTemperature(V);
    if (!out.check.valid())
        return out;
    out.status = Status::Ok;
    out.rows.reserve(std::size_t(countRows(range, IsochoreMaxRows)));
    ForEachIsochoreRow(V, range, rows, [&out](const IsochoreRow& row) { out.rows.push_back(row); });
    return out;
}

} // namespace Procedures
