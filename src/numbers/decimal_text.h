// Fixed and general decimal texts of doubles at a given precision, as to_chars writes
// them, with a quick exact way for the values a listing mostly holds.
#pragma once

namespace varnel {

// to_chars(value, fixed, decimals) and to_chars(value, general, digits) at out[0] on,
// the quick way where it applies; the end of the text, `out` itself when it would not
// fit in 32 characters. `value` is finite.
char* writeFixedText(char* out, double value, int decimals);
char* writeGeneralText(char* out, double value, int digits);

// Decimal texts of doubles as std::to_chars writes them with a precision, the exact
// binary value rounded to the nearest, halves to even, made in a few multiplications
// instead of to_chars's long arithmetic, for the values a listing mostly holds. Each
// writes at out[0] on and returns the end, or nullptr when the quick way does not apply
// (to_chars is then the way); at most 24 characters. `value` is finite.

// to_chars(value, fixed, decimals), 0 to 15 decimals, while |value| 10^decimals < 2^52.
char* writeFixedQuickly(char* out, double value, int decimals);

// to_chars(value, general, digits), 1 to 15 digits, where it has no exponent.
char* writeGeneralQuickly(char* out, double value, int digits);

}  // namespace varnel
