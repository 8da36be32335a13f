// varnel_diz._core: the procedures' rows over NumPy arrays.  It only
// converts and loops: every rule that decides a value, a phase or a status
// is the procedures' (Rows.h), so the module gives the batch tool's rows.
//
// Each call takes 1-D float64 inputs of one length (the Python face
// broadcasts and flattens them) and returns (values, phase, status, texts):
// values, a list of columns of n each, NaN where a row has none; the phase code
// of each row (Procedures::PhaseCode, -1 for none); the index of each row's
// status into `texts`.  The work runs without the GIL in blocks of rows,
// spread over threads; Ctrl+C stops it between blocks.
#include "Rows.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace py = pybind11;
using namespace Procedures;

namespace {

using Input = py::array_t<double, py::array::c_style | py::array::forcecast>;

// Rows per block: a few milliseconds of work, so that Ctrl+C is answered
// at once and the threads share the blocks evenly.
constexpr std::size_t BlockRows = 1024;

// The row count shared by every input.
std::size_t lengthOf(std::initializer_list<const Input*> inputs)
{
    std::optional<std::size_t> n;
    for (const Input* a : inputs) {
        if (!a)
            continue;
        if (a->ndim() != 1)
            throw py::value_error("_core takes flat arrays");
        if (n && *n != std::size_t(a->shape(0)))
            throw py::value_error("_core takes arrays of one length");
        n = std::size_t(a->shape(0));
    }
    return n.value_or(0);
}

// The status texts of a run, each stored once: rows hold their index.
class Texts {
public:
    Texts() { texts_.push_back("ok"); }
    std::int32_t index(const std::string& text)
    {
        if (text == "ok")
            return 0;
        std::lock_guard<std::mutex> lock(mutex_);
        const auto [it, added] = index_.try_emplace(text, std::int32_t(texts_.size()));
        if (added)
            texts_.push_back(text);
        return it->second;
    }
    std::vector<std::string> take() { return std::move(texts_); }

private:
    std::mutex mutex_;
    std::vector<std::string> texts_;
    std::unordered_map<std::string, std::int32_t> index_;
};

int threadCount(std::optional<int> threads)
{
    if (!threads) {
        const unsigned n = std::thread::hardware_concurrency();
        return n > 0 ? int(n) : 1;
    }
    if (*threads < 1)
        throw py::value_error("threads must be 1 or more");
    return *threads;
}

// Runs work(stop) on `threads` threads without the GIL; the calling thread
// watches for Ctrl+C meanwhile and raises the stop flag when it comes.
template <class Work>
void runWatched(int threads, Work&& work)
{
    std::atomic<bool> stop{false};
    std::atomic<int> running{threads};
    std::mutex mutex;
    std::condition_variable done;
    bool interrupted = false;
    {
        py::gil_scoped_release release;
        std::vector<std::thread> pool;
        pool.reserve(std::size_t(threads));
        for (int t = 0; t < threads; ++t)
            pool.emplace_back([&] {
                work(stop);
                std::lock_guard<std::mutex> lock(mutex);
                if (--running == 0)
                    done.notify_all();
            });
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(mutex);
                if (done.wait_for(lock, std::chrono::milliseconds(50), [&] { return running == 0; }))
                    break;
            }
            py::gil_scoped_acquire acquire;
            if (PyErr_CheckSignals() != 0) {
                interrupted = true;
                stop = true;
                break;
            }
        }
        for (std::thread& t : pool)
            t.join();
    }
    if (interrupted)
        throw py::error_already_set();
}

// A number as the user would have typed it, in the shortest form that reads back.
std::string numberText(double x)
{
    if (std::isnan(x))
        return "nan";
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, x);
    return std::string(buffer, r.ptr);
}

// A value that is not a finite number is not a number to read, as in a table.
bool readInput(double x, const char* name, RowStatus& out)
{
    if (std::isfinite(x))
        return true;
    out.fail(std::string(name) + " '" + numberText(x) + "' is not a number");
    return false;
}

// How a molar volume is given: the volume, or a density.
enum class VolumeKind { Volume, DensityKgM3, DensityGCm3 };
const char* volumeName(VolumeKind kind)
{
    switch (kind) {
    case VolumeKind::DensityKgM3: return "rho_kg_m3";
    case VolumeKind::DensityGCm3: return "rho_g_cm3";
    case VolumeKind::Volume: break;
    }
    return "V_cm3_mol";
}

