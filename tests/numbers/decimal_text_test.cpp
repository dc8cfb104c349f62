// The quick fixed and general decimal texts, held to to_chars.
#include "numbers/decimal_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

using namespace varnel;

namespace {

std::string toChars(double value, std::chars_format format, int precision) {
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    return std::string(buffer, r.ptr);
}

// What the quick writer gives, or what to_chars gives where it declines: so both are
// held to to_chars, and `declined` counts where it left the work to it.
std::string quickly(double value, std::chars_format format, int precision, int& declined) {
    char buffer[32];
    char* end = format == std::chars_format::fixed ? writeFixedQuickly(buffer, value, precision)
                                                   : writeGeneralQuickly(buffer, value, precision);
    if (!end) {
        ++declined;
        return toChars(value, format, precision);
    }
    return std::string(buffer, end);
}

// Values on every edge the rounding has: exact halves (to even either way), a unit in
// the last place either side of them, powers of ten and what rounds up to them, the
// 2^52 limit, zeros of both signs, the smallest doubles.
std::vector<double> hardValues() {
    std::vector<double> values = {0.0,          -0.0,
                                  0.5,          1.5,
                                  2.5,          0.125,
                                  0.375,        -0.125,
                                  1e-4,         9.9995e-5,
                                  0.00015,      1e-300,
                                  5e-324,       -5e-324,
                                  1e15,         9.999999999e9,
                                  9999999999.5, 359.9999995,
                                  12.3456785,   0x1p52,
                                  0x1p52 - 1,   4503599.6274969,
                                  0.0000005,    2.675,
                                  1.005,        0.045,
                                  1e10,         1e9};
    for (int k = -5; k <= 15; ++k) {
        const double power = std::pow(10.0, k);
        for (const double v : {power, 9.9999999995 * power, 9.99999999949 * power,
                               9.99999999951 * power, 0.99999999995 * power, 5 * power}) {
            values.push_back(v);
        }
    }
    for (int decimals = 0; decimals <= 6; ++decimals) {
        for (long long m = 0; m < 40; ++m) {
            const double half = (static_cast<double>(m) + 0.5) / std::pow(10.0, decimals);
            values.push_back(half);
        }
    }
    std::vector<double> around;
    for (const double v : values) {
        around.push_back(v);
        around.push_back(std::nextafter(v, 0.0));
        around.push_back(std::nextafter(v, 1e300));
        around.push_back(-v);
    }
    return around;
}

}  // namespace

TEST(DecimalText, FixedAndGeneralFormsAreThoseOfToChars) {
    std::vector<double> values = hardValues();
    std::mt19937_64 random(20261218);
    std::uniform_real_distribution<double> decade(-8, 17);
    std::uniform_real_distribution<double> mantissa(1, 10);
    for (int i = 0; i < 200000; ++i) {
        values.push_back(mantissa(random) * std::pow(10.0, std::floor(decade(random))));
        values.push_back(std::bit_cast<double>(random() >> 2));  // any positive double
    }
    int declined = 0;
    for (const double v : values) {
        if (!std::isfinite(v)) {
            continue;
        }
        for (const int decimals : {0, 1, 2, 3, 4, 6, 9, 15}) {
            ASSERT_EQ(quickly(v, std::chars_format::fixed, decimals, declined),
                      toChars(v, std::chars_format::fixed, decimals))
                << std::hexfloat << v << " fixed " << decimals;
        }
        for (const int digits : {1, 3, 6, 10, 15}) {
            ASSERT_EQ(quickly(v, std::chars_format::general, digits, declined),
                      toChars(v, std::chars_format::general, digits))
                << std::hexfloat << v << " general " << digits;
        }
    }
    // The quick way is the way for most of them, not an exception.
    EXPECT_LT(declined, static_cast<int>(values.size()) * 13 / 2);
}
