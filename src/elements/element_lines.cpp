#include "elements/element_lines.h"

#include "text/utf8.h"
#include "text/windows1252.h"

namespace varnel {

std::string decodeElementText(std::string_view bytes) {
    if (isValidUtf8(bytes)) {
        constexpr std::string_view bom = "\xEF\xBB\xBF";
        if (bytes.substr(0, bom.size()) == bom) {
            bytes.remove_prefix(bom.size());
        }
        return std::string(bytes);
    }
    return windows1252ToUtf8(bytes);
}

std::vector<std::string_view> splitElementLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        std::size_t next = end;
        if (end == std::string_view::npos) {
            end = text.size();
            next = end;
        } else if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') {
            next = end + 2;
        } else {
            next = end + 1;
        }
        const std::string_view line = text.substr(start, end - start);
        if (line.find_first_not_of(' ') != std::string_view::npos) {
            lines.push_back(line);
        }
        start = next;
    }
    return lines;
}

}  // namespace varnel
