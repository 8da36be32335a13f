// Tables in and out of the command-line tool: a streaming reader of
// comma- or tab-separated text (RFC 4180 quoting, LF, CRLF or CR line ends),
// the writer's field quoting, and the number texts of both directions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Csv {

// ---------------------------------------------------------------- numbers

// What reading a number found.
enum class NumberFault {
    None,         // a number
    Empty,        // nothing but blanks
    NotANumber,   // not a decimal number (hexadecimal, inf and nan are not)
    OutOfRange,   // a decimal number beyond the range of a double (1e309, 1e-400)
};

struct Number {
    double value = 0.0;
    NumberFault fault = NumberFault::Empty;
    explicit operator bool() const { return fault == NumberFault::None; }
};

// The one number reader of the tool, for options and cells alike: blanks
// around it allowed, C-locale decimal form with an optional sign and
// exponent (std::from_chars); subnormal numbers are numbers, a number whose
// magnitude overflows or underflows a double is out of range.
Number readNumber(std::string_view text);

// The number, or nullopt for anything readNumber does not call a number.
std::optional<double> parseNumber(std::string_view text);

// The shortest text that reads back to the same double (std::to_chars).
void appendNumber(std::string& out, double value);
std::string numberText(double value);
// The same text written at `out`, which has room for NumberTextLimit
// characters; returns its end.
inline constexpr std::size_t NumberTextLimit = 32;
char* writeNumber(char* out, double value);

// ---------------------------------------------------------------- records

// The most bytes of one record: a longer one is a faulty record of its own,
// read past without being kept, so that memory stays flat whatever the input.
inline constexpr std::size_t RecordLimit = std::size_t(1) << 20;
// A block ends early once its text passes this size.
inline constexpr std::size_t BlockTextLimit = std::size_t(16) << 20;

// A block of records read from a table: the field texts of all of them in
// one buffer, so that a block of thousands of rows costs a few allocations
// once and none after.
class Block {
public:
    std::size_t size() const { return records_.size(); }
    void clear();

    std::size_t fieldCount(std::size_t record) const;
    std::string_view field(std::size_t record, std::size_t index) const;
    // The line of the input on which the record starts, counting every line
    // of the input from 1 (the header's first line being line 1 of a table
    // without blank lines before it).
    std::int64_t line(std::size_t record) const { return records_[record].line; }
    // Whether the reader found the record's form wrong, and what, or empty.
    bool faulty(std::size_t record) const { return records_[record].fault != Fault::None; }
    std::string formError(std::size_t record) const;

private:
    friend class Reader;
    enum class Fault : unsigned char { None, UnclosedQuote, TooLong };
    struct Record {
        std::size_t firstField;
        std::size_t fieldCount;
        std::int64_t line;
        Fault fault;
        std::int64_t faultLine;   // where the unclosed quote opens
    };
    std::string text_;
    std::vector<std::size_t> fieldEnds_;   // end offset of each field in text_
    std::vector<Record> records_;
};

enum class Separator { Comma, Tab };

// Reads records from a file with a buffer of its own.
//
// The quoting rule, the same for the header and the rows: a field is quoted
// when its first character other than blanks (spaces, and tabs in a comma-
// separated table) is a double quote; the blanks before it are dropped, a
// doubled quote inside stands for one, and what follows the closing quote
// up to the separator belongs to the field too.  A quote anywhere else is a
// character of the field.  A quoted field may hold separators and line ends.
//
// Blank lines (nothing but spaces and tabs) are skipped wherever they
// stand, and counted.  The header is the first record that is not blank;
// its separator (a tab outside quotes without a comma makes it a tab-
// separated table) holds for the whole table.  A UTF-8 byte-order mark is
// skipped.
//
// A quoted field still open at the end of the input, or after a line end
// inside it and RecordLimit bytes more, is a faulty record that ends with
// the line where the quote opened; reading goes on from the next line.
class Reader {
public:
    explicit Reader(std::FILE* file);
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // The header's field texts, trimmed; nullopt for an input without one
    // (nothing but blank lines, or a read error: see failed()), and for a
    // header whose form is faulty (see headerError()).
    std::optional<std::vector<std::string>> readHeader();
    // Why the header could not be read, for a message (starting with its
    // line: "line 1: ..."), or empty.
    const std::string& headerError() const { return headerError_; }
    // The line on which the header starts.
    std::int64_t headerLine() const { return headerLine_; }
    Separator separator() const { return separator_; }

    // Appends up to `count` records to `block` (after clearing it); false
    // when the input has none left.  Never more than `count`.
    bool read(Block& block, std::size_t count);

    // Blank lines skipped so far (after the header and before it).
    std::int64_t blankLines() const { return blankLines_; }

    // Whether reading failed (an input error other than its end), and the
    // errno value of that error.
    bool failed() const { return failed_; }
    int error() const { return error_; }

private:
    // How a record ended.
    struct Scan {
        bool any = false;         // false: the input had nothing left
        bool blank = true;        // nothing but blanks and a line end
        Block::Fault fault = Block::Fault::None;
        std::int64_t line = 0;    // where the record starts
        std::int64_t faultLine = 0;
        std::size_t separators = 0;   // separators outside quotes
        std::size_t tabs = 0;         // tabs outside quotes (comma-separated)
        bool lineEndInQuotes = false;
    };

    bool fill();
    int peek();
    int get();
    void pushBack(const std::string& bytes);
    Scan scanRecord(Block& block, bool header);

    std::FILE* file_;
    std::vector<char> buffer_;
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    bool atEnd_ = false;
    bool failed_ = false;
    int error_ = 0;

    // Bytes given back to be read again before the buffer's.
    std::string pushback_;
    std::size_t pushPosition_ = 0;
    // Bytes read while `saving_` or `capturing_`.
    bool saving_ = false;
    std::string saved_;
    bool capturing_ = false;
    std::string captured_;

    char separatorChar_ = ',';
    Separator separator_ = Separator::Comma;
    std::int64_t line_ = 1;          // the line of the next character
    std::int64_t blankLines_ = 0;
    std::int64_t headerLine_ = 0;
    std::string headerError_;
    bool started_ = false;
};

// ---------------------------------------------------------------- writing

// Appends a field: quoted where the separator, a quote or a line end would
// change its meaning, or where it holds nothing but blanks (which would read
// back as a blank line), with inner quotes doubled.
void appendField(std::string& out, std::string_view text, Separator separator);
// The same field written at `out`, which has room for 2 * text.size() + 2
// characters; returns its end.
char* writeField(char* out, std::string_view text, Separator separator);

inline char separatorChar(Separator s) { return s == Separator::Tab ? '\t' : ','; }

} // namespace Csv
