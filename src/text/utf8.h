// UTF-8: validation, whole or piece by piece, code points, character offsets and trimming.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace varnel {

// True when `bytes` is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool isValidUtf8(std::string_view bytes);

// The same judgement over bytes that arrive piece by piece, cut anywhere: a character
// split between two pieces is judged as a whole.
class Utf8Validator {
  public:
    void feed(std::string_view bytes);
    // After the last piece: true when every byte so far was well-formed UTF-8 and no
    // character was left unfinished.
    bool valid() const { return !failed_ && pending_ == 0; }
    // Whether a byte so far was not ASCII, well-formed or not.
    bool beyondAscii() const { return beyondAscii_; }

  private:
    bool failed_ = false;
    bool beyondAscii_ = false;
    int pending_ = 0;  // continuation bytes still wanted
    char32_t value_ = 0;
    char32_t minimum_ = 0;
};

bool isAscii(std::string_view bytes);

// Appends the UTF-8 form of one code point.
void appendUtf8(std::string& out, char32_t codePoint);

// Decodes the code point that starts at `pos` and moves `pos` past it. A byte
// that does not start a well-formed sequence decodes as U+FFFD and moves one byte.
char32_t nextCodePoint(std::string_view text, std::size_t& pos);

// Byte offset at which each character of `text` begins, plus text.size() at the end,
// so character i spans [offsets[i], offsets[i + 1]).
std::vector<std::size_t> characterOffsets(std::string_view text);

// Spaces (and only spaces) removed from both ends.
// Inline: the cells of a million lines are trimmed, and most take a step or none.
inline std::string_view trimSpaces(std::string_view text) {
    std::size_t first = 0;
    std::size_t end = text.size();
    while (first < end && text[first] == ' ') {
        ++first;
    }
    while (end > first && text[end - 1] == ' ') {
        --end;
    }
    return text.substr(first, end - first);
}

}  // namespace varnel
