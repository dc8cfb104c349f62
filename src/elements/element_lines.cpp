#include "elements/element_lines.h"

#include "text/utf16.h"
#include "text/utf8.h"
#include "text/windows1252.h"

namespace varnel {

namespace {

std::string decodeBytes(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE")) {
        return utf16ToUtf8(bytes.substr(2), ByteOrder::littleEndian);
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return utf16ToUtf8(bytes.substr(2), ByteOrder::bigEndian);
    }
    if (isValidUtf8(bytes)) {
        constexpr std::string_view bom = "\xEF\xBB\xBF";
        if (bytes.starts_with(bom)) {
            bytes.remove_prefix(bom.size());
        }
        return std::string(bytes);
    }
    return windows1252ToUtf8(bytes);
}

// Editors from the days of DOS end a text with Ctrl+Z (0x1A). One that only line ends
// and blanks follow ends the text; anywhere else it is an ordinary character.
void dropEndOfFileMark(std::string& text) {
    constexpr char endOfFile = '\x1A';
    const std::size_t lastOther = text.find_last_not_of("\x1A \t\r\n");
    const std::size_t tail = lastOther == std::string::npos ? 0 : lastOther + 1;
    const std::size_t mark = text.find(endOfFile, tail);
    if (mark != std::string::npos) {
        text.resize(mark);
    }
}

// Spaces, tabs and no-break spaces (U+00A0) are all a blank line holds.
bool isBlank(std::string_view line) {
    std::size_t pos = 0;
    while (pos < line.size()) {
        if (line[pos] == ' ' || line[pos] == '\t') {
            ++pos;
        } else if (line.substr(pos, 2) == "\xC2\xA0") {
            pos += 2;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string decodeElementText(std::string_view bytes) {
    std::string text = decodeBytes(bytes);
    dropEndOfFileMark(text);
    return text;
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
        if (!isBlank(line)) {
            lines.push_back(line);
        }
        start = next;
    }
    return lines;
}

}  // namespace varnel
