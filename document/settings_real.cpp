/*
 * Turns doubles into the short decimal texts of a settings file and back. FormatSettingReal rounds
 * once, through std::to_chars, then lays the resulting digits out in plain or exponent form.
 * ParseSettingReal finds the end of the number itself and leaves just the conversion to
 * std::from_chars. GetReal and WriteReal put these two between a caller and the store, which
 * handles reals as text.
 */
#include "document/settings_real.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kSignificantDigits = 7;

// Drops the trailing zeros of a fraction; the decimal point itself stays.
void TrimFraction(std::string& digits) {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
}

}  // namespace

std::string FormatSettingReal(double value) {
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    if (value == 0.0)
        return "0.";

    // Scientific form with the mantissa rounded to 7 significant digits: "d.dddddde+XX".
    char buffer[64];
    // At most 13 characters come out, as in "1.234567e-300", so the buffer suffices and the error
    // code needs no check.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, kSignificantDigits - 1);
    const std::string scientific(buffer, result.ptr);
    const std::size_t e = scientific.find('e');
    const std::string digits = scientific.substr(0, 1) + scientific.substr(2, e - 2);
    // The exponent is taken after rounding: 9999999.6 has become "1.000000e+07", so 7 selects the
    // exponent form and gives "1.e+007".
    const int exponent = std::atoi(scientific.c_str() + e + 1);

    std::string text = value < 0 ? "-" : "";
    // Plain form covers exponents -1 to 6: 0.25 gives "0.25", while 0.025 has exponent -2 and
    // gives "2.5e-002".
    if (exponent >= -1 && exponent < kSignificantDigits) {
        std::string fraction;
        if (exponent < 0) {
            text += "0.";
            fraction = digits;
        } else {
            text += digits.substr(0, exponent + 1) + ".";
            fraction = digits.substr(exponent + 1);
        }
        TrimFraction(fraction);
        return text + fraction;
    }
    std::string fraction = digits.substr(1);
    TrimFraction(fraction);
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "e%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return text + digits.substr(0, 1) + "." + fraction + exponentText;
}

double ParseSettingReal(const std::string& text) {
    const auto isDigit = [&](std::size_t at) {
        return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
    };
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // The conversion starts behind the sign because std::from_chars accepts neither a leading plus
    // nor blanks.
    const std::size_t mantissa = i;
    std::size_t digits = 0;
    for (; isDigit(i); ++i) ++digits;
    if (i < text.size() && text[i] == '.') {
        for (++i; isDigit(i); ++i) ++digits;
    }
    if (digits == 0)
        return 0.0;
    // An exponent counts only when at least one digit follows its optional sign.
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            negativeExponent = text[j++] == '-';
        if (isDigit(j)) {
            while (isDigit(j)) ++j;
            i = j;
        } else {
            // In "2e-" the minus belongs to no exponent; left set, it would turn an overflowing
            // mantissa into zero instead of infinity.
            negativeExponent = false;
        }
    }
    double value = 0.0;
    const auto result = std::from_chars(text.data() + mantissa, text.data() + i, value);
    // Out of range: too large gives infinity, too small zero, as the C library's conversion does.
    if (result.ec == std::errc::result_out_of_range)
        value = negativeExponent ? 0.0 : HUGE_VAL;
    return negative ? -value : value;
}

// The fallback travels as text too, so it comes back rounded to 7 significant digits: 1.0 / 3
// returns as 0.3333333.
double GetReal(CSettingsStore& store, const std::string& key, double fallback) {
    return ParseSettingReal(store.GetString(key, FormatSettingReal(fallback)));
}

bool WriteReal(CSettingsStore& store, const std::string& key, double value) {
    return store.WriteString(key, FormatSettingReal(value));
}