// A density of 0 or below gives a molar volume of 0: a missing input.
bool readVolume(double x, VolumeKind kind, double& V, RowStatus& out)
{
    const char* name = volumeName(kind);
    if (!readInput(x, name, out))
        return false;
    if (kind == VolumeKind::DensityKgM3)
        V = x > 0 ? 18015.28 / x : 0.0;
    else if (kind == VolumeKind::DensityGCm3)
        V = x > 0 ? MolarMass / x : 0.0;
    else
        V = x;
    if (!std::isfinite(V)) {
        out.fail(std::string(name) + " '" + numberText(x) + "' is out of range: its molar volume is beyond the range of numbers");
        return false;
    }
    return true;
}

const char* temperatureName(bool celsius) { return celsius ? "T_C" : "T_K"; }

TemperatureEntry entryOf(double x, bool celsius)
{
    return {x, celsius ? TemperatureUnit::Celsius : TemperatureUnit::Kelvin};
}

// The first approach of a row: automatic where none is given or it is NaN
// (an empty cell), otherwise manual.
bool readStart(const double* starts, std::size_t i, const char* name, FirstApproach& approach, double& start, RowStatus& out)
{
    approach = FirstApproach::Automatic;
    if (!starts || std::isnan(starts[i]))
        return true;
    approach = FirstApproach::Manual;
    start = starts[i];
    return readInput(start, name, out);
}

// Columns of n float64 values each, apart, so that a column outlives the
// others alone; and their data pointers.
py::list newColumns(std::size_t count, std::size_t n, std::vector<double*>& data)
{
    py::list columns;
    data.clear();
    for (std::size_t c = 0; c < count; ++c) {
        py::array_t<double> column(static_cast<py::ssize_t>(n));
        data.push_back(column.mutable_data());
        columns.append(std::move(column));
    }
    return columns;
}

// Computes row(i, values, status) for every row; returns the module's tuple.
template <class Row>
py::tuple runRows(std::size_t n, std::size_t columns, std::optional<int> threads, Row&& row)
{
    std::vector<double*> v;
    py::list values = newColumns(columns, n, v);
    py::array_t<std::int32_t> phase(static_cast<py::ssize_t>(n));
    py::array_t<std::int32_t> status(static_cast<py::ssize_t>(n));
    std::int32_t* ph = phase.mutable_data();
    std::int32_t* st = status.mutable_data();
    Texts texts;
    const std::size_t blocks = (n + BlockRows - 1) / BlockRows;
    std::atomic<std::size_t> next{0};
    auto work = [&](const std::atomic<bool>& stop) {
        // A block's rows side by side, then copied into the columns: each
        // column is written in one run rather than a value at a time.
        std::vector<double> block(std::min(n, BlockRows) * columns);
        RowStatus out;   // reused: its text keeps its buffer from row to row
        for (std::size_t b; !stop && (b = next.fetch_add(1)) < blocks;) {
            const std::size_t first = b * BlockRows;
            const std::size_t count = std::min(n, first + BlockRows) - first;
            std::fill(block.begin(), block.begin() + std::ptrdiff_t(count * columns), std::nan(""));
            for (std::size_t k = 0; k < count; ++k) {
                out.reset();
                row(first + k, block.data() + k * columns, out);
                ph[first + k] = out.hasPhase ? PhaseCode(out.phase) : -1;
                st[first + k] = texts.index(out.status);
            }
            for (std::size_t c = 0; c < columns; ++c) {
                double* column = v[c] + first;
                for (std::size_t k = 0; k < count; ++k)
                    column[k] = block[k * columns + c];
            }
        }
    };
    const int t = int(std::min<std::size_t>(std::size_t(threadCount(threads)), std::max<std::size_t>(blocks, 1)));
    if (n <= BlockRows) {
        std::atomic<bool> never{false};
        py::gil_scoped_release release;
        work(never);
    } else {
        runWatched(t, work);
    }
    return py::make_tuple(values, phase, status, texts.take());
}

const double* dataOf(const std::optional<Input>& a) { return a ? a->data() : nullptr; }

} // namespace

