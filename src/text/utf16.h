// UTF-16 text, as some element lists are saved, turned into UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace varnel {

enum class ByteOrder { littleEndian, bigEndian };

// UTF-16 bytes as UTF-8. A surrogate without its partner, and an odd last byte,
// become U+FFFD.
std::string utf16ToUtf8(std::string_view bytes, ByteOrder order);

}  // namespace varnel
