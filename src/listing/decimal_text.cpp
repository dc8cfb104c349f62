#include "listing/decimal_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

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

// The whole part of `n` / 10^decimals, and `shown` of the decimals after it.
char* writeScaled(char* out, std::uint64_t n, int decimals, int shown) {
    const std::uint64_t unit = wholePowers[static_cast<std::size_t>(decimals)];
    out = std::to_chars(out, out + 20, n / unit).ptr;
    if (shown == 0) {
        return out;
    }
    *out++ = '.';
    std::uint64_t fraction = n % unit / wholePowers[static_cast<std::size_t>(decimals - shown)];
    for (int i = shown; i-- > 0;) {
        out[i] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    return out + shown;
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
    return writeScaled(out, n, decimals, decimals);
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
    // General form drops the zeros at the end of the decimals.
    int shown = decimals;
    for (std::size_t dropped = 1; shown > 0 && n % wholePowers[dropped] == 0; ++dropped) {
        --shown;
    }
    if (std::signbit(value)) {
        *out++ = '-';
    }
    return writeScaled(out, n, decimals, shown);
}

}  // namespace varnel
