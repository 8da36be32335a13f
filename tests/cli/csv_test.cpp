// The table reader and writer of the command-line tool: RFC 4180 quoting,
// line ends, empty and header-only input, long fields, and number texts.
#include "Csv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// What parse gathers from one reader run. header is empty when readHeader fails, and then no rows
// are read. rows, lines and formErrors run in step, with one entry per record, and the form error
// is empty for a sound record.
struct Parsed {
    std::optional<std::vector<std::string>> header;
    Rows rows;
    // The input line each record starts on, counted from 1, with blank lines counted too.
    std::vector<std::int64_t> lines;
    std::vector<std::string> formErrors;
    Csv::Separator separator = Csv::Separator::Comma;
};

// Reads a whole table from a text, in blocks of `blockRows`.
Parsed parse(const std::string& text, std::size_t blockRows = 3)
{
    Parsed out;
    // fmemopen needs a writable buffer that outlives the stream, and this copy is both until the
    // fclose below.
    std::string copy = text;
    // An empty text gets an empty temporary file rather than a zero-sized memory stream, so the
    // reader still gets an open stream that yields no bytes.
    std::FILE* f = copy.empty() ? std::tmpfile() : fmemopen(copy.data(), copy.size(), "r");
    Csv::Reader reader(f);
    // separator() is read after readHeader, which picks it from the header line (tab in the
    // tab-separated cases below).
    out.header = reader.readHeader();
    out.separator = reader.separator();
    Csv::Block block;
    // With no header, no rows are read. read refills the same block with at most blockRows records
    // and returns false once the input is done. The small default of 3 makes even short tables
    // span several blocks.
    while (out.header && reader.read(block, blockRows)) {
        for (std::size_t r = 0; r < block.size(); ++r) {
            std::vector<std::string> fields;
            // fieldCount is taken per record, because a faulty record can hold fewer fields than
            // the header names.
            for (std::size_t i = 0; i < block.fieldCount(r); ++i)
                fields.emplace_back(block.field(r, i));
            out.rows.push_back(fields);
            out.lines.push_back(block.line(r));
            out.formErrors.emplace_back(block.formError(r));
        }
    }
    std::fclose(f);
    return out;
}

TEST(CsvReader, Rfc4180Fields)
{
    struct Case {
        const char* name;
        std::string text;
        Rows rows;
    };
    // Each text is a header plus rows, and only the rows are compared. The leniencies work like
    // this: a quote inside unquoted text is a character ("1\"2"), text after a closing quote joins
    // the field ("1" then 2 gives "12"), and blanks before an opening quote are dropped while
    // blanks around unquoted text stay.
    const Case cases[] = {
        {"plain", "a,b\n1,2\n3,4\n", {{"1", "2"}, {"3", "4"}}},
        {"no final line end", "a,b\n1,2", {{"1", "2"}}},
        {"CRLF", "a,b\r\n1,2\r\n3,4\r\n", {{"1", "2"}, {"3", "4"}}},
        {"carriage returns alone", "a,b\r1,2\r3,4\r", {{"1", "2"}, {"3", "4"}}},
        {"quoted separator", "a,b\n\"1,5\",2\n", {{"1,5", "2"}}},
        {"doubled quotes", "a,b\n\"say \"\"hi\"\"\",2\n", {{"say \"hi\"", "2"}}},
        {"line end inside quotes", "a,b\n\"two\r\nlines\",2\n", {{"two\r\nlines", "2"}}},
        {"empty fields", "a,b,c\n,,\n", {{"", "", ""}}},
        {"empty quoted field", "a,b\n\"\",2\n", {{"", "2"}}},
        {"quote inside an unquoted field", "a,b\n1\"2,3\n", {{"1\"2", "3"}}},
        {"text after a closing quote", "a,b\n\"1\"2,3\n", {{"12", "3"}}},
        {"blanks kept", "a,b\n 1 , 2 \n", {{" 1 ", " 2 "}}},
        {"blanks before a quote dropped", "a,b\n1,  \"2,5\"\n", {{"1", "2,5"}}},
        {"a quote after text is text", "a,b\n1,x \"2\n", {{"1", "x \"2"}}},
        {"NUL kept", std::string("a,b\n1,\0\n", 8), {{"1", std::string(1, '\0')}}},
    };
    for (const Case& c : cases) {
        const Parsed p = parse(c.text);
        // An ASSERT inside the loop ends the whole test at the first case whose header fails,
        // since its rows could not be compared.
        ASSERT_TRUE(p.header) << c.name;
        EXPECT_EQ(p.rows, c.rows) << c.name;
    }
}

