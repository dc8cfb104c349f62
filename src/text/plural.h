// The singular or plural form of a word for a count, for messages.
#pragma once

#include <cstdint>
#include <string>

namespace varnel {

// The form of a word for `n` things: `one` for one (or minus one), `many` otherwise.
constexpr const char* plural(std::int64_t n, const char* one, const char* many) {
    return n == 1 || n == -1 ? one : many;
}

// The count and its word: "1 comet", "0 comets", "3 comets".
std::string counted(std::int64_t n, const char* one, const char* many);

}  // namespace varnel
