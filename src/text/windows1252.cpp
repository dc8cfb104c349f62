// The Windows-1252 code page both ways.
#include "text/windows1252.h"

#include <array>

#include "text/utf8.h"

namespace varnel {

namespace {

// Bytes 0x80 to 0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char32_t, 32> highControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

}  // namespace

char32_t windows1252ToUnicode(std::uint8_t byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        return highControls[static_cast<std::size_t>(byte - 0x80)];
    }
    return byte;
}

std::optional<std::uint8_t> unicodeToWindows1252(char32_t cp) {
    // U+0080 to U+009F are left to the table: U+0081 is found there and gives 0x81, while U+0080
    // is not, because byte 0x80 means the euro sign.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        return static_cast<std::uint8_t>(cp);
    }
    for (std::size_t i = 0; i < highControls.size(); ++i) {
        if (highControls[i] == cp) {
            // The position gives the byte: U+0160 stands at index 10, so it becomes 0x8A.
            return static_cast<std::uint8_t>(0x80 + i);
        }
    }
    return std::nullopt;
}

std::string windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    // A guess at the size, not a bound: bytes below 0x80 stay one byte, the others grow to two or
    // three, and the string grows if need be.
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char c : bytes) {
        appendUtf8(out, windows1252ToUnicode(static_cast<std::uint8_t>(c)));
    }
    return out;
}

}  // namespace varnel
