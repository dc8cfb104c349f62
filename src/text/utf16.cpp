// UTF-16 of either byte order decoded to UTF-8.
#include "text/utf16.h"

#include <cstdint>

#include "text/utf8.h"

namespace varnel {

std::string utf16ToUtf8(std::string_view bytes, ByteOrder order) {
    const std::size_t units = bytes.size() / 2;
    // The casts to unsigned keep a byte of 0x80 or more from turning negative before it is shifted
    // and joined.
    auto unitAt = [&](std::size_t i) -> char32_t {
        const auto first = static_cast<std::uint8_t>(bytes[2 * i]);
        const auto second = static_cast<std::uint8_t>(bytes[2 * i + 1]);
        return order == ByteOrder::littleEndian ? char32_t(first | (second << 8U))
                                                : char32_t((first << 8U) | second);
    };
    auto isHigh = [](char32_t u) { return u >= 0xD800 && u <= 0xDBFF; };
    auto isLow = [](char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; };

    std::string out;
    out.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t unit = unitAt(i);
        if (isHigh(unit) && i + 1 < units && isLow(unitAt(i + 1))) {
            // Each half of the pair carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200,
            // which is U+1F600.
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10U) + (unitAt(i + 1) - 0xDC00));
            // The low half is used up here; read again, it would count as unpaired and add a
            // U+FFFD.
            ++i;
        } else if (isHigh(unit) || isLow(unit)) {
            appendUtf8(out, U'\uFFFD');
        } else {
            appendUtf8(out, unit);
        }
    }
    // The unit count was rounded down, so the loop never reached this byte.
    if (bytes.size() % 2 != 0) {
        appendUtf8(out, U'\uFFFD');
    }
    return out;
}

}  // namespace varnel
