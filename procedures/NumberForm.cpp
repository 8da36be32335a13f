#include "NumberForm.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace Procedures {

namespace {

std::string special(double x)
{
    if (std::isnan(x))
        return "nan";
    return x > 0 ? "inf" : "-inf";
}

} // namespace

std::string ShortestText(double x)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, x).ptr;
    return std::string(buffer, end);
}

int SignificantDigits(double x)
{
    if (!std::isfinite(x))
        return 0;
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific).ptr;
    int digits = 0;
    for (const char* p = buffer; p != end && *p != 'e'; ++p)
        digits += *p >= '0' && *p <= '9';
    return std::max(digits, 1);
}

int DecimalExponent(double x)
{
    if (!std::isfinite(x) || x == 0.0)
        return 0;
    // From the exponent of the correctly rounded scientific text, so that
    // 999.9999999999999 counts as below 1000.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific).ptr;
    const char* e = std::find(buffer, end, 'e');
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+'), end, exponent);
    return exponent;
}

bool FixedSuits(double x)
{
    const double a = std::fabs(x);
    return x == 0.0 || (a >= 1e-4 && a < 1e7);
}

std::string DecimalsText(double x, int decimals)
{
    if (!std::isfinite(x))
        return special(x);
    char buffer[400];
    const int n = std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(decimals, 0, 340), x);
    std::string text(buffer, std::size_t(std::max(n, 0)));
    if (text == "-0" || text.rfind("-0.", 0) == 0) {
        // A negative value rounded to zero shows as 0.
        if (text.find_first_not_of("-0.") == std::string::npos)
            text.erase(0, 1);
    }
    return text;
}

std::string FixedText(double x, int significant)
{
    if (!std::isfinite(x))
        return special(x);
    significant = std::clamp(significant, 1, MostDigits);
    int decimals = std::max(0, significant - (DecimalExponent(x) + 1));
    std::string text = DecimalsText(x, decimals);
    // Rounding up to the next power of ten (9.9999996 at 7 digits) gains a
    // digit: one decimal fewer.
    const double rounded = std::strtod(text.c_str(), nullptr);
    if (decimals > 0 && DecimalExponent(rounded) > DecimalExponent(x))
        text = DecimalsText(x, decimals - 1);
    return text;
}

std::string ExponentText(double x, int significant)
{
    if (!std::isfinite(x))
        return special(x);
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, "%.*e", std::clamp(significant, 1, MostDigits) - 1, x);
    return std::string(buffer, std::size_t(std::max(n, 0)));
}

std::string NumberText(double x, int digits)
{
    if (digits <= 0 || !std::isfinite(x))
        return ShortestText(x);
    digits = std::min(digits, MostDigits);
    // Never more digits than the value has: 0.5 at 8 digits stays 0.5.
    const int significant = std::min(digits, SignificantDigits(x));
    if (FixedSuits(x))
        return FixedText(x, significant);
    return ExponentText(x, significant);
}

} // namespace Procedures
