// The single lines of an HTTP/1.1 response, each read on its own: the status line, a header
// field, a Content-Length and a chunk's size line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnel::http {

struct HeaderField {
    std::string name;
    std::string value;  // without the blanks around it
    bool operator==(const HeaderField&) const = default;
};

bool equalsIgnoringCase(std::string_view a, std::string_view b);

// "HTTP/1.1 200 OK": the status code, or nothing when the line is not a status line of
// HTTP/1.0 or 1.1 with a three-digit code from 100 to 599.
std::optional<int> statusCodeOf(std::string_view line);

// "Name: value": nothing when the name is not a token, a blank comes before the colon,
// the line is folded onto the one before, or the value holds a control character.
std::optional<HeaderField> headerFieldOf(std::string_view line);

// A Content-Length: digits alone, at most 18 of them.
std::optional<std::int64_t> lengthOf(std::string_view value);

struct ChunkSize {
    enum class Fault : std::uint8_t { none, notHex, overflows };
    std::int64_t bytes = 0;
    Fault fault = Fault::none;
};
// "1a2;name=value": hex digits, then blanks and extensions, which are skipped.
ChunkSize chunkSizeOf(std::string_view line);

}  // namespace varnel::http
