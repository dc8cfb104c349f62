// Reading cell texts as numbers and writing numbers as texts: the short exact ways, then
// from_chars and to_chars.
#include "numbers/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "numbers/short_decimal.h"
#include "text/utf8.h"

namespace varnel {

namespace {

template <typename T>
Converted<T> failed(NumberProblem problem) {
    return {T{}, problem};
}

// The largest double, shown with 15 digits, would round up to 1.79769313486232e+308,
// beyond the range of a double: a comet file holding it would show a text that the
// writer cannot read back. Above this value the text stops at the 15-digit number
// below the largest double instead.
constexpr double largestShown = 1.79769313486231e308;

}  // namespace

Converted<double> parseReal(std::string_view text) {
    double value = 0;
    if (readShortDecimal(text, value)) {
        return {value, std::nullopt};
    }
    std::string_view digits = trimSpaces(text);
    if (digits.empty()) {
        return failed<double>(NumberProblem::empty);
    }
    if (digits.front() == '+') {
        digits.remove_prefix(1);
        // from_chars takes a minus sign of its own; "+-1" is no number.
        if (!digits.empty() && digits.front() == '-') {
            return failed<double>(NumberProblem::notANumber);
        }
    }
    // "+7.5" still has the short way, "+ 7.5" none.
    if (!digits.starts_with(' ') && readShortDecimal(digits, value)) {
        return {value, std::nullopt};
    }
    return parseRealSlowly(digits);
}

Converted<double> parseRealSlowly(std::string_view digits) {
    double value = 0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        return failed<double>(NumberProblem::outOfRange);
    }
    if (ec != std::errc{} || ptr != end || !std::isfinite(value)) {
        return failed<double>(NumberProblem::notANumber);
    }
    return {value, std::nullopt};
}

Converted<std::int32_t> parseWholeNumber(std::string_view text) {
    return wholeNumberOf(parseReal(text));
}

std::optional<double> numberWithin(std::string_view text, double lowest, double highest) {
    const Converted<double> n = parseReal(text);
    if (n.problem || !(n.value >= lowest && n.value <= highest)) {
        return std::nullopt;
    }
    return n.value;
}

std::optional<int> fixedDigits(std::string_view text, std::size_t at, std::size_t count) {
    if (at > text.size() || count > text.size() - at) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

Converted<std::int32_t> wholeNumberOf(const Converted<double>& real) {
    return real.problem ? failed<std::int32_t>(*real.problem) : wholeNumberOf(real.value);
}

Converted<std::int32_t> wholeNumberOf(double value) {
    double rounded = std::round(value);  // halves away from zero...
    if (std::fabs(value - std::trunc(value)) == 0.5) {
        rounded = 2.0 * std::round(value / 2.0);  // ...except exact halves, to even
    }
    if (!(rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
          rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::max()))) {
        return failed<std::int32_t>(NumberProblem::outOfRange);
    }
    return {static_cast<std::int32_t>(rounded), std::nullopt};
}

std::size_t writeIntegerText(std::int32_t value, char* out) {
    const auto result = std::to_chars(out, out + numberTextRoom, value);
    return static_cast<std::size_t>(result.ptr - out);
}

namespace {

// Comet values are short decimals ("13.9762"). When value is exactly the double
// nearest to m / 10^k for a whole m of at most 15 digits, that decimal reads back as
// value and so is the 15-digit rounding; a correctly rounded division tells it
// exactly. Tried for k up to 9 in the range that "%.15g" shows without an exponent;
// returns 0 when no such decimal is found.
std::size_t writeShortDecimal(double value, char* out) {
    constexpr std::array<double, 10> powers = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    constexpr double below = 1e15;  // whole numbers from here on take an exponent
    const double magnitude = std::fabs(value);
    if (!(magnitude < below) || (magnitude < 1e-4 && magnitude != 0)) {
        return 0;
    }
    // Every k is tried before the first that fits is taken, in arithmetic that does not
    // branch: the divisions do not wait on each other, and go two or four at a time.
    // Adding and taking away 2^52 rounds a number below 2^52 to a whole one.
    constexpr double roundingShift = 0x1p52;
    std::array<double, powers.size()> wholes{};
    std::array<bool, powers.size()> fits{};
    for (std::size_t k = 0; k < powers.size(); ++k) {
        const double scaled = magnitude * powers[k];
        wholes[k] = (scaled + roundingShift) - roundingShift;
        fits[k] = (scaled < below) & (wholes[k] / powers[k] == magnitude);
    }
    for (std::size_t k = 0; k < powers.size(); ++k) {
        if (!fits[k]) {
            continue;
        }
        const auto whole = static_cast<std::int64_t>(wholes[k]);
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, whole).ptr;
        auto count = static_cast<std::size_t>(end - digits);
        char* o = out;
        if (std::signbit(value)) {
            *o++ = '-';
        }
        if (count <= k) {  // below 1: "0." and the zeros before the digits
            *o++ = '0';
            *o++ = '.';
            o = std::fill_n(o, k - count, '0');
            return static_cast<std::size_t>(std::copy(digits, end, o) - out);
        }
        const std::size_t wholeDigits = count - k;
        o = std::copy(digits, digits + wholeDigits, o);
        while (count > wholeDigits && digits[count - 1] == '0') {
            --count;
        }
        if (count > wholeDigits) {
            *o++ = '.';
            o = std::copy(digits + wholeDigits, digits + count, o);
        }
        return static_cast<std::size_t>(o - out);
    }
    return 0;
}

}  // namespace

std::size_t writeRealText(double value, char* out) {
    if (!std::isfinite(value)) {
        return 0;
    }
    if (std::fabs(value) > largestShown) {
        value = std::copysign(largestShown, value);
    }
    if (const std::size_t decimal = writeShortDecimal(value, out)) {
        return decimal;
    }
    const auto result =
        std::to_chars(out, out + numberTextRoom, value, std::chars_format::general, 15);
    return static_cast<std::size_t>(result.ptr - out);
}

std::string integerText(std::int32_t value) {
    char buffer[numberTextRoom];
    return std::string(buffer, writeIntegerText(value, buffer));
}

std::string realText(double value) {
    char buffer[numberTextRoom];
    return std::string(buffer, writeRealText(value, buffer));
}

}  // namespace varnel
