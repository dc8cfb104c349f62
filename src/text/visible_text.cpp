// Characters a terminal would act on, written out as escapes.
#include "text/visible_text.h"

#include <cstdint>

#include "text/utf8.h"

namespace varnel {

namespace {

constexpr char hexDigits[] = "0123456789abcdef";

// Writes exactly `digits` hex digits, highest first: 0x1b in two is shifted by 4, then by 0. Bits
// above those digits are dropped.
void appendEscape(std::string& out, std::string_view prefix, std::uint32_t value, int digits) {
    out += prefix;
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        out += hexDigits[(value >> static_cast<unsigned>(shift)) & 0xFU];
    }
}

}  // namespace

bool actsOnText(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

std::string visibleText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const char32_t c = nextCodePoint(text, pos);
        // nextCodePoint gives U+FFFD both for a bad byte and for a U+FFFD that really stands in
        // the text; only the latter spans these three bytes.
        const bool wellFormed = c != U'\uFFFD' || text.substr(start, pos - start) == "\xEF\xBF\xBD";
        if (!wellFormed) {
            appendEscape(out, "\\x", static_cast<std::uint8_t>(text[start]), 2);
        } else if (c == U'\t') {
            out += "\\t";
        } else if (c == U'\n') {
            out += "\\n";
        } else if (c == U'\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7F) {
            appendEscape(out, "\\x", static_cast<std::uint32_t>(c), 2);
        } else if (actsOnText(c)) {
            // Four digits are enough, since the highest character actsOnText names is U+2069.
            appendEscape(out, "\\u", static_cast<std::uint32_t>(c), 4);
        } else {
            out.append(text.substr(start, pos - start));
        }
    }
    return out;
}

std::string quotedText(std::string_view text) {
    return "\"" + visibleText(text) + "\"";
}

}  // namespace varnel