TEST(CsvReader, HeaderAndSeparator)
{
    // The header loses the three leading bytes and the blanks around each name, and its quoted
    // name is unquoted. Row fields, by contrast, keep their blanks ("blanks kept" above).
    const Parsed csv = parse("\xEF\xBB\xBF T_K , \"P_MPa\"\r\n1,2\r\n");
    EXPECT_EQ(*csv.header, (std::vector<std::string>{"T_K", "P_MPa"}));
    EXPECT_EQ(csv.separator, Csv::Separator::Comma);

    // A tab in the header makes tab the separator, so the comma in "0,1" is part of the field.
    const Parsed tsv = parse("T_K\tP_MPa\n300\t0,1\n");
    EXPECT_EQ(*tsv.header, (std::vector<std::string>{"T_K", "P_MPa"}));
    EXPECT_EQ(tsv.separator, Csv::Separator::Tab);
    EXPECT_EQ(tsv.rows, (Rows{{"300", "0,1"}}));

    // Empty input yields no header at all. A header alone, with or without a final line end,
    // yields a header and no rows.
    EXPECT_FALSE(parse("").header);
    const Parsed headerOnly = parse("T_K,P_MPa\n");
    EXPECT_EQ(headerOnly.header->size(), 2u);
    EXPECT_TRUE(headerOnly.rows.empty());
    EXPECT_TRUE(parse("T_K,P_MPa").rows.empty());
}

