/*
 * Parses a complete JSON text into a tree of values, or gives nothing at all if any part of it
 * breaks the grammar. One cursor runs forward over the text by recursive descent: each reader
 * starts at the first character of its item and leaves the cursor just past it, and a false result
 * passes straight up and ends the parse. Strings are checked and decoded on the way through the
 * two UTF-8 functions, while numbers are only checked and kept as written. The tree owns its text,
 * so it may outlive the input.
 */
#pragma once

// A strict reader of JSON as RFC 8259 defines it, written for the fuzz targets apart from
// the program's own code, so that a fault shared by the writer and its check cannot hide.
// Strings must be well-formed UTF-8 with no raw control character; a \u escape of a lone
// surrogate is refused, since no text the program holds could give one.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnel::fuzz {

// In an object, keys[i] names items[i]; a repeated key is kept as a further entry, not merged. For
// a boolean only the kind is recorded, not whether it was true or false.
struct JsonValue {
    enum class Kind { null, boolean, number, string, array, object };
    Kind kind = Kind::null;
    std::string text;               // a number as written, a string decoded to UTF-8
    std::vector<std::string> keys;  // of an object, in order
    std::vector<JsonValue> items;   // of an array, or the values of an object
};

// The code point that starts at `pos` in well-formed UTF-8, moving `pos` past it; -1,
// with `pos` moved one byte, where no well-formed sequence starts.
inline long decodeUtf8(std::string_view s, std::size_t& pos) {
    const auto lead = static_cast<std::uint8_t>(s[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int length = 0;
    long value = 0;
    // The smallest value that needs this length. It refuses overlong forms: E0 80 80 has a valid
    // lead and valid continuations but gives 0, below 0x800.
    long least = 0;
    // C0 and C1 could only start overlong forms, and F5 and above would pass 0x10FFFF, so they are
    // no leads, and neither is a stray continuation byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, least = 0x10000;
    } else {
        ++pos;
        return -1;
    }
    // Checked before the loop, which then indexes the continuation bytes without a bounds test of
    // its own.
    if (pos + static_cast<std::size_t>(length) > s.size()) {
        ++pos;
        return -1;
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<std::uint8_t>(s[pos + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return -1;
        }
        value = (value << 6) | (next & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++pos;
        return -1;
    }
    // Until here `pos` still stands at the lead byte, which is what lets every refusal above move
    // it by exactly one.
    pos += static_cast<std::size_t>(length);
    return value;
}

// Expects a code point from 0 to 0x10FFFF that is no surrogate; nothing here checks it. 0xE9, for
// example, becomes C3 A9.
inline void encodeUtf8(std::string& out, long c) {
    const auto byte = [&out](long b) { out += static_cast<char>(static_cast<unsigned char>(b)); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | (c >> 6));
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | (c >> 18));
        byte(0x80 | ((c >> 12) & 0x3F));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

// Holds only a view, so the text must outlive the reader. The cursor is never set back, so one
// reader serves for one document.
class JsonReader {
  public:
    explicit JsonReader(std::string_view in) : in_(in) {}

    std::optional<JsonValue> document() {
        JsonValue value;
        skipSpace();
        if (!readValue(value, 0)) {
            return std::nullopt;
        }
        // Only white space may follow the value; without the end test, "1 2" would pass as 1.
        skipSpace();
        if (pos_ != in_.size()) {
            return std::nullopt;
        }
        return value;
    }

  private:
    // Bounds the recursion. The outermost value has depth 0, so 65 arrays inside one another are
    // read and a 66th is refused.
    static constexpr int deepest = 64;

    bool at(char c) const { return pos_ < in_.size() && in_[pos_] == c; }
    bool digitAt() const { return pos_ < in_.size() && in_[pos_] >= '0' && in_[pos_] <= '9'; }

    void skipSpace() {
        while (at(' ') || at('\t') || at('\n') || at('\r')) {
            ++pos_;
        }
    }

    bool literal(std::string_view word) {
        // Near the end substr gives a shorter piece, which compares unequal, so a cut-off word
        // such as "nul" is refused without reading past the end.
        if (in_.substr(pos_, word.size()) != word) {
            return false;
        }
        pos_ += word.size();
        return true;
    }

    // Expects white space to be skipped already and `value` to be fresh, since arrays and objects
    // append to what it holds.
    bool readValue(JsonValue& value, int depth) {
        if (depth > deepest || pos_ >= in_.size()) {
            return false;
        }
        switch (in_[pos_]) {
            case 'n':
                value.kind = JsonValue::Kind::null;
                return literal("null");
            case 't':
                value.kind = JsonValue::Kind::boolean;
                return literal("true");
            case 'f':
                value.kind = JsonValue::Kind::boolean;
                return literal("false");
            case '"':
                value.kind = JsonValue::Kind::string;
                return readString(value.text);
            case '[':
                value.kind = JsonValue::Kind::array;
                return readArray(value, depth);
            case '{':
                value.kind = JsonValue::Kind::object;
                return readObject(value, depth);
            // Whatever starts no other value lands here, and readNumber refuses it unless it
            // begins with a minus sign or a digit.
            default:
                value.kind = JsonValue::Kind::number;
                return readNumber(value.text);
        }
    }

    bool readDigits() {
        if (!digitAt()) {
            return false;
        }
        while (digitAt()) {
            ++pos_;
        }
        return true;
    }

    bool readNumber(std::string& text) {
        const std::size_t start = pos_;
        if (at('-')) {
            ++pos_;
        }
        // A leading 0 stands alone: for "012" the number ends after the 0, and the caller then
        // refuses the 1, where it needs a separator or the end.
        if (at('0')) {
            ++pos_;
        } else if (!digitAt() || !readDigits()) {
            return false;
        }
        if (at('.')) {
            ++pos_;
            if (!readDigits()) {
                return false;
            }
        }
        if (at('e') || at('E')) {
            ++pos_;
            if (at('+') || at('-')) {
                ++pos_;
            }
            if (!readDigits()) {
                return false;
            }
        }
        text.assign(in_.substr(start, pos_ - start));
        return true;
    }

    std::optional<long> readHex4() {
        if (pos_ + 4 > in_.size()) {
            return std::nullopt;
        }
        long value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = in_[pos_++];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) {
                return std::nullopt;
            }
            value = value * 16 + digit;
        }
        return value;
    }

    bool readEscape(std::string& text) {
        if (pos_ >= in_.size()) {
            return false;
        }
        const char c = in_[pos_++];
        const std::string_view plain = "\"\\/bfnrt";
        const std::string_view meant = "\"\\/\b\f\n\r\t";
        // The two strings run in parallel: 'n' is at index 5 of `plain`, and index 5 of `meant` is
        // the line feed.
        if (const std::size_t k = plain.find(c); k != std::string_view::npos) {
            text += meant[k];
            return true;
        }
        if (c != 'u') {
            return false;
        }
        std::optional<long> unit = readHex4();
        // A low surrogate cannot come first; a high one must be followed at once by an escaped low
        // one.
        if (!unit || (*unit >= 0xDC00 && *unit <= 0xDFFF)) {
            return false;
        }
        long codePoint = *unit;
        if (*unit >= 0xD800 && *unit <= 0xDBFF) {
            if (!literal("\\u")) {
                return false;
            }
            const std::optional<long> low = readHex4();
            if (!low || *low < 0xDC00 || *low > 0xDFFF) {
                return false;
            }
            // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            codePoint = 0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00);
        }
        encodeUtf8(text, codePoint);
        return true;
    }

    bool readString(std::string& text) {
        ++pos_;  // the opening quote
        text.clear();
        while (pos_ < in_.size()) {
            const char c = in_[pos_];
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (c == '\\') {
                ++pos_;
                if (!readEscape(text)) {
                    return false;
                }
                continue;
            }
            const std::size_t start = pos_;
            const long codePoint = decodeUtf8(in_, pos_);
            // The -1 for malformed UTF-8 is below 0x20 too, so one test covers both.
            if (codePoint < 0x20) {
                return false;  // a raw control character, or no UTF-8
            }
            text.append(in_.substr(start, pos_ - start));
        }
        return false;
    }

    bool readArray(JsonValue& value, int depth) {
        ++pos_;
        skipSpace();
        // An empty array is accepted only here. After a comma a value must follow, so "[1,]" fails
        // when readValue meets the bracket.
        if (at(']')) {
            ++pos_;
            return true;
        }
        while (true) {
            skipSpace();
            value.items.emplace_back();
            // The element is filled in place. The reference stays good because the nested call
            // appends only to the element's own vectors, never to this one.
            if (!readValue(value.items.back(), depth + 1)) {
                return false;
            }
            skipSpace();
            if (at(']')) {
                ++pos_;
                return true;
            }
            if (!at(',')) {
                return false;
            }
            ++pos_;
        }
    }

    bool readObject(JsonValue& value, int depth) {
        ++pos_;
        skipSpace();
        if (at('}')) {
            ++pos_;
            return true;
        }
        while (true) {
            skipSpace();
            // Also refuses a comma before the closing brace, as a key must follow each comma.
            if (!at('"')) {
                return false;
            }
            value.keys.emplace_back();
            if (!readString(value.keys.back())) {
                return false;
            }
            skipSpace();
            if (!at(':')) {
                return false;
            }
            ++pos_;
            skipSpace();
            value.items.emplace_back();
            if (!readValue(value.items.back(), depth + 1)) {
                return false;
            }
            skipSpace();
            if (at('}')) {
                ++pos_;
                return true;
            }
            if (!at(',')) {
                return false;
            }
            ++pos_;
        }
    }

    std::string_view in_;
    // Never passes in_.size(): it advances only over characters already found to be there, which
    // the substr calls rely on.
    std::size_t pos_ = 0;
};

inline std::optional<JsonValue> parseJson(std::string_view in) {
    return JsonReader(in).document();
}

}  // namespace varnel::fuzz
