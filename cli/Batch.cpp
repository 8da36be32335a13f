#include "Batch.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <thread>

#include <unistd.h>

namespace Cli {

namespace {

// Rows per block read and computed at a time, and per chunk that one thread
// takes at a time: small enough that memory stays flat and that a chunk of
// slow rows does not leave the other threads idle for long.  The reader
// never puts more than BlockRows records into a block, and the chunks are
// as many as a block of BlockRows needs.
constexpr std::size_t BlockRows = 4096;
constexpr std::size_t ChunkRows = 128;
constexpr std::size_t ChunksPerBlock = (BlockRows + ChunkRows - 1) / ChunkRows;

double seconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The form of a record: as many fields as the header, and closed quotes.
bool checkForm(const Csv::Block& block, std::size_t record, std::size_t columns, RowOutcome& out)
{
    std::string error = block.formError(record);
    if (!error.empty()) {
        out.fail(std::move(error));
        return false;
    }
    const std::size_t n = block.fieldCount(record);
    if (n != columns) {
        out.fail(std::to_string(n) + (n == 1 ? " field" : " fields") + ", the header has " + std::to_string(columns));
        return false;
    }
    return true;
}

// One block's chunks, each with its own output text and counts.
struct Chunk {
    std::string text;
    std::int64_t failed = 0;
    std::int64_t firstFailedRow = 0;
    std::string firstFailure;
};

} // namespace

std::string quotedForMessage(std::string_view text, std::size_t length)
{
    static const char hex[] = "0123456789abcdef";
    std::string out = "'";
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

void appendRow(std::string& out, const Csv::Block& block, std::size_t record, std::size_t inputColumns,
               const RowOutcome& outcome, std::size_t valueCount, Csv::Separator separator, bool phase)
{
    const char sep = Csv::separatorChar(separator);
    for (std::size_t i = 0; i < inputColumns; ++i) {
        Csv::appendField(out, block.field(record, i), separator);
        out += sep;
    }
    for (std::size_t i = 0; i < valueCount; ++i) {
        if (!std::isnan(outcome.values[i]))
            Csv::appendNumber(out, outcome.values[i]);
        out += sep;
    }
    if (phase) {
        Csv::appendField(out, outcome.phase, separator);
        out += sep;
    }
    Csv::appendField(out, outcome.status, separator);
    out += '\n';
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

    // One thread a core, at least two so that reading overlaps computing.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 2u, 16u);
    const std::size_t columns = header.size();
    const std::size_t values = computed.size();
    Summary summary;
    Progress progress(output.progressLabel);

    Csv::Block blocks[2];
    std::vector<Chunk> chunks(ChunksPerBlock);
    Csv::Block* current = &blocks[0];
    Csv::Block* next = &blocks[1];
    bool more = reader.read(*current, BlockRows);
    while (more) {
        const std::size_t rows = current->size();
        const std::size_t chunkCount = (rows + ChunkRows - 1) / ChunkRows;
        if (chunks.size() < chunkCount)   // never, while the reader keeps to BlockRows
            chunks.resize(chunkCount);
        std::atomic<std::size_t> nextChunk{0};
        auto work = [&, block = current] {
            RowOutcome outcome;
            for (std::size_t c; (c = nextChunk.fetch_add(1)) < chunkCount;) {
                Chunk& chunk = chunks[c];
                chunk.text.clear();
                chunk.failed = 0;
                chunk.firstFailure.clear();
                const std::size_t end = std::min(rows, (c + 1) * ChunkRows);
                for (std::size_t r = c * ChunkRows; r < end; ++r) {
                    for (std::size_t i = 0; i < values; ++i)
                        outcome.values[i] = std::nan("");
                    outcome.status = "ok";
                    outcome.phase.clear();
                    outcome.failed = false;
                    if (checkForm(*block, r, columns, outcome))
                        command.compute(*block, r, outcome);
                    if (outcome.failed) {
                        // Every failed row's status names its line.
                        if (output.lineNumbers)
                            outcome.status = "line " + std::to_string(block->line(r)) + ": " + outcome.status;
                        if (chunk.failed++ == 0) {
                            chunk.firstFailedRow = block->line(r);
                            chunk.firstFailure = outcome.status;
                        }
                    }
                    appendRow(chunk.text, *block, r, columns, outcome, values, separator, command.hasPhase());
                }
            }
        };
        // The helpers compute while this thread reads the next block, then
        // all share what is left.
        std::vector<std::thread> helpers;
        for (unsigned i = 1; i < threads; ++i)
            helpers.emplace_back(work);
        more = reader.read(*next, BlockRows);
        work();
        for (std::thread& helper : helpers)
            helper.join();

        for (std::size_t c = 0; c < chunkCount; ++c) {
            const Chunk& chunk = chunks[c];
            write(output, chunk.text);
            if (chunk.failed > 0 && summary.failed == 0) {
                summary.firstFailedRow = chunk.firstFailedRow;
                summary.firstFailure = chunk.firstFailure;
            }
            summary.failed += chunk.failed;
        }
        summary.rows += std::int64_t(rows);
        progress.update(summary.rows);
        std::swap(current, next);
    }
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
