// Windows-1252, the code page of comet names in the comet file and of lists that
// are not UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnel {

// The single-byte code page of comet names and of element lists that are not UTF-8.
// The five bytes the code page leaves undefined map to the C1 controls of the same
// value, so every byte survives a round trip.
char32_t windows1252ToUnicode(std::uint8_t byte);

// The byte for a character, or nothing when the code page lacks it.
std::optional<std::uint8_t> unicodeToWindows1252(char32_t codePoint);

// Every byte decoded to its character, as UTF-8.
std::string windows1252ToUtf8(std::string_view bytes);

}  // namespace varnel
