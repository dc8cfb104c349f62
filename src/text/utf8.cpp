// UTF-8 validation, whole or in pieces, and the code points and character offsets of a text.
#include "text/utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

namespace varnel {

namespace {

std::uint8_t byteAt(std::string_view s, std::size_t i) {
    return static_cast<std::uint8_t>(s[i]);
}

bool isContinuation(std::uint8_t b) {
    return (b & 0xC0U) == 0x80U;
}

// What a lead byte of two to four bytes says: how many continuation bytes follow, the
// bits it gives the code point, and the least code point that needs that many bytes.
struct Lead {
    int following = 0;
    char32_t value = 0;
    char32_t minimum = 0;
};

std::optional<Lead> leadOf(std::uint8_t lead) {
    if ((lead & 0xE0U) == 0xC0U) {
        return Lead{1, lead & 0x1FU, 0x80};
    }
    if ((lead & 0xF0U) == 0xE0U) {
        return Lead{2, lead & 0x0FU, 0x800};
    }
    if ((lead & 0xF8U) == 0xF0U) {
        return Lead{3, lead & 0x07U, 0x10000};
    }
    return std::nullopt;
}

// Whether a whole sequence's code point is one that sequence may carry: not overlong,
// not past U+10FFFF, not a surrogate.
bool isAllowed(char32_t value, char32_t minimum) {
    return value >= minimum && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
}

// Length of the well-formed sequence at `pos`, or 0 when there is none.
std::size_t sequenceLength(std::string_view s, std::size_t pos, char32_t& codePoint) {
    const std::uint8_t lead = byteAt(s, pos);
    if (lead < 0x80U) {
        codePoint = lead;
        return 1;
    }
    const std::optional<Lead> first = leadOf(lead);
    if (!first) {
        return 0;
    }
    const auto length = static_cast<std::size_t>(first->following) + 1;
    char32_t value = first->value;
    if (pos + length > s.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const std::uint8_t b = byteAt(s, pos + i);
        if (!isContinuation(b)) {
            return 0;
        }
        value = (value << 6U) | (b & 0x3FU);
    }
    if (!isAllowed(value, first->minimum)) {
        return 0;
    }
    codePoint = value;
    return length;
}

// Bytes from `pos` on that are all below 0x80, taken eight at a time: element lists
// are nearly all ASCII, and this is most of the time spent judging them.
std::size_t asciiRun(std::string_view s, std::size_t pos) {
    constexpr std::uint64_t highBits = 0x8080808080808080ULL;
    while (pos + 8 <= s.size()) {
        std::uint64_t word = 0;
        std::memcpy(&word, s.data() + pos, 8);
        if ((word & highBits) != 0) {
            break;
        }
        pos += 8;
    }
    while (pos < s.size() && byteAt(s, pos) < 0x80U) {
        ++pos;
    }
    return pos;
}

}  // namespace

bool isAscii(std::string_view bytes) {
    return asciiRun(bytes, 0) == bytes.size();
}

void Utf8Validator::feed(std::string_view bytes) {
    std::size_t pos = 0;
    while (!failed_ && pos < bytes.size()) {
        if (pending_ == 0) {
            pos = asciiRun(bytes, pos);
            if (pos == bytes.size()) {
                return;
            }
            beyondAscii_ = true;
            const std::uint8_t lead = byteAt(bytes, pos++);
            if (const std::optional<Lead> first = leadOf(lead)) {
                pending_ = first->following;
                value_ = first->value;
                minimum_ = first->minimum;
            } else {
                failed_ = true;
            }
            continue;
        }
        const std::uint8_t b = byteAt(bytes, pos++);
        if (!isContinuation(b)) {
            failed_ = true;
            return;
        }
        value_ = (value_ << 6U) | (b & 0x3FU);
        if (--pending_ == 0 && !isAllowed(value_, minimum_)) {
            failed_ = true;
        }
    }
}

bool isValidUtf8(std::string_view bytes) {
    Utf8Validator validator;
    validator.feed(bytes);
    return validator.valid();
}

void appendUtf8(std::string& out, char32_t cp) {
    auto put = [&out](std::uint32_t b) { out.push_back(static_cast<char>(b)); };
    const auto c = static_cast<std::uint32_t>(cp);
    if (c < 0x80U) {
        put(c);
    } else if (c < 0x800U) {
        put(0xC0U | (c >> 6U));
        put(0x80U | (c & 0x3FU));
    } else if (c < 0x10000U) {
        put(0xE0U | (c >> 12U));
        put(0x80U | ((c >> 6U) & 0x3FU));
        put(0x80U | (c & 0x3FU));
    } else {
        put(0xF0U | (c >> 18U));
        put(0x80U | ((c >> 12U) & 0x3FU));
        put(0x80U | ((c >> 6U) & 0x3FU));
        put(0x80U | (c & 0x3FU));
    }
}

char32_t nextCodePoint(std::string_view text, std::size_t& pos) {
    char32_t cp = 0;
    const std::size_t length = sequenceLength(text, pos, cp);
    if (length == 0) {
        ++pos;
        return U'\uFFFD';
    }
    pos += length;
    return cp;
}

std::vector<std::size_t> characterOffsets(std::string_view text) {
    std::vector<std::size_t> offsets;
    offsets.reserve(text.size() + 1);
    std::size_t pos = 0;
    while (pos < text.size()) {
        offsets.push_back(pos);
        nextCodePoint(text, pos);
    }
    offsets.push_back(text.size());
    return offsets;
}

}  // namespace varnel
