// Where a run writes its table: standard output, a special file written
// into directly, or a regular file replaced whole once the run is complete.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace Cli {

// The output of one run.
//
// - No name, or "-": standard output.  An empty name is refused.
// - A device, a FIFO or another special file, and the file that standard
//   output or standard error already is (/dev/stdout): written into
//   directly, so that a failure (/dev/full) is reported.
// - A regular file, or a name not yet taken: the rows go to a temporary
//   file beside it, NAME.XXXXXX (cut so as to stay within the file-name
//   limit), which takes its place only once every byte has reached the
//   disk.  A replaced file keeps its mode and owner; through a symbolic link
//   the link's target is replaced and the link stays.  A file with other
//   hard links, or whose owner the temporary file cannot take, is instead
//   overwritten in place from the complete temporary file, so that every
//   name of it sees the new table.  A new file gets mode 0666 less the
//   umask.
//
// On SIGINT, SIGTERM and SIGHUP the temporary file is removed before the
// program ends by the signal.
class OutputFile {
public:
    // UsageError when the file cannot be opened or created.
    explicit OutputFile(const std::optional<std::string>& name);
    ~OutputFile();   // an uncommitted temporary file is removed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    std::FILE* file() const { return file_; }
    // The name for messages: the given name, or "standard output".
    const std::string& name() const { return displayName_; }

    // Whether commit() syncs the file to disk: a regular file replaced or
    // overwritten.
    bool synced() const { return mode_ == Mode::Replace || mode_ == Mode::InPlace; }

    // Flushes, checks every byte reached its place and puts a replaced
    // file in place; UsageError otherwise (a replaced file then stays as it
    // was, unless it is overwritten in place and that fails midway).
    void commit();

private:
    enum class Mode { Stdout, Direct, Replace, InPlace };
    void discard();

    Mode mode_ = Mode::Stdout;
    std::string displayName_ = "standard output";
    std::string target_;      // the file replaced (a symbolic link's target)
    std::string temporary_;
    std::FILE* file_ = stdout;
};

// Installs the handlers of SIGINT, SIGTERM and SIGHUP that remove a
// temporary output file (signals the program was started ignoring stay
// ignored) and ignores SIGXFSZ, so that a file-size limit is a write error.
void installSignalHandlers();

} // namespace Cli
