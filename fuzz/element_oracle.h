#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "elements/element_columns.h"
#include "table/comet_table.h"

namespace varnel::fuzz {

// A second, plain reading of the element layout for well-formed UTF-8 text, written
// without the import's shortcuts, to compare the import against.

// Hands each character of well-formed UTF-8 text to `each` in turn, until `each`
// returns false: every byte that is not a continuation byte starts a character.
template <typename Each>
void forEachCharacter(std::string_view text, Each each) {
    std::size_t start = 0;
    for (std::size_t i = 1; i <= text.size(); ++i) {
        if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0U) != 0x80U) {
            if (!each(text.substr(start, i - start))) {
                return;
            }
            start = i;
        }
    }
}

inline std::string withoutEdgeSpaces(std::string text) {
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// The last column any field reaches; characters past it are in no field.
constexpr std::size_t lastFieldColumn() {
    std::size_t last = 0;
    for (const ElementField& f : elementFields) {
        last = std::max(last, f.firstColumn + f.length - 1);
    }
    return last;
}

inline CometRow expectedRow(std::string_view line, bool trimName) {
    // The line's characters, as far as the fields reach.
    std::array<std::string_view, lastFieldColumn()> chars;
    std::size_t count = 0;
    forEachCharacter(line, [&](std::string_view c) {
        chars[count++] = c;
        return count < chars.size();
    });
    CometRow row;
    for (const ElementField& f : elementFields) {
        std::string text;
        for (std::size_t i = f.firstColumn - 1; i < f.firstColumn - 1 + f.length && i < count;
             ++i) {
            text += chars[i];
        }
        if (f.cell == column::name) {
            row.setText(trimName ? withoutEdgeSpaces(text) : text);
        } else {
            row.setSubItems(f.cell, withoutEdgeSpaces(text));
        }
    }
    return row;
}

// A line of nothing but spaces, tabs and no-break spaces (U+00A0) is blank.
inline bool isBlankLine(std::string_view line) {
    bool blank = true;
    forEachCharacter(line, [&blank](std::string_view c) {
        blank = c == " " || c == "\t" || c == "\xC2\xA0";
        return blank;
    });
    return blank;
}

// The lines of a text that are not blank, cut at LF, CR LF and CR.
inline std::vector<std::string_view> nonBlankLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n' && text[i] != '\r') {
            continue;
        }
        const std::string_view line = text.substr(start, i - start);
        if (!isBlankLine(line)) {
            lines.push_back(line);
        }
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') {
            ++i;
        }
        start = i + 1;
    }
    return lines;
}

}  // namespace varnel::fuzz
