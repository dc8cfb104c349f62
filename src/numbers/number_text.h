// Cell texts to numbers and numbers to texts, locale-free: from_chars and to_chars, with
// the exact short ways taken first where they pay.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnel {

// Conversions between cell texts and numbers. All of them use a point as the decimal
// separator and no grouping, whatever the user's locale.

enum class NumberProblem { empty, notANumber, outOfRange };

template <typename T>
struct [[nodiscard]] Converted {
    T value{};
    std::optional<NumberProblem> problem;  // set: `value` is 0
};

// A decimal number: spaces around it and one leading '+' are allowed; infinities,
// NaNs and anything left over are not numbers.
Converted<double> parseReal(std::string_view text);

// The same without the exact fast path for short decimals that parseReal takes first:
// `text` trimmed, without its '+', read by from_chars alone. What parseReal gives must
// always equal what this gives; the tests and a fuzz target hold them to it.
Converted<double> parseRealSlowly(std::string_view text);

// A decimal number rounded to the nearest whole number, halves to the even
// neighbour (2006.5 gives 2006, 2007.5 gives 2008); it must fit an int32.
Converted<std::int32_t> parseWholeNumber(std::string_view text);
// The same rounding of a number already read, and of a cell read already, whose problem
// it keeps: one rule for cells read from their texts or read before.
Converted<std::int32_t> wholeNumberOf(double value);
Converted<std::int32_t> wholeNumberOf(const Converted<double>& real);

// A decimal number as parseReal reads it, from `lowest` to `highest` both included;
// nothing for a text that is none or lies outside.
std::optional<double> numberWithin(std::string_view text, double lowest, double highest);

// Exactly `count` decimal digits at `text[at]`, as the fields of dates and clock times
// stand; nothing where the text is shorter or holds anything else there.
std::optional<int> fixedDigits(std::string_view text, std::size_t at, std::size_t count);

// Decimal digits with a minus sign for negative values.
std::string integerText(std::int32_t value);

// At most 15 significant digits, no trailing zeros; the empty text for an infinity
// or NaN.
std::string realText(double value);

// The same texts written to `out`, which has room for numberTextRoom characters;
// each returns the number of characters written.
inline constexpr std::size_t numberTextRoom = 32;
std::size_t writeIntegerText(std::int32_t value, char* out);
std::size_t writeRealText(double value, char* out);

}  // namespace varnel
