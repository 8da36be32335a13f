// The table reader, the batch's blocks and the number reader under a
// fuzzer: any input is read without a fault, blocks keep to their bound,
// lines rise, and what the batch writes reads back as the same rows.
// Built with libFuzzer under Clang (-DVARNEL_FUZZ=ON: csv_fuzz), and in
// every build as csv_fuzz_replay, which runs the committed corpus.
#include "Batch.h"
#include "Csv.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "csv_fuzz: does not hold: %s\n", what);
        std::abort();
    }
}

// Reads every field as a number: the batch's path without the cost of the
// procedures.
class NumbersCommand : public Cli::Command {
public:
    std::vector<std::string> bind(const std::vector<std::string>&) override { return {"numbers", "sum"}; }
    void compute(const Csv::Block& block, std::size_t r, Cli::RowOutcome& out) const override
    {
        double sum = 0.0;
        int numbers = 0;
        for (std::size_t i = 0; i < block.fieldCount(r); ++i) {
            const Csv::Number x = Csv::readNumber(block.field(r, i));
            if (!x)
                continue;
            check(std::isfinite(x.value), "a number is finite");
            check(Csv::readNumber(Csv::numberText(x.value)).value == x.value, "a number's text reads back");
            ++numbers;
            sum += x.value;
        }
        out.values[0] = numbers;
        out.values[1] = sum;
        if (numbers == 0)
            out.fail("no number");
    }
};

struct Memory {
    explicit Memory(std::string text) : text_(std::move(text)) { file = fmemopen(text_.data(), text_.size(), "r"); }
    ~Memory()
    {
        if (file)
            std::fclose(file);
    }
    std::string text_;
    std::FILE* file = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);

    // The reader alone, in blocks of a few records.
    {
        Memory in(input);
        Csv::Reader reader(in.file);
        if (reader.readHeader()) {
            constexpr std::size_t Count = 7;
            Csv::Block block;
            std::int64_t last = reader.headerLine();
            while (reader.read(block, Count)) {
                check(block.size() > 0 && block.size() <= Count, "a block holds 1 to Count records");
                for (std::size_t r = 0; r < block.size(); ++r) {
                    check(block.line(r) > last, "lines rise");
                    last = block.line(r);
                    for (std::size_t i = 0; i < block.fieldCount(r); ++i)
                        check(block.field(r, i).size() <= Csv::RecordLimit, "a field within the record limit");
                    (void)block.formError(r);
                }
            }
        }
    }

    // The whole batch, into memory; what it writes reads back as a header
    // and one record per row, each of the header's width, none faulty.
    {
        Memory in(input);
        Csv::Reader reader(in.file);
        const auto header = reader.readHeader();
        if (header) {
            char* text = nullptr;
            std::size_t length = 0;
            std::FILE* out = open_memstream(&text, &length);
            Cli::Output output;
            output.file = out;
            output.name = "memory";
            NumbersCommand command;
            bool ran = false;
            Cli::Summary summary;
            try {
                summary = Cli::runTable(reader, *header, command, output);
                ran = true;
            } catch (const Cli::UsageError&) {
                // a header naming an output column
            }
            std::fclose(out);
            if (ran) {
                Memory back(std::string(text, length));
                Csv::Reader again(back.file);
                const auto names = again.readHeader();
                check(names && names->size() == header->size() + 3, "the output's header");
                Csv::Block block;
                std::int64_t rows = 0;
                while (again.read(block, 4096)) {
                    for (std::size_t r = 0; r < block.size(); ++r) {
                        check(block.formError(r).empty(), "an output record is well formed");
                        check(block.fieldCount(r) == names->size(), "an output record has the header's width");
                    }
                    rows += std::int64_t(block.size());
                }
                check(rows == summary.rows, "one output record per row");
                check(again.blankLines() == 0, "no blank output line");
            }
            std::free(text);
        }
    }

    // The number reader on the whole input.
    if (size <= 64) {
        const Csv::Number x = Csv::readNumber(input);
        if (x)
            check(Csv::readNumber(Csv::numberText(x.value)).value == x.value, "a number's text reads back");
    }
    return 0;
}
