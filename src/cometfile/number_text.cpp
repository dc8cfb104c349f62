#include "cometfile/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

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
    const Converted<double> real = parseReal(text);
    if (real.problem) {
        return failed<std::int32_t>(*real.problem);
    }
    double rounded = std::round(real.value);  // halves away from zero...
    if (std::fabs(real.value - std::trunc(real.value)) == 0.5) {
        rounded = 2.0 * std::round(real.value / 2.0);  // ...except exact halves, to even
    }
    if (rounded < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return failed<std::int32_t>(NumberProblem::outOfRange);
    }
    return {static_cast<std::int32_t>(rounded), std::nullopt};
}

Converted<double> parseScaledSlope(std::string_view text) {
    const Converted<double> real = parseReal(text);
    if (real.problem) {
        return real;
    }
    const double scaled = std::floor(2.5 * real.value);
    if (!std::isfinite(scaled)) {
        return failed<double>(NumberProblem::outOfRange);
    }
    return {scaled, std::nullopt};
}

std::string integerText(std::int32_t value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string realText(double value) {
    if (!std::isfinite(value)) {
        return {};
    }
    if (std::fabs(value) > largestShown) {
        value = std::copysign(largestShown, value);
    }
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}

std::string slopeText(double slopeScaled) {
    return realText(slopeScaled / 2.5);
}

}  // namespace varnel