TEST(CsvReader, BlankLinesAreSkippedWhereverTheyStandAndCounted)
{
    const std::string text = "\n  \na,b\n1,2\n\n3,4\n \t \r\n\n";
    Parsed p = parse(text, 1);
    ASSERT_TRUE(p.header);
    EXPECT_EQ(*p.header, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(p.rows, (Rows{{"1", "2"}, {"3", "4"}}));
    EXPECT_EQ(p.lines, (std::vector<std::int64_t>{4, 6}));
    // Skipped blank lines between rows do not mark the rows as faulty.
    EXPECT_EQ(p.formErrors, (std::vector<std::string>{"", ""}));

    // A second reader over the same text, drained in blocks of 2, so its header line and
    // blank-line count can be read once reading has ended.
    std::string copy = text;
    std::FILE* f = fmemopen(copy.data(), copy.size(), "r");
    Csv::Reader reader(f);
    ASSERT_TRUE(reader.readHeader());
    EXPECT_EQ(reader.headerLine(), 3);
    Csv::Block block;
    // The loop body is empty because only the counters after the last block matter.
    while (reader.read(block, 2)) {
    }
    EXPECT_EQ(reader.blankLines(), 5);
    std::fclose(f);

    // A line of separators is a row (of empty fields), not a blank line.
    EXPECT_EQ(parse("a,b\n,\n").rows, (Rows{{"", ""}}));
}

// Fault 1 of the issue: however many blank lines stand between rows, a
// block holds no more records than asked for.
TEST(CsvReader, ABlockNeverHoldsMoreRecordsThanAsked)
{
    // 3500 rows, then one run of 1000 blank lines, then one row. A block of 100 records must stop
    // at 100 even while blanks are being skipped.
    std::string text = "a,b\n";
    for (int i = 0; i < 3500; ++i)
        text += "1,2\n";
    text += std::string(1000, '\n') + "3,4\n";
    std::FILE* f = fmemopen(text.data(), text.size(), "r");
    Csv::Reader reader(f);
    ASSERT_TRUE(reader.readHeader());
    Csv::Block block;
    std::size_t total = 0;
    std::int64_t lastLine = 0;
    while (reader.read(block, 100)) {
        ASSERT_LE(block.size(), 100u);
        total += block.size();
        lastLine = block.line(block.size() - 1);
    }
    EXPECT_EQ(total, 3501u);
    EXPECT_EQ(lastLine, 1 + 3500 + 1000 + 1);
    EXPECT_EQ(reader.blankLines(), 1000);
    std::fclose(f);
}

TEST(CsvReader, UnclosedQuoteIsAFaultyRowOfTheLineItOpensOn)
{
    const Parsed p = parse("a,b\n1,2\n\"3,4\n5,6\n");
    ASSERT_EQ(p.rows.size(), 3u);
    EXPECT_EQ(p.formErrors[0], "");
    EXPECT_EQ(p.lines[1], 3);
    EXPECT_EQ(p.formErrors[1], "a quoted field opens on this line and is not closed");
    EXPECT_EQ(p.rows[1], (std::vector<std::string>{"3,4"}));
    // What follows the line is read again as rows.
    EXPECT_EQ(p.rows[2], (std::vector<std::string>{"5", "6"}));
    EXPECT_EQ(p.lines[2], 4);
    EXPECT_EQ(p.formErrors[2], "");

    // On the last line: the field runs to the end of the input.
    const Parsed last = parse("a,b\n1,\"2\n");
    ASSERT_EQ(last.rows.size(), 1u);
    EXPECT_EQ(last.formErrors[0], "a quoted field opens on this line and is not closed");

    // A quote closed lines later is one field with its line ends; one that
    // opens on a later line of a record names that line.
    const Parsed spans = parse("a,b\n\"x\ny\",\"open\nz\n");
    ASSERT_EQ(spans.rows.size(), 2u);
    EXPECT_EQ(spans.lines[0], 2);
    EXPECT_EQ(spans.rows[0][0], "x\ny");
    EXPECT_EQ(spans.formErrors[0], "the quoted field that opens on line 3 is not closed");
    EXPECT_EQ(spans.rows[1], (std::vector<std::string>{"z"}));
    EXPECT_EQ(spans.lines[1], 4);
}

// An unclosed quote at the top of a large input: memory stays flat (the
// field stops growing at the record limit) and the rows after it are read.
TEST(CsvReader, UnclosedQuoteBeforeManyRowsCostsOneRow)
{
    std::string text = "a,b\n\"1,2\n";
    // Each row is 4 bytes, so the text is about 1.2 million bytes, and the assertion below checks
    // that this passes the limit.
    const int rows = 300000;   // more than Csv::RecordLimit bytes
    for (int i = 0; i < rows; ++i)
        text += "3,4\n";
    ASSERT_GT(text.size(), Csv::RecordLimit);
    std::FILE* f = fmemopen(text.data(), text.size(), "r");
    Csv::Reader reader(f);
    ASSERT_TRUE(reader.readHeader());
    Csv::Block block;
    std::size_t total = 0, faulty = 0;
    while (reader.read(block, 4096)) {
        for (std::size_t r = 0; r < block.size(); ++r) {
            if (!block.formError(r).empty()) {
                ++faulty;
                EXPECT_EQ(block.line(r), 2);
            } else {
                ASSERT_EQ(block.field(r, 1), "4");
                ASSERT_EQ(block.line(r), std::int64_t(total) + 2);
            }
            ++total;
        }
    }
    EXPECT_EQ(faulty, 1u);
    // All 300000 rows arrive, plus the one faulty record.
    EXPECT_EQ(total, std::size_t(rows) + 1);
    std::fclose(f);
}

TEST(CsvReader, AnOverlongRowIsAFaultyRowOfItsOwn)
{
    std::string text = "a,b\n1," + std::string(Csv::RecordLimit + 10, 'x') + "\n5,6\n";
    const Parsed p = parse(text);
    ASSERT_EQ(p.rows.size(), 2u);
    EXPECT_NE(p.formErrors[0].find("longer than"), std::string::npos);
    EXPECT_LE(p.rows[0].size(), 1u);
    EXPECT_EQ(p.rows[1], (std::vector<std::string>{"5", "6"}));
    EXPECT_EQ(p.lines[1], 3);

    // The limit counts the record's field texts: RecordLimit bytes are a
    // row, one more is not (plain bytes are taken many at a time).
    for (const std::size_t bytes : {Csv::RecordLimit, Csv::RecordLimit + 1}) {
        // The field "1" plus bytes - 1 x's makes exactly bytes of field text. So RecordLimit is
        // kept, and RecordLimit + 1 is flagged while the next row is unharmed.
        const std::string field(bytes - 1, 'x');
        const Parsed q = parse("a,b\n1," + field + "\n5,6\n");
        ASSERT_EQ(q.rows.size(), 2u) << bytes;
        const bool kept = bytes <= Csv::RecordLimit;
        EXPECT_EQ(q.formErrors[0].empty(), kept) << bytes;
        if (kept)
            EXPECT_EQ(q.rows[0], (std::vector<std::string>{"1", field}));
        EXPECT_EQ(q.rows[1], (std::vector<std::string>{"5", "6"})) << bytes;
    }
}

TEST(CsvReader, TheHeaderIsReadByTheRowsQuotingRule)
{
    // Fault 2 of the issue: a quote inside a name is a character.
    const Parsed p = parse("T_C,size 5\"\n25,a\n30,b\n");
    ASSERT_TRUE(p.header);
    EXPECT_EQ(*p.header, (std::vector<std::string>{"T_C", "size 5\""}));
    EXPECT_EQ(p.rows, (Rows{{"25", "a"}, {"30", "b"}}));

    // A quoted name left open on its line: no header, and the reason.
    std::string text = "T_C,\"size\n25,a\n";
    std::FILE* f = fmemopen(text.data(), text.size(), "r");
    Csv::Reader reader(f);
    EXPECT_FALSE(reader.readHeader());
    EXPECT_EQ(reader.headerError(), "line 1: a quoted name of the header is not closed on its line");
    std::fclose(f);

    // A tab-separated header with a quoted name holding a comma.
    const Parsed tsv = parse("\"a,b\"\tT_K\n1\t2\n");
    EXPECT_EQ(tsv.separator, Csv::Separator::Tab);
    EXPECT_EQ(*tsv.header, (std::vector<std::string>{"a,b", "T_K"}));
    EXPECT_EQ(tsv.rows, (Rows{{"1", "2"}}));

    // UTF-16 with its byte-order mark.
    std::string utf16("\xFF\xFET\0_\0K\0\n\0", 10);
    std::FILE* g = fmemopen(utf16.data(), utf16.size(), "r");
    Csv::Reader wide(g);
    // This header is refused with a message naming UTF-16 rather than read byte by byte.
    EXPECT_FALSE(wide.readHeader());
    EXPECT_NE(wide.headerError().find("UTF-16"), std::string::npos);
    std::fclose(g);
}

TEST(CsvReader, LongFieldsAcrossTheReadBuffer)
{
    // Twenty quoted fields of 10000 bytes each, read in blocks of 7, must come back whole, and
    // each row keeps line i + 2.
    const std::string longText(10000, 'x');
    std::string text = "id,T_K\n";
    for (int i = 0; i < 20; ++i)
        text += "\"" + longText + "\"," + std::to_string(i) + "\n";
    const Parsed p = parse(text, 7);
    ASSERT_EQ(p.rows.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(p.rows[i][0], longText);
        EXPECT_EQ(p.rows[i][1], std::to_string(i));
        EXPECT_EQ(p.lines[i], i + 2);
    }
}

TEST(CsvWriter, QuotesOnlyWhereNeeded)
{
    struct Case {
        std::string field;
        Csv::Separator separator;
        std::string written;
    };
    // Quoting depends on the separator: a comma forces quotes only under Comma, a tab only under
    // Tab. Inner quotes are doubled, and the empty field writes nothing. A field of only blanks is
    // quoted, since written bare it could make a line of blanks that the reader skips.
    const Case cases[] = {
        {"plain", Csv::Separator::Comma, "plain"},
        {"1,5", Csv::Separator::Comma, "\"1,5\""},
        {"1,5", Csv::Separator::Tab, "1,5"},
        {"a\tb", Csv::Separator::Tab, "\"a\tb\""},
        {"say \"hi\"", Csv::Separator::Comma, "\"say \"\"hi\"\"\""},
        {"two\nlines", Csv::Separator::Comma, "\"two\nlines\""},
        {"", Csv::Separator::Comma, ""},
        {"  ", Csv::Separator::Comma, "\"  \""},
    };
    for (const Case& c : cases) {
        std::string out;
        Csv::appendField(out, c.field, c.separator);
        EXPECT_EQ(out, c.written) << c.field;
        // The batch's rows write the same text in place, within its bound.
        std::string room(2 * c.field.size() + 2, '\x7f');
        const char* end = Csv::writeField(room.data(), c.field, c.separator);
        EXPECT_EQ(std::string_view(room.data(), std::size_t(end - room.data())), c.written) << c.field;
        // What is written reads back as it was.
        const Parsed back = parse(std::string("x\n") + out + "\n");
        if (!c.field.empty() && c.separator == Csv::Separator::Comma)
            EXPECT_EQ(back.rows.at(0).at(0), c.field);
    }
}

TEST(CsvNumbers, ParseAndRoundTrip)
{
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // parseNumber takes decimal text with an optional sign, point and exponent, with blanks around
    // it. Decimal commas, hex, inf, nan, overflow, doubled signs and trailing text give no value.
    const Case cases[] = {
        {"300", 300.0},        {" 0.1 ", 0.1},         {"+5", 5.0},          {"-5", -5.0},
        {"1e-3", 1e-3},        {"1E+3", 1e3},          {".5", 0.5},          {"5.", 5.0},
        {"abc", std::nullopt}, {"", std::nullopt},     {"1,5", std::nullopt}, {"0x10", std::nullopt},
        {"inf", std::nullopt}, {"nan", std::nullopt},  {"1e999", std::nullopt}, {"+-1", std::nullopt},
        {"12abc", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Csv::parseNumber(c.text), c.value) << c.text;

    // What is wrong with a text that is no number.
    struct Fault {
        std::string text;
        Csv::NumberFault fault;
    };
    // readNumber says why a text is rejected. Blank-only text is Empty, overflow and underflow to
    // zero are OutOfRange, and malformed text, including an embedded NUL, is NotANumber. 1e-320
    // still has a nonzero subnormal value and -0 is a number, so both are None.
    const Fault faults[] = {
        {"", Csv::NumberFault::Empty},          {" \t ", Csv::NumberFault::Empty},
        {"1e309", Csv::NumberFault::OutOfRange}, {"-1e309", Csv::NumberFault::OutOfRange},
        {"1e-400", Csv::NumberFault::OutOfRange}, {"+1e-400", Csv::NumberFault::OutOfRange},
        {"0x10", Csv::NumberFault::NotANumber},  {"inf", Csv::NumberFault::NotANumber},
        {"-inf", Csv::NumberFault::NotANumber},  {"nan", Csv::NumberFault::NotANumber},
        {"infinity", Csv::NumberFault::NotANumber}, {"-+1", Csv::NumberFault::NotANumber},
        {"1e", Csv::NumberFault::NotANumber},    {".", Csv::NumberFault::NotANumber},
        {std::string("1\0", 2), Csv::NumberFault::NotANumber}, {"1 2", Csv::NumberFault::NotANumber},
        {"1e-320", Csv::NumberFault::None},      {"-0", Csv::NumberFault::None},
    };
    for (const Fault& f : faults)
        EXPECT_EQ(Csv::readNumber(f.text).fault, f.fault) << f.text;
    EXPECT_EQ(Csv::readNumber(" 1e-320 ").value, 1e-320);

    // numberText must write text that parses back to the very same double, from the largest finite
    // value down to tiny ones. signbit is compared because -0.0 == 0.0 would pass the equality
    // check alone.
    for (const double x : {18.07734285631749, 2.4943388074185397e-06, -1.2345678901234567e-300, 1.7976931348623157e+308,
                           0.1, 1e21, -0.0}) {
        const std::string text = Csv::numberText(x);
        EXPECT_EQ(std::signbit(*Csv::parseNumber(text)), std::signbit(x)) << text;
        EXPECT_EQ(*Csv::parseNumber(text), x) << text;
    }
    // A whole value gets no point or exponent, and 0.1 is written in its short form.
    EXPECT_EQ(Csv::numberText(300), "300");
    EXPECT_EQ(Csv::numberText(0.1), "0.1");
}

} // namespace
