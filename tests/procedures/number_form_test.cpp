// The number form: fixed notation where the value's size allows it, an
// exponent elsewhere, at a number of significant digits.
#include "NumberForm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

using namespace Procedures;

namespace {

TEST(NumberForm, Texts)
{
    struct Case {
        double x;
        int digits;
        const char* text;
    };
    const Case cases[] = {
        {21.029903512345, 9, "21.0299035"},
        {0.96990447712, 8, "0.96990448"},
        {1497.28, 9, "1497.28"},           // no more digits than it has
        {300.0, 8, "300"},
        {-0.0001234567, 6, "-0.000123457"},
        {1.234567e-5, 6, "1.23457e-05"},   // below 1e-4: exponent
        {12345678.9, 6, "1.23457e+07"},    // from 1e7: exponent
        {9.99999996, 7, "10.00000"},
        {2.49433881e-6, 0, "2.49433881e-06"},
        {997.0545424357306, 0, "997.0545424357306"},
        {std::nan(""), 6, "nan"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberText(c.x, c.digits), c.text) << c.x << " at " << c.digits;
    EXPECT_EQ(FixedText(1497.28, 9), "1497.28000");
    EXPECT_EQ(ExponentText(1497.28, 6), "1.49728e+03");
    EXPECT_EQ(DecimalsText(-1e-9, 3), "0.000");
}

// Across the whole range, both signs and every digits setting: the text
// reads back to the value rounded to those digits, in the form its size
// asks for.
TEST(NumberForm, ReadsBackAcrossTheRange)
{
    for (double magnitude = 1e-300; magnitude < 1e300; magnitude *= 937.3) {
        for (const double x : {magnitude * 1.2345678901234567, -magnitude * 7.654321098765432}) {
            EXPECT_EQ(std::strtod(NumberText(x, 0).c_str(), nullptr), x);
            for (int d = 4; d <= 12; ++d) {
                const std::string t = NumberText(x, d);
                const double back = std::strtod(t.c_str(), nullptr);
                EXPECT_LE(std::fabs(back - x), 0.5 * std::pow(10.0, DecimalExponent(x) - d + 1) * 1.0000001) << t;
                EXPECT_EQ(t.find('e') == std::string::npos, FixedSuits(x)) << t;
            }
        }
    }
}

} // namespace
