#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnel {

// The form of a word for `n` things: `one` for one (or minus one), `many` otherwise.
constexpr std::string_view plural(std::int64_t n, std::string_view one, std::string_view many) {
    return n == 1 || n == -1 ? one : many;
}

// The count and its word: "1 comet", "0 comets", "3 comets".
std::string counted(std::int64_t n, std::string_view one, std::string_view many);

}  // namespace varnel