PYBIND11_MODULE(_core, m)
{
    m.doc() = "The procedures over flat float64 arrays; see the varnel_diz package for the documented functions.";

    m.def("pressure", [](const Input& T, bool celsius, const Input& x, int kind, std::optional<int> threads) {
        const std::size_t n = lengthOf({&T, &x});
        const double* t = T.data();
        const double* xs = x.data();
        return runRows(n, 1, threads, [&](std::size_t i, double* values, RowStatus& out) {
            double V = 0.0;
            if (!readInput(t[i], temperatureName(celsius), out) || !readVolume(xs[i], VolumeKind(kind), V, out))
                return;
            PressureRow(entryOf(t[i], celsius).kelvin(), V, values, out);
        });
    }, py::arg("T"), py::arg("celsius"), py::arg("x"), py::arg("kind"), py::arg("threads") = py::none());

    m.def("volume", [](const Input& T, bool celsius, const Input& P, const std::optional<Input>& V0, std::optional<int> threads) {
        const std::size_t n = lengthOf({&T, &P, V0 ? &*V0 : nullptr});
        const double* t = T.data();
        const double* p = P.data();
        const double* v0 = dataOf(V0);
        return runRows(n, 2, threads, [&](std::size_t i, double* values, RowStatus& out) {
            FirstApproach approach;
            double start = 0.0;
            if (!readInput(t[i], temperatureName(celsius), out) || !readInput(p[i], "P_MPa", out)
                || !readStart(v0, i, "V0_cm3_mol", approach, start, out))
                return;
            VolumeRow(entryOf(t[i], celsius).kelvin(), p[i], approach, start, values, out);
        });
    }, py::arg("T"), py::arg("celsius"), py::arg("P"), py::arg("V0") = py::none(), py::arg("threads") = py::none());

    m.def("temperature", [](const Input& P, const Input& x, int kind, const std::optional<Input>& T0, std::optional<int> threads) {
        const std::size_t n = lengthOf({&P, &x, T0 ? &*T0 : nullptr});
        const double* p = P.data();
        const double* xs = x.data();
        const double* t0 = dataOf(T0);
        return runRows(n, 2, threads, [&](std::size_t i, double* values, RowStatus& out) {
            double V = 0.0;
            FirstApproach approach;
            double start = 0.0;
            if (!readInput(p[i], "P_MPa", out) || !readVolume(xs[i], VolumeKind(kind), V, out)
                || !readStart(t0, i, "T0_K", approach, start, out))
                return;
            TemperatureRow(p[i], V, approach, start, values, out);
        });
    }, py::arg("P"), py::arg("x"), py::arg("kind"), py::arg("T0") = py::none(), py::arg("threads") = py::none());

    // Columns: P_MPa, V_cm3_mol, rho_kg_m3, then PropertyColumns.  kind -1:
    // x is a pressure.
    m.def("properties", [](const Input& T, bool celsius, const Input& x, int kind, std::optional<int> threads) {
        const std::size_t n = lengthOf({&T, &x});
        const double* t = T.data();
        const double* xs = x.data();
        return runRows(n, 3 + PropertyCount, threads, [&](std::size_t i, double* values, RowStatus& out) {
            double entry = 0.0;
            if (!readInput(t[i], temperatureName(celsius), out))
                return;
            if (kind < 0 ? !readInput(xs[i], "P_MPa", out) : !readVolume(xs[i], VolumeKind(kind), entry, out))
                return;
            if (kind < 0)
                entry = xs[i];
            PropertiesRow(kind < 0 ? StateMode::TP : StateMode::TV, entryOf(t[i], celsius), entry, values, values + 3, out);
        });
    }, py::arg("T"), py::arg("celsius"), py::arg("x"), py::arg("kind"), py::arg("threads") = py::none());

    // given: "T_K", "T_C" or "P_MPa".  Columns: P_MPa or T_K, T_C, then
    // CoexistenceColumns and passes.
    m.def("saturation", [](const Input& x, const std::string& given, bool vapour, std::optional<int> threads) {
        const std::size_t n = lengthOf({&x});
        const double* xs = x.data();
        const bool byPressure = given == "P_MPa";
        const std::size_t head = byPressure ? 2 : 1;
        return runRows(n, head + CoexistenceCount + 1, threads, [&](std::size_t i, double* values, RowStatus& out) {
            if (!readInput(xs[i], given.c_str(), out))
                return;
            HomogenizationInput in;
            in.mode = vapour ? Homogenizes::Vapour : Homogenizes::Liquid;
            in.given = byPressure ? Given::Pressure : Given::Temperature;
            in.entry = xs[i];
            in.unit = given == "T_C" ? TemperatureUnit::Celsius : TemperatureUnit::Kelvin;
            SaturationRow(in, values, values + head, out);
        });
    }, py::arg("x"), py::arg("given"), py::arg("vapour"), py::arg("threads") = py::none());

    // Columns: HomogenizationColumns (all ten; the last eight NaN without T).
    m.def("homogenization", [](const Input& x, int kind, const std::optional<Input>& T, bool celsius, std::optional<int> threads) {
        const std::size_t n = lengthOf({&x, T ? &*T : nullptr});
        const double* xs = x.data();
        const double* t = dataOf(T);
        return runRows(n, HomogenizationCount, threads, [&](std::size_t i, double* values, RowStatus& out) {
            double V = 0.0;
            if (!readVolume(xs[i], VolumeKind(kind), V, out))
                return;
            if (t && !readInput(t[i], temperatureName(celsius), out))
                return;
            const TemperatureEntry entry = t ? entryOf(t[i], celsius) : TemperatureEntry{};
            HomogenizationRow(V, t ? &entry : nullptr, values, out);
        });
    }, py::arg("x"), py::arg("kind"), py::arg("T") = py::none(), py::arg("celsius") = false, py::arg("threads") = py::none());

    // The rows of one isochore; ValueError for a range or molar volume
    // without one.  Columns: T_C, P_MPa.
    m.def("isochore", [](double x, int kind, double minimum, double maximum, double step) {
        double V = 0.0;
        RowStatus read;
        if (!readVolume(x, VolumeKind(kind), V, read))
            throw py::value_error(read.status);
        if (!HasIsochoreVolume(V))
            throw py::value_error("the molar volume must be positive (and not below about 1e-304 cm3/mol)");
        const IsochoreRange range{minimum, maximum, step};
        const IsochoreCheck check = CheckIsochoreRange(range);
        if (check.minimumFault)
            throw py::value_error("min_C must be 0 \u00b0C or above");
        if (check.maximumFault)
            throw py::value_error("max_C must lie above min_C");
        if (check.stepFault)
            throw py::value_error("step_C must be positive and give at most " + std::to_string(IsochoreMaxRows) + " rows");
        const std::size_t n = std::size_t(IsochoreRowCount(range, IsochoreRows::Table));
        std::vector<double*> v;
        py::list values = newColumns(2, n, v);
        py::array_t<std::int32_t> phase(static_cast<py::ssize_t>(n));
        py::array_t<std::int32_t> status(static_cast<py::ssize_t>(n));
        std::int32_t* ph = phase.mutable_data();
        std::int32_t* st = status.mutable_data();
        std::fill(v[0], v[0] + n, std::nan(""));
        std::fill(v[1], v[1] + n, std::nan(""));
        Texts texts;
        std::size_t i = 0;
        runWatched(1, [&](const std::atomic<bool>& stop) {
            ForEachIsochoreRow(V, range, IsochoreRows::Table, [&](const IsochoreRow& row) {
                if (i >= n)
                    return;
                v[0][i] = row.celsius;
                if (row.hasResult)
                    v[1][i] = row.P;
                ph[i] = row.hasResult ? PhaseCode(row.phase) : -1;
                st[i] = texts.index(IsochoreRowStatus(row));
                ++i;
            }, &stop);
        });
        return py::make_tuple(values, phase, status, texts.take());
    }, py::arg("x"), py::arg("kind"), py::arg("min_C"), py::arg("max_C"), py::arg("step_C"));

    m.def("phase_words", [](int code) { return code < 0 ? std::string() : PhaseWords(PhaseOfCode(code)); },
          "The words of a phase code.");
    m.attr("phase_codes") = 4096;   // PhaseCode stays below this

    py::list props;
    for (const char* name : PropertyColumns)
        props.append(name);
    m.attr("property_columns") = props;
    py::list coexistence;
    for (const char* name : CoexistenceColumns)
        coexistence.append(name);
    m.attr("coexistence_columns") = coexistence;
    py::list homogenization;
    for (const char* name : HomogenizationColumns)
        homogenization.append(name);
    m.attr("homogenization_columns") = homogenization;

    // The floor of the benchmark: PropertiesAt over (T, P) in a plain loop on
    // `threads` threads, nothing kept but a checksum.
    m.def("_properties_loop", [](const Input& T, const Input& P, int threads) {
        const std::size_t n = lengthOf({&T, &P});
        const double* t = T.data();
        const double* p = P.data();
        std::vector<double> sums(std::size_t(std::max(threads, 1)), 0.0);
        {
            py::gil_scoped_release release;
            std::vector<std::thread> pool;
            for (int k = 0; k < threads; ++k)
                pool.emplace_back([&, k] {
                    double sum = 0.0;
                    for (std::size_t i = std::size_t(k) * n / threads; i < std::size_t(k + 1) * n / threads; ++i) {
                        const AllProperties all = PropertiesAt(StateMode::TP, {t[i], TemperatureUnit::Kelvin}, p[i]);
                        sum += all.special[3].value;
                    }
                    sums[std::size_t(k)] = sum;
                });
            for (std::thread& th : pool)
                th.join();
        }
        double total = 0.0;
        for (double s : sums)
            total += s;
        return total;
    });
}
