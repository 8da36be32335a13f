#include "Batch.h"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace Cli {

namespace {

// Rows per block read at a time, and per chunk that one thread computes at
// a time: small enough that memory stays flat and that a chunk of slow rows
// does not leave the other threads idle for long.  The reader never puts
// more than BlockRows records into a block.
constexpr std::size_t BlockRows = 4096;
constexpr std::size_t ChunkRows = 128;
constexpr std::size_t ChunksPerBlock = (BlockRows + ChunkRows - 1) / ChunkRows;
// Bytes written between two starts of writeback to the disk.
constexpr std::size_t WritebackBytes = std::size_t(8) << 20;

double seconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void appendInteger(std::string& out, std::int64_t n)
{
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, n).ptr;
    out.append(buffer, end);
}

// The form of a record: as many fields as the header, and closed quotes.
bool checkForm(const Csv::Block& block, std::size_t record, std::size_t columns, RowOutcome& out)
{
    if (block.faulty(record)) {
        out.fail(block.formError(record));
        return false;
    }
    const std::size_t n = block.fieldCount(record);
    if (n != columns) {
        std::string& why = out.failText();
        appendInteger(why, std::int64_t(n));
        why += n == 1 ? " field" : " fields";
        why += ", the header has ";
        appendInteger(why, std::int64_t(columns));
        return false;
    }
    return true;
}

// Text written a row at a time straight into its storage: room for the
// row's most bytes first, then the row, then its end.  Its storage stays
// from block to block.
class Text {
public:
    char* room(std::size_t bytes)
    {
        if (capacity_ - size_ < bytes) {
            const std::size_t capacity = std::max({2 * capacity_, size_ + bytes, std::size_t(1) << 16});
            std::unique_ptr<char[]> data(new char[capacity]);
            if (size_ > 0)
                std::memcpy(data.get(), data_.get(), size_);
            data_ = std::move(data);
            capacity_ = capacity;
        }
        return data_.get() + size_;
    }
    void end(const char* at) { size_ = std::size_t(at - data_.get()); }
    void clear() { size_ = 0; }
    std::string_view view() const { return {data_.get(), size_}; }

private:
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// One chunk's output text and counts.
struct Chunk {
    Text text;
    std::int64_t failed = 0;
    std::int64_t firstFailedRow = 0;
    std::string firstFailure;
};

// A block of the table on its way through the run: read, computed a chunk
// at a time by any thread, then written whole, in the order of the input.
struct Slot {
    enum class Stage { Free, Reading, Computing, Writing };
    Stage stage = Stage::Free;
    Csv::Block block;
    std::vector<Chunk> chunks = std::vector<Chunk>(ChunksPerBlock);
    std::size_t rows = 0;
    std::size_t chunkCount = 0;
    std::size_t taken = 0;   // chunks handed to a thread
    std::size_t done = 0;    // chunks computed
};

// What every thread of a run shares, and what each keeps for its rows.
struct RowWriter {
    const Command& command;
    std::size_t columns;   // input columns
    std::size_t values;    // computed columns
    bool phase;
    bool lineNumbers;
    Csv::Separator separator;
};

struct Scratch {
    RowOutcome outcome;
    std::string status;   // a failed row's status with its line
    std::string phase;    // the phase words
};

// Computes the rows of one chunk into its text: the input fields, the
// values, the phase and the status of each.  Its buffers are reused, so that
// a row costs no allocation once the first chunks have set their sizes.
void computeChunk(const RowWriter& w, const Csv::Block& block, std::size_t first, std::size_t end, Chunk& chunk,
                  Scratch& scratch)
{
    chunk.text.clear();
    chunk.failed = 0;
    chunk.firstFailure.clear();
    RowOutcome& outcome = scratch.outcome;
    for (std::size_t r = first; r < end; ++r) {
        std::fill(outcome.values, outcome.values + w.values, std::numeric_limits<double>::quiet_NaN());
        outcome.reset();
        if (checkForm(block, r, w.columns, outcome))
            w.command.compute(block, r, outcome);
        std::string_view status = outcome.status;
        if (outcome.failed) {
            // Every failed row's status names its line.
            if (w.lineNumbers) {
                scratch.status.assign("line ");
                appendInteger(scratch.status, block.line(r));
                scratch.status += ": ";
                scratch.status += outcome.status;
                status = scratch.status;
            }
            if (chunk.failed++ == 0) {
                chunk.firstFailedRow = block.line(r);
                chunk.firstFailure.assign(status);
            }
        }
        std::string_view phase;
        if (w.phase) {
            scratch.phase.clear();
            if (outcome.hasPhase)
                Procedures::AppendPhaseWords(scratch.phase, outcome.phase);
            phase = scratch.phase;
        }
        const std::string_view* phaseColumn = w.phase ? &phase : nullptr;
        char* out = chunk.text.room(rowBytes(block, r, w.columns, w.values, phaseColumn, status));
        chunk.text.end(writeRow(out, block, r, w.columns, outcome.values, w.values, phaseColumn, status, w.separator));
    }
}

} // namespace

