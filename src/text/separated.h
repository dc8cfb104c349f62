// A text cut into the fields a separator stands between: "48.14,11.58,520" into three.
#pragma once

#include <string_view>
#include <vector>

namespace varnel {

// The fields of `text` between its `separator`s, as views into it: one more than there
// are separators, empty ones included ("a,,b" gives "a", "", "b"; "" gives one empty).
inline std::vector<std::string_view> separatedFields(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find(separator, from);
        fields.push_back(text.substr(from, at - from));
        if (at == std::string_view::npos) {
            return fields;
        }
        from = at + 1;
    }
}

}  // namespace varnel
