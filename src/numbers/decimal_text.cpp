// Decimal texts at a precision: digits two at a time from a scaled whole number, exactly
// rounded, where that is to_chars's text; to_chars itself elsewhere.
#include "numbers/decimal_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace varnel {

namespace {

constexpr int mostDecimals = 15;

constexpr std::array<double, mostDecimals + 1> powers = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr std::array<std::uint64_t, mostDecimals + 2> wholePowers = [] {
    std::array<std::uint64_t, mostDecimals + 2> p{};
    std::uint64_t power = 1;
    for (std::uint64_t& each : p) {
        each = power;
        power *= 10;
    }
    return p;
}();
// 10^-4 to 10^15: where general format writes no exponent, for whatever digits.
constexpr std::array<double, 20> decades = {1e-4, 1e-3, 1e-2, 1e-1, 1e0,  1e1, 1e2,
                                            1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                            1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr int firstDecade = -4;
// Below 2^52 a double's fraction is held to at least a half, so the rounding of
// `size * 10^decimals` to a double keeps it on the same side of every half.
constexpr double wholeLimit = 0x1p52;

// size * 10^decimals rounded to a whole number, halves to even, of the exact product;
// false from 2^52 on. The product, rounded to a double, is on the same side of a half
// as the exact one, or on it; only then does the rounding error (exact, by fma) decide.
bool roundedScaled(double size, int decimals, std::uint64_t& whole) {
    const double scale = powers[static_cast<std::size_t>(decimals)];
    const double scaled = size * scale;
    if (!(scaled < wholeLimit)) {
        return false;
    }
    const double below = std::floor(scaled);
    const double rest = scaled - below;
    whole = static_cast<std::uint64_t>(below);
    if (rest > 0.5) {
        ++whole;
    } else if (rest == 0.5) {
        const double error = std::fma(size, scale, -scaled);
        whole += error > 0 || (error == 0 && (whole & 1U) != 0) ? 1U : 0U;
    }
    return true;
}

// "00" to "99", so that the digits go two at a time.
constexpr std::array<char, 200> digitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// n / 10^decimals: its whole part, then its decimals, without the zeros at their end
// when `trimmed`. The digits are made two at a time by constant divisions, which the
// compiler turns into multiplications, from the last one up.
char* writeScaled(char* out, std::uint64_t n, int decimals, bool trimmed) {
    char digits[24];
    char* first = digits + sizeof digits;
    for (; n >= 100; n /= 100) {
        first -= 2;
        std::memcpy(first, digitPairs.data() + 2 * (n % 100), 2);
    }
    if (n >= 10) {
        first -= 2;
        std::memcpy(first, digitPairs.data() + 2 * n, 2);
    } else {
        *--first = static_cast<char>('0' + n);
    }
    const auto places = static_cast<std::ptrdiff_t>(decimals);
    while (digits + sizeof digits - first <= places) {
        *--first = '0';  // "0.0012": the zeros between the point and the digits
    }
    const char* point = digits + sizeof digits - places;
    out = std::copy(static_cast<const char*>(first), point, out);
    const char* last = digits + sizeof digits;
    while (trimmed && last > point && last[-1] == '0') {
        --last;
    }
    if (last > point) {
        *out++ = '.';
        out = std::copy(point, last, out);
    }
    return out;
}

}  // namespace

char* writeFixedQuickly(char* out, double value, int decimals) {
    std::uint64_t n = 0;
    if (decimals < 0 || decimals > mostDecimals || !roundedScaled(std::fabs(value), decimals, n)) {
        return nullptr;
    }
    if (std::signbit(value)) {
        *out++ = '-';
    }
    return writeScaled(out, n, decimals, false);
}

char* writeGeneralQuickly(char* out, double value, int digits) {
    if (digits < 1 || digits > mostDecimals) {
        return nullptr;
    }
    const double size = std::fabs(value);
    if (size == 0) {
        if (std::signbit(value)) {
            *out++ = '-';
        }
        *out++ = '0';
        return out;
    }
    if (!(size >= decades.front() && size < decades.back())) {
        return nullptr;
    }
    // The decade of `size` (a bound's double may stand a little off its power of ten:
    // the count of digits below puts that right), then that of its rounding.
    int exponent = firstDecade;
    while (exponent + 1 - firstDecade < static_cast<int>(decades.size()) &&
           size >= decades[static_cast<std::size_t>(exponent + 1 - firstDecade)]) {
        ++exponent;
    }
    std::uint64_t n = 0;
    int decimals = 0;
    for (;;) {
        decimals = digits - 1 - exponent;
        if (decimals < 0 || decimals > mostDecimals || !roundedScaled(size, decimals, n)) {
            return nullptr;
        }
        if (n >= wholePowers[static_cast<std::size_t>(digits - 1)]) {
            break;
        }
        if (--exponent < firstDecade) {
            return nullptr;
        }
    }
    if (n >= wholePowers[static_cast<std::size_t>(digits)]) {
        // Rounded up to the next power of ten, which has one decimal fewer.
        if (n != wholePowers[static_cast<std::size_t>(digits)] || decimals == 0) {
            return nullptr;
        }
        n /= 10;
        --decimals;
        ++exponent;
    }
    if (exponent >= digits) {
        return nullptr;
    }
    if (std::signbit(value)) {
        *out++ = '-';
    }
    return writeScaled(out, n, decimals, true);  // general form drops the zeros at the end
}

namespace {

constexpr std::size_t textRoom = 32;

char* viaToChars(char* out, double value, std::chars_format format, int precision) {
    const std::to_chars_result r = std::to_chars(out, out + textRoom, value, format, precision);
    return r.ec == std::errc{} ? r.ptr : out;
}

}  // namespace

char* writeFixedText(char* out, double value, int decimals) {
    if (char* quick = writeFixedQuickly(out, value, decimals)) {
        return quick;
    }
    return viaToChars(out, value, std::chars_format::fixed, decimals);
}

char* writeGeneralText(char* out, double value, int digits) {
    if (char* quick = writeGeneralQuickly(out, value, digits)) {
        return quick;
    }
    return viaToChars(out, value, std::chars_format::general, digits);
}

}  // namespace varnel
