// Tables in and out of the command-line tool: a streaming reader of
// comma- or tab-separated text (RFC 4180 quoting, LF or CRLF line ends), the
// writer's field quoting, and the number texts of both directions.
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

// A number of a field: blanks around it allowed, C-locale decimal form with
// an optional sign and exponent; anything else, and anything not finite, is
// not a number.
std::optional<double> parseNumber(std::string_view text);

// The shortest text that reads back to the same double.
void appendNumber(std::string& out, double value);
std::string numberText(double value);

// ---------------------------------------------------------------- records

// A block of records read from a table: the field texts of all of them in
// one buffer, so that a block of thousands of rows costs a few allocations
// once and none after.
class Block {
public:
    std::size_t size() const { return records_.size(); }
    void clear();

    std::size_t fieldCount(std::size_t record) const;
    std::string_view field(std::size_t record, std::size_t index) const;
    std::int64_t rowNumber(std::size_t record) const { return records_[record].row; }
    // What the reader found wrong with the record's form, or empty.
    std::string_view formError(std::size_t record) const;

private:
    friend class Reader;
    static constexpr std::size_t NoFields = std::size_t(-1);   // an empty line
    struct Record {
        std::size_t firstField;
        std::size_t fieldCount;
        std::int64_t row;
        const char* formError;   // static text or null
    };
    std::string text_;
    std::vector<std::size_t> fieldEnds_;   // end offset of each field in text_
    std::vector<Record> records_;
};

enum class Separator { Comma, Tab };

// Reads records from a file with a buffer of its own.  The header is the
// first record; its separator (a tab without a comma makes it a tab-
// separated table) holds for the whole table.  A UTF-8 byte-order mark is
// skipped.  Empty lines at the end of the input are dropped; elsewhere an
// empty line is a record of its own, so that rows keep their numbers.
class Reader {
public:
    explicit Reader(std::FILE* file);
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // The header's field texts, trimmed; nullopt for an input without one
    // (an empty input).
    std::optional<std::vector<std::string>> readHeader();
    Separator separator() const { return separator_; }

    // Appends up to `count` records to `block` (after clearing it); false
    // when the input has none left.
    bool read(Block& block, std::size_t count);

    // Whether reading failed (an input error other than its end).
    bool failed() const { return failed_; }

private:
    bool fill();
    int peek();
    int get();
    bool readRecord(Block& block, bool& empty, const char*& formError);

    std::FILE* file_;
    std::vector<char> buffer_;
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    bool atEnd_ = false;
    bool failed_ = false;
    char separatorChar_ = ',';
    Separator separator_ = Separator::Comma;
    std::int64_t nextRow_ = 1;          // data row number of the next record
    std::int64_t pendingEmpty_ = 0;     // empty lines not yet known to lie before data
};

// ---------------------------------------------------------------- writing

// Appends a field: quoted where the separator, a quote, a line end or a
// leading or trailing blank would change its meaning, with inner quotes
// doubled.
void appendField(std::string& out, std::string_view text, Separator separator);

inline char separatorChar(Separator s) { return s == Separator::Tab ? '\t' : ','; }

} // namespace Csv
