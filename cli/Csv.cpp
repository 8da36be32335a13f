#include "Csv.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace Csv {

// ---------------------------------------------------------------- numbers

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmedView(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace

Number readNumber(std::string_view text)
{
    text = trimmedView(text);
    if (text.empty())
        return {0.0, NumberFault::Empty};
    // std::from_chars takes a minus sign but no plus sign.
    std::string_view body = text;
    if (body.front() == '+')
        body.remove_prefix(1);
    std::string_view digits = body;
    if (!digits.empty() && digits.front() == '-' && body.size() == text.size())
        digits.remove_prefix(1);
    // Decimal only: a digit or a point first (not inf, nan or a second sign).
    if (digits.empty() || !((digits.front() >= '0' && digits.front() <= '9') || digits.front() == '.'))
        return {0.0, NumberFault::NotANumber};
    double value = 0.0;
    const char* const last = body.data() + body.size();
    const auto [end, error] = std::from_chars(body.data(), last, value, std::chars_format::general);
    if (end != last)
        return {0.0, NumberFault::NotANumber};   // "0x10", "12abc", "1e"
    if (error == std::errc::result_out_of_range)
        return {0.0, NumberFault::OutOfRange};
    if (error != std::errc() || !std::isfinite(value))
        return {0.0, NumberFault::NotANumber};
    return {value, NumberFault::None};
}

std::optional<double> parseNumber(std::string_view text)
{
    const Number n = readNumber(text);
    return n ? std::optional<double>(n.value) : std::nullopt;
}

void appendNumber(std::string& out, double value)
{
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, error == std::errc() ? end : buffer);
}

char* writeNumber(char* out, double value)
{
    const auto [end, error] = std::to_chars(out, out + NumberTextLimit, value);
    return error == std::errc() ? end : out;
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
    if (index >= r.fieldCount)
        return {};
    const std::size_t i = r.firstField + index;
    const std::size_t begin = i == 0 ? 0 : fieldEnds_[i - 1];
    return std::string_view(text_).substr(begin, fieldEnds_[i] - begin);
}

std::string Block::formError(std::size_t record) const
{
    const Record& r = records_[record];
    switch (r.fault) {
    case Fault::None:
        return {};
    case Fault::UnclosedQuote:
        if (r.faultLine == r.line)
            return "a quoted field opens on this line and is not closed";
        return "the quoted field that opens on line " + std::to_string(r.faultLine) + " is not closed";
    case Fault::TooLong:
        return "the row is longer than " + std::to_string(RecordLimit) + " bytes";
    }
    return {};
}

// ---------------------------------------------------------------- reader

namespace {

constexpr std::size_t BufferSize = 1 << 16;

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
        if (std::ferror(file_) != 0) {
            failed_ = true;
            error_ = errno;
        }
        return false;
    }
    return true;
}

int Reader::peek()
{
    if (pushPosition_ < pushback_.size())
        return static_cast<unsigned char>(pushback_[pushPosition_]);
    if (position_ == filled_ && !fill())
        return EOF;
    return static_cast<unsigned char>(buffer_[position_]);
}

int Reader::get()
{
    int c;
    if (pushPosition_ < pushback_.size()) {
        c = static_cast<unsigned char>(pushback_[pushPosition_++]);
        if (pushPosition_ == pushback_.size()) {
            pushback_.clear();
            pushPosition_ = 0;
        }
    } else {
        if (position_ == filled_ && !fill())
            return EOF;
        c = static_cast<unsigned char>(buffer_[position_++]);
    }
    if (saving_)
        saved_ += char(c);
    if (capturing_)
        captured_ += char(c);
    return c;
}

void Reader::pushBack(const std::string& bytes)
{
    pushback_ = bytes + pushback_.substr(pushPosition_);
    pushPosition_ = 0;
}