std::size_t rowBytes(const Csv::Block& block, std::size_t record, std::size_t inputColumns, std::size_t valueCount,
                     const std::string_view* phase, std::string_view status)
{
    // A field at most doubles its quotes and gains two; each cell a separator.
    std::size_t bytes = valueCount * (Csv::NumberTextLimit + 1) + 2 * status.size() + 3;
    for (std::size_t i = 0; i < inputColumns; ++i)
        bytes += 2 * block.field(record, i).size() + 3;
    if (phase)
        bytes += 2 * phase->size() + 3;
    return bytes;
}

char* writeRow(char* out, const Csv::Block& block, std::size_t record, std::size_t inputColumns, const double* values,
               std::size_t valueCount, const std::string_view* phase, std::string_view status, Csv::Separator separator)
{
    const char sep = Csv::separatorChar(separator);
    for (std::size_t i = 0; i < inputColumns; ++i) {
        out = Csv::writeField(out, block.field(record, i), separator);
        *out++ = sep;
    }
    for (std::size_t i = 0; i < valueCount; ++i) {
        if (!std::isnan(values[i]))
            out = Csv::writeNumber(out, values[i]);
        *out++ = sep;
    }
    if (phase) {
        out = Csv::writeField(out, *phase, separator);
        *out++ = sep;
    }
    out = Csv::writeField(out, status, separator);
    *out++ = '\n';
    return out;
}

void appendQuotedForMessage(std::string& out, std::string_view text, std::size_t length)
{
    static const char hex[] = "0123456789abcdef";
    out += '\'';
    std::size_t n = 0;
    for (const char c : text) {
        if (n == length) {
            out += "...";
            break;
        }
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (u < 0x20 || u == 0x7f) {
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 0xf];
        } else
            out += c;
        ++n;
    }
    out += '\'';
}

std::string quotedForMessage(std::string_view text, std::size_t length)
{
    std::string out;
    appendQuotedForMessage(out, text, length);
    return out;
}

void write(const Output& output, std::string_view text)
{
    if (text.empty())
        return;
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), output.file) != text.size() || std::ferror(output.file)) {
        const int error = errno;
        throw UsageError("cannot write " + output.name + ": " + (error ? std::strerror(error) : "write error"));
    }
}

