// A response's single lines read strictly: tokens, blanks and controls as HTTP/1.1 has them.
#include "http/response_fields.h"

#include <algorithm>

namespace varnel::http {

namespace {

// Judges one line at a time, already cut from the stream and without its line end, and returns
// either a complete value or a refusal. The response parser passes whole lines to the status,
// header and chunk readers, while a Content-Length is read from a value that headerFieldOf has
// already trimmed. The small character tests at the top decide what those readers accept, and
// nothing is kept between calls.
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Controls other than the tab; bytes from 0x80 up may stand in a value as they are.
bool isControl(char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b < 0x20 && c != '\t') || b == 0x7f;
}

bool isTokenChar(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b <= 0x20 || b >= 0x7f) {
        return false;
    }
    return std::string_view("\"(),/:;<=>?@[\\]{}").find(c) == std::string_view::npos;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    // Sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [&lower](char x, char y) { return lower(x) == lower(y); });
}

std::optional<int> statusCodeOf(std::string_view line) {
    // Twelve characters are "HTTP/1.1", a space and three digits; the length test guards the
    // indexing after it.
    if (!line.starts_with("HTTP/1.") || line.size() < 12 || (line[7] != '0' && line[7] != '1') ||
        line[8] != ' ') {
        return std::nullopt;
    }
    const std::string_view code = line.substr(9, 3);
    if (!std::all_of(code.begin(), code.end(), isDigit) || code[0] < '1' || code[0] > '5') {
        return std::nullopt;
    }
    const std::string_view reason = line.substr(12);
    // The reason may be missing altogether, but "HTTP/1.1 2000" is refused, since a fourth digit
    // stands where the space belongs.
    if ((!reason.empty() && reason[0] != ' ') ||
        std::any_of(reason.begin(), reason.end(), isControl)) {
        return std::nullopt;
    }
    return (code[0] - '0') * 100 + (code[1] - '0') * 10 + (code[2] - '0');
}

std::optional<HeaderField> headerFieldOf(std::string_view line) {
    const std::size_t colon = line.find(':');
    // An empty name needs its own test, as all_of below is true for no characters. Only the first
    // colon splits, so a value may contain more.
    if (colon == 0 || colon == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view name = line.substr(0, colon);
    const std::string_view value = trimmed(line.substr(colon + 1));
    if (!std::all_of(name.begin(), name.end(), isTokenChar) ||
        std::any_of(value.begin(), value.end(), isControl)) {
        return std::nullopt;
    }
    return HeaderField{std::string(name), std::string(value)};
}

std::optional<std::int64_t> lengthOf(std::string_view value) {
    // Eighteen digits stay below 10^18 and so fit in 63 bits; leading zeros count towards the
    // limit.
    if (value.empty() || value.size() > 18 || !std::all_of(value.begin(), value.end(), isDigit)) {
        return std::nullopt;
    }
    std::int64_t n = 0;
    for (const char c : value) {
        n = n * 10 + (c - '0');
    }
    return n;
}

ChunkSize chunkSizeOf(std::string_view line) {
    ChunkSize size;
    std::size_t i = 0;
    int significant = 0;
    for (; i < line.size() && hexValue(line[i]) >= 0; ++i) {
        // Leading zeros are not counted: "0001a2" has three significant digits and runs 1, 26,
        // 418.
        if (size.bytes != 0 || line[i] != '0') {
            ++significant;
        }
        // Fifteen hex digits stay below 2^60; a sixteenth could pass 2^63.
        if (significant > 15) {
            return {0, ChunkSize::Fault::overflows};
        }
        size.bytes = size.bytes * 16 + hexValue(line[i]);
    }
    // A line without digits must not pass as size 0, which the parser takes for the last chunk.
    if (i == 0) {
        return {0, ChunkSize::Fault::notHex};
    }
    std::string_view rest = line.substr(i);
    while (!rest.empty() && isBlank(rest.front())) {
        rest.remove_prefix(1);
    }
    // "1a2 ;x" passes, while "1a2g" and "1a2 3" are refused.
    if ((!rest.empty() && rest.front() != ';') ||
        std::any_of(rest.begin(), rest.end(), isControl)) {
        return {0, ChunkSize::Fault::notHex};
    }
    return size;
}

}  // namespace varnel::http
