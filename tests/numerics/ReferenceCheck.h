// Comparison with reference values quoted to a given number of digits: the
// tolerance is one unit in the last digit written.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace TestSupport {

struct Reference {
    const char* what;     // the call, for the failure message
    double got;
    const char* expected; // as quoted, e.g. "-121.1107"
};

// One unit in the last written digit of a decimal number (no exponent).
inline double lastDigitUnit(const char* text)
{
    const char* dot = std::strchr(text, '.');
    if (!dot)
        return 1.0;
    return std::pow(10.0, -static_cast<double>(std::strlen(dot + 1)));
}

inline void expectReferences(const Reference* begin, const Reference* end)
{
    for (const Reference* r = begin; r != end; ++r) {
        const double expected = std::strtod(r->expected, nullptr);
        EXPECT_NEAR(r->got, expected, lastDigitUnit(r->expected)) << r->what;
    }
}

template <std::size_t N>
void expectReferences(const Reference (&table)[N])
{
    expectReferences(table, table + N);
}

} // namespace TestSupport