Summary runTable(Csv::Reader& reader, const std::vector<std::string>& header, Command& command, const Output& output)
{
    std::vector<std::string> computed;
    try {
        computed = command.bind(header);
    } catch (const ColumnError&) {
        throw;
    } catch (const UsageError& e) {
        throw ColumnError(e.what());
    }
    if (computed.size() > MaxValues)
        throw UsageError("too many computed columns");
    for (const std::string& name : computed)
        for (const std::string& input : header)
            if (name == input)
                throw ColumnError("the input has a column named " + name + ", as the output has: rename it");
    for (const std::string& input : header)
        for (const char* name : {"status", "phase"})
            if (input == name && (command.hasPhase() || input == "status"))
                throw ColumnError("the input has a column named " + input + ", as the output has: rename it");

    std::string line;
    const Csv::Separator separator = output.separator;
    const char sep = Csv::separatorChar(separator);
    for (const std::string& name : header) {
        Csv::appendField(line, name, separator);
        line += sep;
    }
    for (const std::string& name : computed) {
        line += name;
        line += sep;
    }
    if (command.hasPhase()) {
        line += "phase";
        line += sep;
    }
    line += "status\n";
    write(output, line);

    // Every thread takes whatever work there is, the first first: writing
    // the oldest block once it is computed (in the order of the input),
    // reading the next block into a free slot, computing a chunk of the
    // oldest block that has one left.  Reading and writing are one thread's
    // at a time; the slots bound the blocks under way, so memory stays flat.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 2u, 16u);
    const RowWriter writer{command, header.size(), computed.size(), command.hasPhase(), output.lineNumbers, separator};
    // Slots beyond one a thread: while the system holds a thread up in the
    // middle of a chunk (a shared machine), the others go on with later
    // blocks instead of waiting for it.
    std::vector<Slot> slots(threads + 6);
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t readNext = 0;    // the sequence number of the next block to read
    std::size_t writeNext = 0;   // ... and of the next to write
    bool reading = false, writing = false, inputEnd = false;
    std::exception_ptr failure;
    std::size_t unsynced = 0;   // bytes written since the last start of writeback (the writer's)
    Summary summary;
    Progress progress(output.progressLabel);
    auto slotOf = [&slots](std::size_t sequence) -> Slot& { return slots[sequence % slots.size()]; };

    auto steps = [&] {
        Scratch scratch;
        std::unique_lock<std::mutex> lock(mutex);
        while (!failure) {
            if (!writing && writeNext < readNext) {
                Slot& slot = slotOf(writeNext);
                if (slot.stage == Slot::Stage::Computing && slot.done == slot.chunkCount) {
                    slot.stage = Slot::Stage::Writing;
                    writing = true;
                    lock.unlock();
                    std::exception_ptr error;
                    try {
                        for (std::size_t c = 0; c < slot.chunkCount; ++c) {
                            write(output, slot.chunks[c].text.view());
                            unsynced += slot.chunks[c].text.view().size();
                        }
                        if (output.synced && unsynced >= WritebackBytes) {
                            // A start only: the pages go to the disk while
                            // the rows are computed (errors show at the sync).
                            if (std::fflush(output.file) == 0)
                                ::sync_file_range(::fileno(output.file), 0, 0, SYNC_FILE_RANGE_WRITE);
                            unsynced = 0;
                        }
                    } catch (...) {
                        error = std::current_exception();
                    }
                    lock.lock();
                    writing = false;
                    if (error) {
                        failure = error;
                        break;
                    }
                    for (std::size_t c = 0; c < slot.chunkCount; ++c) {
                        const Chunk& chunk = slot.chunks[c];
                        if (chunk.failed > 0 && summary.failed == 0) {
                            summary.firstFailedRow = chunk.firstFailedRow;
                            summary.firstFailure = chunk.firstFailure;
                        }
                        summary.failed += chunk.failed;
                    }
                    summary.rows += std::int64_t(slot.rows);
                    progress.update(summary.rows);
                    slot.stage = Slot::Stage::Free;
                    ++writeNext;
                    changed.notify_all();
                    continue;
                }
            }
            if (!reading && !inputEnd && slotOf(readNext).stage == Slot::Stage::Free) {
                Slot& slot = slotOf(readNext);
                slot.stage = Slot::Stage::Reading;
                reading = true;
                lock.unlock();
                bool more = false;
                std::exception_ptr error;
                try {
                    more = reader.read(slot.block, BlockRows);
                } catch (...) {
                    error = std::current_exception();
                }
                lock.lock();
                reading = false;
                if (error) {
                    failure = error;
                    break;
                }
                if (more) {
                    slot.rows = slot.block.size();
                    slot.chunkCount = (slot.rows + ChunkRows - 1) / ChunkRows;
                    if (slot.chunks.size() < slot.chunkCount)   // never, while the reader keeps to BlockRows
                        slot.chunks.resize(slot.chunkCount);
                    slot.taken = slot.done = 0;
                    slot.stage = Slot::Stage::Computing;
                    ++readNext;
                } else {
                    slot.stage = Slot::Stage::Free;
                    inputEnd = true;
                }
                changed.notify_all();
                continue;
            }
            Slot* target = nullptr;
            for (std::size_t s = writeNext; s < readNext && !target; ++s) {
                Slot& slot = slotOf(s);
                if (slot.stage == Slot::Stage::Computing && slot.taken < slot.chunkCount)
                    target = &slot;
            }
            if (target) {
                const std::size_t c = target->taken++;
                lock.unlock();
                std::exception_ptr error;
                try {
                    computeChunk(writer, target->block, c * ChunkRows, std::min(target->rows, (c + 1) * ChunkRows),
                                 target->chunks[c], scratch);
                } catch (...) {
                    error = std::current_exception();
                }
                lock.lock();
                if (error) {
                    failure = error;
                    break;
                }
                if (++target->done == target->chunkCount)
                    changed.notify_all();
                continue;
            }
            if (inputEnd && !reading && writeNext == readNext)
                break;
            changed.wait(lock);
        }
        changed.notify_all();   // a failure ends the others' waits too
    };
    // What fails outside the steps above (memory, while the lock is held)
    // ends the run the same way.
    auto work = [&] {
        try {
            steps();
        } catch (...) {
            const std::lock_guard<std::mutex> lock(mutex);
            if (!failure)
                failure = std::current_exception();
            changed.notify_all();
        }
    };
    std::vector<std::thread> helpers;
    for (unsigned i = 1; i < threads; ++i) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;   // no more threads to be had: the run goes on with fewer
        }
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();
    if (failure)
        std::rethrow_exception(failure);
    summary.blankLines = reader.blankLines();
    return summary;
}

// ---------------------------------------------------------------- progress

Progress::Progress(const char* label)
    : label_(label), terminal_(label && isatty(STDERR_FILENO) == 1), start_(seconds())
{
}

Progress::~Progress()
{
    if (shown_)
        std::fputs("\r\033[K", stderr);   // the line goes; the summary follows on its own
}

void Progress::update(std::int64_t rows)
{
    if (!terminal_)
        return;
    const double now = seconds();
    if (now - start_ < 1.0 || now - last_ < 0.2)
        return;
    last_ = now;
    shown_ = true;
    std::fprintf(stderr, "\r%s: %lld rows, %.0f s", label_, static_cast<long long>(rows), now - start_);
    std::fflush(stderr);
}

} // namespace Cli
