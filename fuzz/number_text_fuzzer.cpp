// The conversions between cell texts and numbers. Text to number is checked against
// the C library's own reading of the same digits; number to text must read back to
// the same text (reals) or the same value (whole numbers, stored slopes). The input
// is read both as a cell text and as the bytes of a stored value.

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "cometfile/scaled_slope.h"
#include "fuzz_check.h"
#include "numbers/number_text.h"
#include "text/utf8.h"

namespace {

using namespace varnel;

bool onlyNumberCharacters(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789.eE+-") == std::string_view::npos;
}

// The digits as the C library reads them, when it reads all of them without range error.
std::optional<double> libraryReading(std::string_view digits) {
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
            return std::nullopt;
        }
    }
    if (digits.empty()) {
        return std::nullopt;
    }
    const std::string terminated(digits);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(terminated.c_str(), &end);
    if (end != terminated.c_str() + terminated.size() || errno == ERANGE) {
        return std::nullopt;
    }
    return value;
}

void checkReal(std::string_view text) {
    const Converted<double> real = parseReal(text);
    const std::string_view digits = trimSpaces(text);
    if (!real.problem) {
        FUZZ_CHECK(std::isfinite(real.value));
        const std::optional<double> library = libraryReading(digits);
        // from_chars keeps a subnormal that strtod flags as a range error
        FUZZ_CHECK(library ? *library == real.value : std::fabs(real.value) < DBL_MIN);
    } else if (onlyNumberCharacters(digits)) {
        const std::optional<double> library = libraryReading(digits);
        FUZZ_CHECK(!library || !std::isfinite(*library));
    }
    FUZZ_CHECK((real.problem == NumberProblem::empty) == digits.empty());
    if (real.problem) {
        FUZZ_CHECK(real.value == 0);
    }
}

void checkWholeAndSlope(std::string_view text) {
    const Converted<double> real = parseReal(text);
    const Converted<std::int32_t> whole = parseWholeNumber(text);
    const Converted<double> slope = parseScaledSlope(text);
    if (real.problem) {
        FUZZ_CHECK(whole.problem == real.problem && whole.value == 0);
        FUZZ_CHECK(slope.problem == real.problem && slope.value == 0);
        return;
    }
    // nearbyint in the default rounding mode takes halves to the even neighbour.
    const double nearest = std::nearbyint(real.value);
    if (nearest >= -2147483648.0 && nearest <= 2147483647.0) {
        FUZZ_CHECK(!whole.problem && whole.value == static_cast<std::int32_t>(nearest));
    } else {
        FUZZ_CHECK(whole.problem == NumberProblem::outOfRange && whole.value == 0);
    }
    const double scaled = std::floor(2.5 * real.value);
    if (std::isfinite(scaled)) {
        FUZZ_CHECK(!slope.problem && slope.value == scaled);
    } else {
        FUZZ_CHECK(slope.problem == NumberProblem::outOfRange && slope.value == 0);
    }
}

std::size_t significantDigits(std::string_view text) {
    const std::string_view mantissa = text.substr(0, text.find('e'));
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) {
        return 1;
    }
    std::size_t n = 0;
    for (std::size_t i = first; i < mantissa.size(); ++i) {
        n += mantissa[i] >= '0' && mantissa[i] <= '9' ? 1U : 0U;
    }
    return n;
}

void checkRealText(double value) {
    const std::string text = realText(value);
    if (!std::isfinite(value)) {
        FUZZ_CHECK(text.empty());
        return;
    }
    FUZZ_CHECK(significantDigits(text) <= 15);
    FUZZ_CHECK(text.find(',') == std::string::npos);
    if (const auto point = text.find('.'); point != std::string::npos) {
        const std::string_view mantissa = std::string_view(text).substr(0, text.find('e'));
        FUZZ_CHECK(mantissa.back() != '0' && mantissa.back() != '.');
    }
    const Converted<double> back = parseReal(text);
    FUZZ_CHECK(!back.problem);
    FUZZ_CHECK(std::fabs(back.value - value) <=
               std::max(1e-14 * std::fabs(value), std::numeric_limits<double>::denorm_min()));
    FUZZ_CHECK(realText(back.value) == text);
}

void checkStoredValues(std::string_view bytes) {
    if (bytes.size() < 8) {
        return;
    }
    double value = 0;
    std::memcpy(&value, bytes.data(), sizeof value);
    checkRealText(value);

    std::int32_t whole = 0;
    std::memcpy(&whole, bytes.data(), sizeof whole);
    const Converted<std::int32_t> wholeBack = parseWholeNumber(integerText(whole));
    FUZZ_CHECK(!wholeBack.problem && wholeBack.value == whole);

    // A whole stored slope shows as slope / 2.5 and is written back as itself.
    if (std::isfinite(value) && std::fabs(value) < 1e14) {
        const double stored = std::floor(value);
        const Converted<double> slopeBack = parseScaledSlope(slopeText(stored));
        FUZZ_CHECK(!slopeBack.problem && slopeBack.value == stored);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::bytesOf(data, size);
    checkReal(bytes);
    checkWholeAndSlope(bytes);
    const Converted<double> real = parseReal(bytes);
    if (!real.problem) {
        checkRealText(real.value);
    }
    checkStoredValues(bytes);
    return 0;
}
