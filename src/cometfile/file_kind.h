#pragma once

#include <string_view>

namespace varnel {

// A comet file is binary: its count and fixed fields hold NUL and other control
// bytes that no element list has. This holds for a damaged comet file too, whatever
// its count says. An empty file counts as text.
bool looksLikeCometFile(std::string_view bytes);

}  // namespace varnel
