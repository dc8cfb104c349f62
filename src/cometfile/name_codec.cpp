// The name field encoded (ASCII copied, the rest through Windows-1252) and decoded.
#include "cometfile/name_codec.h"

#include <algorithm>

#include "text/utf8.h"
#include "text/windows1252.h"

namespace varnel {

NameBytes encodeName(std::string_view nameText) {
    const std::string_view trimmed = trimSpaces(nameText);
    NameBytes out{};
    // The published names are ASCII, which is the same in Windows-1252.
    const std::string_view head = trimmed.substr(0, nameSize);
    if (isAscii(head)) {
        // std::copy, not memcpy: an empty name may have no data pointer at all.
        std::copy(head.begin(), head.end(), out.begin());
        return out;
    }
    std::size_t pos = 0;
    for (std::size_t i = 0; i < nameSize && pos < trimmed.size(); ++i) {
        out[i] = unicodeToWindows1252(nextCodePoint(trimmed, pos)).value_or('?');
    }
    return out;
}

NameFit nameFit(std::string_view nameText) {
    const std::string_view trimmed = trimSpaces(nameText);
    NameFit fit;
    for (std::size_t pos = 0; pos < trimmed.size(); ++fit.characters) {
        if (!unicodeToWindows1252(nextCodePoint(trimmed, pos))) {
            ++fit.unstorable;
        }
    }
    return fit;
}

std::string decodeName(const NameBytes& name) {
    return windows1252ToUtf8(
        std::string_view(reinterpret_cast<const char*>(name.data()), name.size()));
}

std::string_view nameWithoutFill(std::string_view nameText) {
    return nameText.substr(0, nameText.find('\0'));
}

std::string_view shownName(std::string_view nameText) {
    return trimSpaces(nameWithoutFill(nameText));
}

}  // namespace varnel
