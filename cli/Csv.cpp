#include "Csv.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace Csv {

// ---------------------------------------------------------------- numbers

std::optional<double> parseNumber(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-'))
            return std::nullopt;
    }
    if (text.empty())
        return std::nullopt;
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

void appendNumber(std::string& out, double value)
{
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, error == std::errc() ? end : buffer);
}

std::string numberText(double value)
{
    std::string out;
    appendNumber(out, value);
    return out;
}

// ---------------------------------------------------------------- block

void Block::clear()
{
    text_.clear();
    fieldEnds_.clear();
    records_.clear();
}

std::size_t Block::fieldCount(std::size_t record) const
{
    return records_[record].fieldCount;
}

std::string_view Block::field(std::size_t record, std::size_t index) const
{
    const Record& r = records_[record];
    if (index >= r.fieldCount || r.fieldCount == 0)
        return {};
    if (r.firstField == NoFields)
        return {};   // an empty line: one empty field
    const std::size_t i = r.firstField + index;
    const std::size_t begin = i == 0 ? 0 : fieldEnds_[i - 1];
    return std::string_view(text_).substr(begin, fieldEnds_[i] - begin);
}

std::string_view Block::formError(std::size_t record) const
{
    const char* e = records_[record].formError;
    return e ? std::string_view(e) : std::string_view();
}

// ---------------------------------------------------------------- reader

namespace {

constexpr std::size_t BufferSize = 1 << 16;
// Empty lines held back in case they end the input; more than this many in
// a row are rows of their own wherever they stand.
constexpr std::int64_t HeldBackEmptyLines = 1024;

const char* const UnclosedQuote = "a quoted field is not closed";
const char* const EmptyLine = "the line is empty";

std::string trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return std::string(s);
}

// Splits one line of text into fields with RFC 4180 quoting.
std::vector<std::string> splitLine(std::string_view line, char separator)
{
    std::vector<std::string> fields(1);
    bool inQuotes = false;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inQuotes) {
            if (c == '"') {
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    fields.back() += '"';
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                fields.back() += c;
            }
        } else if (c == separator) {
            fields.emplace_back();
            quoted = false;
        } else if (c == '"' && fields.back().find_first_not_of(" \t") == std::string::npos && !quoted) {
            fields.back().clear();   // blanks before a quoted name are not part of it
            inQuotes = quoted = true;
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

} // namespace

Reader::Reader(std::FILE* file) : file_(file), buffer_(BufferSize) {}

bool Reader::fill()
{
    if (atEnd_)
        return false;
    filled_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    position_ = 0;
    if (filled_ == 0) {
        atEnd_ = true;
        failed_ = std::ferror(file_) != 0;
        return false;
    }
    return true;
}

int Reader::peek()
{
    if (position_ == filled_ && !fill())
        return EOF;
    return static_cast<unsigned char>(buffer_[position_]);
}

int Reader::get()
{
    const int c = peek();
    if (c != EOF)
        ++position_;
    return c;
}

std::optional<std::vector<std::string>> Reader::readHeader()
{
    std::string line;
    bool inQuotes = false;
    bool any = false;
    int commas = 0, tabs = 0;
    for (int c = get(); c != EOF; c = get()) {
        any = true;
        if (c == '"')
            inQuotes = !inQuotes;
        if (!inQuotes && c == '\n')
            break;
        if (!inQuotes && c == '\r') {   // CRLF, or a carriage return alone
            if (peek() == '\n')
                get();
            break;
        }
        if (!inQuotes && c == ',')
            ++commas;
        if (!inQuotes && c == '\t')
            ++tabs;
        line += char(c);
    }
    if (!any)
        return std::nullopt;
    if (line.rfind("\xEF\xBB\xBF", 0) == 0)
        line.erase(0, 3);
    if (tabs > 0 && commas == 0) {
        separatorChar_ = '\t';
        separator_ = Separator::Tab;
    }
    std::vector<std::string> header;
    for (const std::string& name : splitLine(line, separatorChar_))
        header.push_back(trimmed(name));
    return header;
}

// Reads one record into the block's buffer; false at the end of the input.
bool Reader::readRecord(Block& block, bool& empty, const char*& formError)
{
    int c = get();
    if (c == EOF)
        return false;
    empty = true;
    formError = nullptr;
    bool inQuotes = false;
    bool quoted = false;
    std::size_t fieldStart = block.text_.size();
    auto endField = [&] {
        block.fieldEnds_.push_back(block.text_.size());
        fieldStart = block.text_.size();
        quoted = false;
    };
    for (;; c = get()) {
        if (inQuotes) {
            if (c == EOF) {
                formError = UnclosedQuote;
                break;
            }
            if (c != '"')
                block.text_ += char(c);
            else if (peek() == '"')
                block.text_ += char(get());
            else
                inQuotes = false;   // what follows the closing quote belongs to the field too
            continue;
        }
        if (c == EOF || c == '\n')
            break;
        if (c == '\r') {   // CRLF, or a carriage return alone
            if (peek() == '\n')
                get();
            break;
        }
        empty = false;
        if (c == separatorChar_)
            endField();
        else if (c == '"' && block.text_.size() == fieldStart && !quoted)
            inQuotes = quoted = true;
        else
            block.text_ += char(c);
    }
    endField();
    if (quoted || formError)
        empty = false;
    return true;
}

bool Reader::read(Block& block, std::size_t count)
{
    block.clear();
    auto pushEmptyLines = [&] {
        for (; pendingEmpty_ > 0; --pendingEmpty_)
            block.records_.push_back({Block::NoFields, 1, nextRow_++, EmptyLine});
    };
    while (block.records_.size() < count) {
        const std::size_t firstField = block.fieldEnds_.size();
        const std::size_t textSize = block.text_.size();
        bool empty = false;
        const char* formError = nullptr;
        if (!readRecord(block, empty, formError))
            break;   // empty lines before the end are dropped
        if (empty) {
            block.fieldEnds_.resize(firstField);
            block.text_.resize(textSize);
            if (++pendingEmpty_ >= HeldBackEmptyLines)
                pushEmptyLines();
            continue;
        }
        pushEmptyLines();
        block.records_.push_back({firstField, block.fieldEnds_.size() - firstField, nextRow_++, formError});
    }
    return !block.records_.empty();
}

// ---------------------------------------------------------------- writing

void appendField(std::string& out, std::string_view text, Separator separator)
{
    const char sep = separatorChar(separator);
    bool needsQuotes = false;
    for (const char c : text) {
        if (c == sep || c == '"' || c == '\n' || c == '\r') {
            needsQuotes = true;
            break;
        }
    }
    if (!needsQuotes) {
        out.append(text);
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

} // namespace Csv