// Reads one record into the block's buffer (its fields' texts and ends).
Reader::Scan Reader::scanRecord(Block& block, bool header)
{
    Scan scan;
    scan.line = line_;
    const std::size_t recordText = block.text_.size();
    const std::size_t recordFields = block.fieldEnds_.size();
    const char sep = separatorChar_;

    bool inQuotes = false;
    bool quoted = false;            // the field has had its quoted part
    bool leading = true;            // only blanks so far in the field
    bool discarding = false;        // past RecordLimit: the text is not kept
    std::size_t fieldStart = recordText;
    // Where to cut the record if its open quote turns out unclosed: the
    // text and fields up to the first line end inside that quote.
    std::size_t cutText = 0, cutFields = 0;
    std::int64_t cutLine = 0;

    auto put = [&](char c) {
        if (!discarding)
            block.text_ += c;
    };
    auto endField = [&] {
        if (!discarding)
            block.fieldEnds_.push_back(block.text_.size());
        fieldStart = block.text_.size();
        quoted = false;
        leading = true;
    };
    // Ends the record at the line where the quote opened and gives back
    // what was read after it.
    auto giveBack = [&] {
        saving_ = false;
        block.text_.resize(cutText);
        block.fieldEnds_.resize(cutFields);
        discarding = false;
        endField();
        pushBack(saved_);
        saved_.clear();
        line_ = cutLine;
        scan.fault = Block::Fault::UnclosedQuote;
        scan.blank = false;
    };

    int c = get();
    if (c == EOF)
        return scan;
    scan.any = true;
    for (;; c = get()) {
        if (!discarding && block.text_.size() - recordText > RecordLimit) {
            if (saving_) {
                giveBack();
                return scan;
            }
            discarding = true;
            scan.fault = Block::Fault::TooLong;
            block.text_.resize(recordText);
            block.fieldEnds_.resize(recordFields);
            fieldStart = recordText;
            if (header) {   // the run stops here: nothing more to read
                scan.blank = false;
                return scan;
            }
        }
        if (inQuotes) {
            if (c == EOF) {
                if (saving_) {
                    giveBack();
                    return scan;
                }
                scan.fault = Block::Fault::UnclosedQuote;
                break;
            }
            if (saving_ && saved_.size() > RecordLimit) {
                giveBack();
                return scan;
            }
            if (c == '"') {
                if (peek() == '"') {
                    get();
                    put('"');
                } else {
                    inQuotes = false;   // what follows the closing quote belongs to the field too
                    saving_ = false;
                    saved_.clear();
                }
                continue;
            }
            if (c == '\n' || c == '\r') {
                const std::size_t beforeLineEnd = block.text_.size();
                put(char(c));
                if (c == '\r' && peek() == '\n')
                    put(char(get()));
                ++line_;
                scan.lineEndInQuotes = true;
                if (header) {
                    // A name does not span lines: the quote is not closed.
                    scan.fault = Block::Fault::UnclosedQuote;
                    break;
                }
                if (!saving_) {
                    // From here on the bytes are kept, to be read again as
                    // rows of their own if the quote never closes.
                    cutText = discarding ? recordText : beforeLineEnd;
                    cutFields = discarding ? recordFields : block.fieldEnds_.size();
                    cutLine = line_;
                    saving_ = true;
                    saved_.clear();
                }
                continue;
            }
            put(char(c));
            continue;
        }
        if (c == EOF)
            break;
        if (c == '\n') {
            ++line_;
            break;
        }
        if (c == '\r') {   // CRLF, or a carriage return alone
            if (peek() == '\n')
                get();
            ++line_;
            break;
        }
        if (c == sep) {
            ++scan.separators;
            scan.blank = false;
            endField();
            continue;
        }
        if (c == '\t')
            ++scan.tabs;
        if (isBlank(char(c))) {
            put(char(c));
            continue;
        }
        scan.blank = false;
        if (c == '"' && leading && !quoted) {
            if (!discarding)
                block.text_.resize(fieldStart);   // blanks before a quoted field are not part of it
            inQuotes = quoted = true;
            scan.faultLine = line_;
            continue;
        }
        leading = false;
        put(char(c));
        // The plain bytes that follow (no separator, line end, quote or
        // blank) at once, straight from the buffer, where nothing else takes
        // them (no bytes given back, none saved) and within the record's
        // limit, which the next byte then checks as it would have.
        if (!discarding && !saving_ && !capturing_ && pushPosition_ >= pushback_.size()) {
            const std::size_t kept = block.text_.size() - recordText;
            const char* const begin = buffer_.data() + position_;
            const char* end = buffer_.data() + filled_;
            if (kept > RecordLimit)
                end = begin;
            else if (std::size_t(end - begin) > RecordLimit + 1 - kept)
                end = begin + (RecordLimit + 1 - kept);
            const char* q = begin;
            while (q != end && *q != sep && *q != '\n' && *q != '\r' && *q != '"' && !isBlank(*q))
                ++q;
            block.text_.append(begin, q);
            position_ += std::size_t(q - begin);
        }
    }
    if (scan.fault == Block::Fault::UnclosedQuote)
        scan.blank = false;
    endField();
    if (discarding && block.fieldEnds_.size() == recordFields)
        block.fieldEnds_.push_back(block.text_.size());
    if (scan.fault == Block::Fault::TooLong)
        scan.blank = false;
    return scan;
}

