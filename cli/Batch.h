// Runs one calculation over a table: reads blocks of rows, computes each
// block on a thread per core, writes the rows in their input order with the
// input columns first and the status last, and keeps memory flat whatever
// the row count.
#pragma once

#include "Csv.h"
#include "Rows.h"

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Cli {

// A fault of the command line or of the table as a whole (not of a row):
// the run stops with its message and exit code 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The header does not name the columns the command needs (or names one
// twice, or names an output column): a UsageError whose message the caller
// words for its input (a table's header, or the options of one state).
class ColumnError : public UsageError {
public:
    using UsageError::UsageError;
};

// The most computed columns a calculation has.
inline constexpr std::size_t MaxValues = 32;

// One row's outcome: its computed values (not a number: an empty cell),
// the state's phase (for a command with a phase column) and its status,
// "ok" or what went wrong.  A thread reuses one for all its rows.
struct RowOutcome : Procedures::RowStatus {
    double values[MaxValues];
};

// A calculation over the rows of a table.
class Command {
public:
    virtual ~Command() = default;
    // Finds the input columns in the header and returns the names of the
    // computed columns; throws UsageError when a needed column is missing.
    virtual std::vector<std::string> bind(const std::vector<std::string>& header) = 0;
    // Computes one record of a block; called from several threads at once.
    virtual void compute(const Csv::Block& block, std::size_t record, RowOutcome& out) const = 0;
    // Whether the rows carry a phase column, after the computed values.
    virtual bool hasPhase() const { return false; }
};

struct Summary {
    std::int64_t rows = 0;
    std::int64_t failed = 0;
    std::int64_t firstFailedRow = 0;   // the input line of a table's row, or the row of an isochore
    std::string firstFailure;          // its status
    std::int64_t blankLines = 0;       // skipped
};

struct Output {
    std::FILE* file = stdout;
    std::string name = "standard output";   // for messages
    Csv::Separator separator = Csv::Separator::Comma;
    const char* progressLabel = nullptr;   // shown on a terminal's standard error during long runs
    // Whether a failed row's status starts with its input line, "line N: "
    // (not for a table made of the options of one state).
    bool lineNumbers = true;
    // Whether the file is synced to disk once complete (OutputFile::synced):
    // its pages then start their way to the disk as the rows are written,
    // so that the final sync waits for the last few only.
    bool synced = false;
};

// Writes the text to the output; UsageError ("cannot write NAME: reason")
// at the first failure, so that a run stops there.
void write(const Output& output, std::string_view text);

// Writes the header and every row of the table; ColumnError for a table
// without the columns the command needs, UsageError at the first output
// error.
Summary runTable(Csv::Reader& reader, const std::vector<std::string>& header, Command& command, const Output& output);

// A progress line on standard error, shown only when it is a terminal and
// only once the run has taken longer than a second.
class Progress {
public:
    explicit Progress(const char* label);
    ~Progress();
    void update(std::int64_t rows);

private:
    const char* label_;
    bool terminal_;
    bool shown_ = false;
    double start_;
    double last_ = 0.0;
};

// One output line: the record's input fields (as many as the header has),
// the values (an empty cell for NaN), the phase words where the command has
// a phase column (`phase` not null) and the status.  rowBytes is the most
// bytes writeRow writes for it; writeRow writes it at `out` and returns its
// end.
std::size_t rowBytes(const Csv::Block& block, std::size_t record, std::size_t inputColumns, std::size_t valueCount,
                     const std::string_view* phase, std::string_view status);
char* writeRow(char* out, const Csv::Block& block, std::size_t record, std::size_t inputColumns, const double* values,
               std::size_t valueCount, const std::string_view* phase, std::string_view status, Csv::Separator separator);

// The text of a field for a message, in single quotes: control characters
// escaped (\x00, \t, \r, \n), texts longer than `length` cut with "...".
std::string quotedForMessage(std::string_view text, std::size_t length = 40);
void appendQuotedForMessage(std::string& out, std::string_view text, std::size_t length = 40);

} // namespace Cli
