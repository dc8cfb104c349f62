// Element lines: a text cut into them, into chunks at line ends, and bytes that arrive
// in pieces cut into whole lines. How the bytes read as text is element_text.h's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "elements/element_text.h"

namespace varnel {

// Walks the element lines of a text in order: the text is cut at LF, CRLF or a lone
// CR; a line that is empty or holds only spaces, tabs and no-break spaces is no
// element line; a last line without a line end is one.
class ElementLineCursor {
  public:
    explicit ElementLineCursor(std::string_view text) : text_(text) {}

    // The next element line, without its line end; nothing at the end of the text.
    std::optional<std::string_view> next();
    // The length of the longest line walked so far, blank ones too, without its line end.
    std::size_t longestLine() const { return longest_; }

  private:
    std::size_t nextLineEnd(std::size_t from);

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t longest_ = 0;
    // Where the next LF and the next CR stand at or after pos_, found once each.
    std::size_t nextLf_ = 0;
    std::size_t nextCr_ = 0;
    bool lfSearched_ = false;
    bool crSearched_ = false;
};

// The element lines of a text, as ElementLineCursor walks them.
std::vector<std::string_view> splitElementLines(std::string_view text);

// `text` cut into `chunks` consecutive pieces of about the same size, each ending at a
// line end (or the end of the text), for threads to take one each: no line and no
// CR LF is parted, and no UTF-8 character either, as a line end is one byte of its own.
// Fewer pieces when the text has fewer lines; none for an empty text.
std::vector<std::string_view> chunksAtLineEnds(std::string_view text, unsigned chunks);

// How many bytes of `bytes` are LF or CR: at least as many as its lines, less one.
std::size_t countLineEndBytes(std::string_view bytes);

// How many element lines a text holds.
std::int64_t countElementLines(std::string_view text);

// Cuts bytes that arrive in pieces cut anywhere into pieces that end at a line end,
// so that no line, and no character, is split between two of them. A line never
// needs more than its first few hundred bytes (its fields lie in the first 126
// characters), so an endless line is cut short instead of being kept whole.
class WholeLinePieces {
  public:
    // The longest part of one line that is kept.
    static constexpr std::size_t keptLineBytes = 64 * 1024;

    // Hands `take` each piece of whole lines that `bytes` completes.
    template <typename Take>
    void feed(std::string_view bytes, Take&& take) {
        if (!carry_.empty()) {
            const std::size_t first = firstLineEnd(bytes);
            if (first == std::string_view::npos) {
                carry(bytes);
                return;
            }
            carry(bytes.substr(0, first));
            carry_ += bytes[first];
            take(std::string_view(carry_));
            carry_.clear();
            tailHasText_ = false;
            bytes.remove_prefix(first + 1);
        }
        const std::size_t last = lastLineEnd(bytes);
        if (last != std::string_view::npos) {
            take(bytes.substr(0, last + 1));
            bytes.remove_prefix(last + 1);
        }
        carry(bytes);
    }

    // At the end of the bytes: hands `take` a last line without a line end, if any.
    template <typename Take>
    void finish(Take&& take) {
        if (!carry_.empty()) {
            take(std::string_view(carry_));
            carry_.clear();
        }
    }

  private:
    static std::size_t firstLineEnd(std::string_view bytes);
    static std::size_t lastLineEnd(std::string_view bytes);
    void carry(std::string_view bytes);

    std::string carry_;
    bool tailHasText_ = false;
};

}  // namespace varnel
