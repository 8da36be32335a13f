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

struct Parsed {
    std::optional<std::vector<std::string>> header;
    Rows rows;
    std::vector<std::int64_t> rowNumbers;
    std::vector<std::string> formErrors;
    Csv::Separator separator = Csv::Separator::Comma;
};

// Reads a whole table from a text, in blocks of `blockRows`.
Parsed parse(const std::string& text, std::size_t blockRows = 3)
{
    Parsed out;
    std::string copy = text;
    std::FILE* f = copy.empty() ? std::tmpfile() : fmemopen(copy.data(), copy.size(), "r");
    Csv::Reader reader(f);
    out.header = reader.readHeader();
    out.separator = reader.separator();
    Csv::Block block;
    while (out.header && reader.read(block, blockRows)) {
        for (std::size_t r = 0; r < block.size(); ++r) {
            std::vector<std::string> fields;
            for (std::size_t i = 0; i < block.fieldCount(r); ++i)
                fields.emplace_back(block.field(r, i));
            out.rows.push_back(fields);
            out.rowNumbers.push_back(block.rowNumber(r));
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
    };
    for (const Case& c : cases) {
        const Parsed p = parse(c.text);
        ASSERT_TRUE(p.header) << c.name;
        EXPECT_EQ(p.rows, c.rows) << c.name;
    }
}

TEST(CsvReader, HeaderAndSeparator)
{
    const Parsed csv = parse("\xEF\xBB\xBF T_K , \"P_MPa\"\r\n1,2\r\n");
    EXPECT_EQ(*csv.header, (std::vector<std::string>{"T_K", "P_MPa"}));
    EXPECT_EQ(csv.separator, Csv::Separator::Comma);

    const Parsed tsv = parse("T_K\tP_MPa\n300\t0,1\n");
    EXPECT_EQ(*tsv.header, (std::vector<std::string>{"T_K", "P_MPa"}));
    EXPECT_EQ(tsv.separator, Csv::Separator::Tab);
    EXPECT_EQ(tsv.rows, (Rows{{"300", "0,1"}}));

    EXPECT_FALSE(parse("").header);
    const Parsed headerOnly = parse("T_K,P_MPa\n");
    EXPECT_EQ(headerOnly.header->size(), 2u);
    EXPECT_TRUE(headerOnly.rows.empty());
    EXPECT_TRUE(parse("T_K,P_MPa").rows.empty());
}

TEST(CsvReader, EmptyLinesKeepTheirRowsUnlessTheyEndTheInput)
{
    const Parsed p = parse("a,b\n1,2\n\n3,4\n\r\n\n", 1);
    ASSERT_EQ(p.rows.size(), 3u);
    EXPECT_EQ(p.rowNumbers, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(p.rows[1], (std::vector<std::string>{""}));
    EXPECT_EQ(p.formErrors[1], "the line is empty");
    EXPECT_EQ(p.rows[2], (std::vector<std::string>{"3", "4"}));
}

TEST(CsvReader, UnclosedQuoteEndsTheInputAsAFaultyRow)
{
    const Parsed p = parse("a,b\n1,2\n\"3,4\n5,6\n");
    ASSERT_EQ(p.rows.size(), 2u);
    EXPECT_EQ(p.formErrors[0], "");
    EXPECT_EQ(p.formErrors[1], "a quoted field is not closed");
}

TEST(CsvReader, LongFieldsAcrossTheReadBuffer)
{
    const std::string longText(10000, 'x');
    std::string text = "id,T_K\n";
    for (int i = 0; i < 20; ++i)
        text += "\"" + longText + "\"," + std::to_string(i) + "\n";
    const Parsed p = parse(text, 7);
    ASSERT_EQ(p.rows.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(p.rows[i][0], longText);
        EXPECT_EQ(p.rows[i][1], std::to_string(i));
        EXPECT_EQ(p.rowNumbers[i], i + 1);
    }
}

TEST(CsvWriter, QuotesOnlyWhereNeeded)
{
    struct Case {
        std::string field;
        Csv::Separator separator;
        std::string written;
    };
    const Case cases[] = {
        {"plain", Csv::Separator::Comma, "plain"},
        {"1,5", Csv::Separator::Comma, "\"1,5\""},
        {"1,5", Csv::Separator::Tab, "1,5"},
        {"a\tb", Csv::Separator::Tab, "\"a\tb\""},
        {"say \"hi\"", Csv::Separator::Comma, "\"say \"\"hi\"\"\""},
        {"two\nlines", Csv::Separator::Comma, "\"two\nlines\""},
        {"", Csv::Separator::Comma, ""},
    };
    for (const Case& c : cases) {
        std::string out;
        Csv::appendField(out, c.field, c.separator);
        EXPECT_EQ(out, c.written) << c.field;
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
    const Case cases[] = {
        {"300", 300.0},        {" 0.1 ", 0.1},         {"+5", 5.0},          {"-5", -5.0},
        {"1e-3", 1e-3},        {"1E+3", 1e3},          {".5", 0.5},          {"5.", 5.0},
        {"abc", std::nullopt}, {"", std::nullopt},     {"1,5", std::nullopt}, {"0x10", std::nullopt},
        {"inf", std::nullopt}, {"nan", std::nullopt},  {"1e999", std::nullopt}, {"+-1", std::nullopt},
        {"12abc", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Csv::parseNumber(c.text), c.value) << c.text;

    for (const double x : {18.07734285631749, 2.4943388074185397e-06, -1.2345678901234567e-300, 1.7976931348623157e+308,
                           0.1, 1e21, -0.0}) {
        const std::string text = Csv::numberText(x);
        EXPECT_EQ(std::signbit(*Csv::parseNumber(text)), std::signbit(x)) << text;
        EXPECT_EQ(*Csv::parseNumber(text), x) << text;
    }
    EXPECT_EQ(Csv::numberText(300), "300");
    EXPECT_EQ(Csv::numberText(0.1), "0.1");
}

} // namespace