std::optional<std::vector<std::string>> Reader::readHeader()
{
    if (!started_) {
        started_ = true;
        const int first = peek();
        if (first == 0xEF) {   // a UTF-8 byte-order mark
            std::string bytes(1, char(get()));
            if (peek() == 0xBB) {
                bytes += char(get());
                if (peek() == 0xBF) {
                    get();
                    bytes.clear();
                }
            }
            pushBack(bytes);
        } else if (first == 0xFF || first == 0xFE) {
            std::string bytes(1, char(get()));
            const int second = peek();
            if ((first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF)) {
                headerError_ = "line 1: the input is UTF-16 text (it starts with a UTF-16 byte-order mark): save it as UTF-8";
                return std::nullopt;
            }
            pushBack(bytes);
        }
    }
    Block block;
    for (;;) {
        block.clear();
        capturing_ = true;
        captured_.clear();
        Scan scan = scanRecord(block, true);
        capturing_ = false;
        if (!scan.any)
            return std::nullopt;
        if (scan.blank) {
            ++blankLines_;
            continue;
        }
        if (scan.fault == Block::Fault::None && scan.separators == 0 && scan.tabs > 0) {
            // A tab-separated table: the header again by the tab rule.
            separatorChar_ = '\t';
            separator_ = Separator::Tab;
            pushBack(captured_);
            line_ = scan.line;
            block.clear();
            scan = scanRecord(block, true);
        }
        captured_.clear();
        headerLine_ = scan.line;
        const std::string at = "line " + std::to_string(scan.line) + ": ";
        if (scan.fault == Block::Fault::UnclosedQuote) {
            headerError_ = at + "a quoted name of the header is not closed on its line";
            return std::nullopt;
        }
        if (scan.fault == Block::Fault::TooLong) {
            headerError_ = at + "the header is longer than " + std::to_string(RecordLimit) + " bytes";
            return std::nullopt;
        }
        break;
    }
    std::vector<std::string> header;
    const std::size_t n = block.fieldEnds_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t begin = i == 0 ? 0 : block.fieldEnds_[i - 1];
        header.emplace_back(trimmedView(std::string_view(block.text_).substr(begin, block.fieldEnds_[i] - begin)));
    }
    return header;
}

bool Reader::read(Block& block, std::size_t count)
{
    block.clear();
    while (block.records_.size() < count && block.text_.size() < BlockTextLimit) {
        const std::size_t firstField = block.fieldEnds_.size();
        const std::size_t textSize = block.text_.size();
        const Scan scan = scanRecord(block, false);
        if (!scan.any)
            break;
        if (scan.blank) {
            block.fieldEnds_.resize(firstField);
            block.text_.resize(textSize);
            ++blankLines_;
            continue;
        }
        block.records_.push_back({firstField, block.fieldEnds_.size() - firstField, scan.line, scan.fault, scan.faultLine});
    }
    return !block.records_.empty();
}

// ---------------------------------------------------------------- writing

namespace {

// Whether a field needs quotes: where the separator, a quote or a line end
// would change its meaning, or where it holds nothing but blanks (which
// would read back as a blank line).  A field that starts with the bytes of
// a byte-order mark would read as one at the start of a file (the header's
// first name): quoted, it reads back as itself.
bool needsQuotes(std::string_view text, char sep)
{
    if (!text.empty() && trimmedView(text).empty())
        return true;
    const auto byte = [&text](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    if ((byte(0) == 0xFE && byte(1) == 0xFF) || (byte(0) == 0xFF && byte(1) == 0xFE)
        || (byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF))
        return true;
    for (const char c : text)
        if (c == sep || c == '"' || c == '\n' || c == '\r')
            return true;
    return false;
}

} // namespace

void appendField(std::string& out, std::string_view text, Separator separator)
{
    if (!needsQuotes(text, separatorChar(separator))) {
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

char* writeField(char* out, std::string_view text, Separator separator)
{
    if (!needsQuotes(text, separatorChar(separator))) {
        if (!text.empty())
            std::memcpy(out, text.data(), text.size());
        return out + text.size();
    }
    *out++ = '"';
    for (const char c : text) {
        if (c == '"')
            *out++ = '"';
        *out++ = c;
    }
    *out++ = '"';
    return out;
}

} // namespace Csv
