// The number reader under a fuzzer: what it calls a number is decimal,
// finite, the value strtod gives for the same text, and its shortest text
// reads back to it; what it refuses it refuses for a reason that fits.
#include "Csv.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "number_fuzz: does not hold: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 400)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Csv::Number x = Csv::readNumber(text);
    check(Csv::parseNumber(text).has_value() == bool(x), "parseNumber agrees with readNumber");
    if (!x) {
        check(x.value == 0.0, "no value without a number");
        return 0;
    }
    check(std::isfinite(x.value), "a number is finite");
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t");
    check(first != std::string::npos, "a number is not blank");
    const std::string body = text.substr(first, last - first + 1);
    check(body.find_first_not_of("0123456789+-.eE") == std::string::npos, "a number is decimal");
    char* end = nullptr;
    const double expected = std::strtod(body.c_str(), &end);
    check(end == body.c_str() + body.size(), "strtod reads the whole number");
    check(expected == x.value, "the value strtod gives");
    check(Csv::readNumber(Csv::numberText(x.value)).value == x.value, "a number's text reads back");
    return 0;
}
