// The isochore: the pressure along one molar volume over a range of
// temperatures in degrees Celsius, as the table and the export file give it.
#include "Procedures.h"

#include <cmath>

namespace Procedures {

namespace {

// How many rows the table (temperature accumulated in kelvin) or the export
// (in degrees Celsius) would have; both stop counting at limit + 1 rows, so
// that a step too small to advance the sum ends too.
std::int64_t countRows(const IsochoreRange& r, IsochoreRows rows, std::int64_t limit)
{
    const double offset = rows == IsochoreRows::Table ? CelsiusOffset : 0.0;
    const double top = r.maximum + offset;
    double t = r.minimum - r.step + offset;
    std::int64_t n = 0;
    while (n <= limit) {
        t += r.step;
        if (t > top)
            break;
        ++n;
    }
    return n;
}

} // namespace

IsochoreCheck CheckIsochoreRange(const IsochoreRange& r)
{
    IsochoreCheck check;
    check.minimumFault = r.minimum < 0;
    check.maximumFault = r.minimum >= r.maximum;
    check.stepFault = r.step <= 0;
    // Not-a-number fails every comparison: such a field is a fault too.
    check.minimumFault = check.minimumFault || std::isnan(r.minimum);
    check.maximumFault = check.maximumFault || std::isnan(r.maximum);
    check.stepFault = check.stepFault || std::isnan(r.step);
    if (check.valid()
        && (countRows(r, IsochoreRows::Table, IsochoreMaxRows) > IsochoreMaxRows
            || countRows(r, IsochoreRows::Export, IsochoreMaxRows) > IsochoreMaxRows))
        check.stepFault = true;
    return check;
}

bool HasIsochoreVolume(double V)
{
    return V > 0 && std::isfinite(DensityGPerCm3(V));
}

std::int64_t IsochoreRowCount(const IsochoreRange& range, IsochoreRows rows)
{
    return countRows(range, rows, IsochoreMaxRows);
}

std::int64_t ForEachIsochoreRow(double V, const IsochoreRange& r, IsochoreRows rows,
                                const std::function<void(const IsochoreRow&)>& visit, const std::atomic<bool>* stop)
{
    if (!HasIsochoreVolume(V) || !CheckIsochoreRange(r).valid())
        return 0;
    // Looked at every 4096 rows, a few milliseconds of work.
    const auto stopped = [stop](std::int64_t n) { return stop && (n & 0xFFF) == 0 && stop->load(std::memory_order_relaxed); };
    std::int64_t n = 0;
    if (rows == IsochoreRows::Table) {
        const double top = r.maximum + CelsiusOffset;
        double T = r.minimum - r.step + CelsiusOffset;
        while (n < IsochoreMaxRows) {
            T += r.step;
            if (T > top || stopped(n))
                break;
            const double p = Globals::Haar_Pressure(T, V);
            visit({T - CelsiusOffset, p, std::isfinite(p)});
            ++n;
        }
    } else {
        double t = r.minimum - r.step;
        while (n < IsochoreMaxRows) {
            t += r.step;
            if (t > r.maximum || stopped(n))
                break;
            const double p = Globals::Haar_Pressure(t + CelsiusOffset, V);
            visit({t, p, std::isfinite(p)});
            ++n;
        }
    }
    return n;
}

IsochoreResult IsochoreAt(double V, const IsochoreRange& range, IsochoreRows rows)
{
    IsochoreResult out;
    out.check = CheckIsochoreRange(range);
    if (!HasIsochoreVolume(V))
        return out;
    out.density = DensityGPerCm3(V);
    if (!out.check.valid())
        return out;
    out.status = Status::Ok;
    out.rows.reserve(std::size_t(countRows(range, rows, IsochoreMaxRows)));
    ForEachIsochoreRow(V, range, rows, [&out](const IsochoreRow& row) { out.rows.push_back(row); });
    return out;
}

} // namespace Procedures
