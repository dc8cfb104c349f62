// Plain short decimals read exactly without from_chars: the way every cell of the
// published list is read.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace varnel {

// The number of a cell text that is a plain decimal between spaces ("  -13.9762 ", "0.5",
// "7."), when it can be had exactly without from_chars: at most 19 digits, so they fit
// one 64-bit whole number m, and m < 2^53 with at most 22 of them after the point, so
// that m and 10^k are both doubles exactly and one division, which IEEE arithmetic
// rounds correctly, gives the double nearest to m / 10^k, as from_chars does. False for
// anything else (a '+', exponents, long digit strings, blanks alone, texts that are no
// number), which parseReal reads the long way.
//
// Inline, and the spaces skipped in the same pass as the digits: every cell of every
// line of a list comes through here.
inline bool readShortDecimal(std::string_view text, double& value) {
    static constexpr std::array<double, 23> powers = {
        1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr std::uint64_t exactLimit = std::uint64_t{1} << 53;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end && *p == ' ') {
        ++p;
    }
    const bool negative = p < end && *p == '-';
    p += negative ? 1 : 0;
    std::uint64_t whole = 0;
    int digits = 0;
    int afterPoint = 0;
    bool point = false;
    for (; p < end; ++p) {
        const auto digit = static_cast<unsigned>(static_cast<unsigned char>(*p) - '0');
        if (digit <= 9) {
            if (++digits > 19) {
                return false;
            }
            whole = whole * 10 + digit;
            afterPoint += point ? 1 : 0;
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // Only spaces may follow the number.
    for (; p < end; ++p) {
        if (*p != ' ') {
            return false;
        }
    }
    if (digits == 0 || whole >= exactLimit || afterPoint >= static_cast<int>(powers.size())) {
        return false;
    }
    const double magnitude =
        static_cast<double>(whole) / powers[static_cast<std::size_t>(afterPoint)];
    value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace varnel
