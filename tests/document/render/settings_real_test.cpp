// Reals in the document file: the 7-significant-digit form and the leading-number read.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "document/settings_real.h"

namespace {

// Trailing zeros go but the point stays, and an exponent has at least three digits. Rounding to
// seven digits comes before the choice of form: 9999999.6 rounds up to 10000000, one digit too
// many, and becomes 1.e+007, while 0.099999999 rounds to 0.1 and needs no exponent.
TEST(SettingReal, FormatsWithSevenSignificantDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1.0, "1."},
        {2.5, "2.5"},
        {0.5, "0.5"},
        {0.01, "1.e-002"},
        {1000.0, "1000."},
        {16.0, "16."},
        {0.0, "0."},
        {-0.25, "-0.25"},
        {0.1, "0.1"},
        {1234567.0, "1234567."},
        {12345678.0, "1.234568e+007"},
        {9999999.6, "1.e+007"},
        {0.123456789, "0.1234568"},
        {0.099999999, "0.1"},
        {1e-300, "1.e-300"},
        {1.5e300, "1.5e+300"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatSettingReal(c.value), c.text) << c.value;
}

// An exponent without digits is left out, so 1e+ reads as 1, and a comma ends the number. Too
// small a value gives 0, too large a one infinity.
TEST(SettingReal, ReadsTheLongestLeadingNumber) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1.e-002", 0.01}, {"2.5xyz", 2.5}, {"-3", -3.0},   {"+4.", 4.0}, {".5", 0.5},
        {"1e", 1.0},       {"1e+", 1.0},    {"7E2", 700.0}, {" 8", 8.0},  {"", 0.0},
        {"abc", 0.0},      {".", 0.0},      {"-", 0.0},     {"1,5", 1.0}, {"1e-999", 0.0},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseSettingReal(c.text), c.value) << c.text;
    EXPECT_TRUE(std::isinf(ParseSettingReal("1e999")));
}

// Rounding to seven digits moves a value by at most 5e-7 of its size, which the 1e-6 tolerance
// covers; fabs keeps that tolerance positive for -2.0e-7.
TEST(SettingReal, EveryFormattedValueReadsBackToSevenDigits) {
    for (double value : {1.0, 0.01, 3.14159265, -2.0e-7, 123.456, 6.02e23, 1.0 / 3}) {
        const double back = ParseSettingReal(FormatSettingReal(value));
        EXPECT_NEAR(back, value, std::fabs(value) * 1e-6) << value;
    }
}

}  // namespace
