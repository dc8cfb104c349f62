#include "cometfile/file_kind.h"

#include <algorithm>
#include <cstdint>

namespace varnel {

bool looksLikeCometFile(std::string_view bytes) {
    // The start is enough: a record's fixed fields come every 110 bytes.
    const std::string_view start = bytes.substr(0, 4096);
    return std::any_of(start.begin(), start.end(), [](char c) {
        const auto b = static_cast<std::uint8_t>(c);
        return b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f';
    });
}

}  // namespace varnel
