// The one rule by which the bytes of an element list read as text, for a list decoded
// whole (the window, a download), streamed, or converted in chunks on every core.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/utf8.h"

namespace varnel {

// How a list reads:
// - UTF-16 after its byte-order mark;
// - UTF-8 when every byte is (a leading byte-order mark dropped);
// - Windows-1252 otherwise;
// - a DOS end-of-file mark (0x1A) that only blanks and line ends follow ends the text;
//   anywhere else it is an ordinary character.

// The UTF-8 byte-order mark that may open a list, and is no part of its text.
inline constexpr std::string_view utf8ByteOrderMark = "\xEF\xBB\xBF";
// A DOS end-of-file mark, and every byte that may follow one that ends the text.
inline constexpr char endOfFileMark = '\x1A';
inline constexpr std::string_view afterEndOfFileMark = "\x1A \t\r\n";

// Whether the first two bytes of a list are a UTF-16 byte-order mark.
bool startsAsUtf16(std::string_view bytes);

// The text of `piece`, a part of a list that is not UTF-16 and that ends at a line end or
// at the end of the text: a view of it as UTF-8 (without the byte-order mark of the
// `first` piece), or its Windows-1252 made UTF-8 in `converted`.
std::string_view decodeElementPiece(std::string_view piece, bool utf8, bool first,
                                    std::string& converted);

// Where the text of a list that arrives in pieces ends, as far as it has been seen, and
// the text handed on as soon as it is known to be text. From a mark that only blanks and
// line ends follow so far, the bytes are held: a character after them shows they were
// text, and the end of the list that they were not.
class TextEnd {
  public:
    // The most bytes held. Beyond it the list is judged to its end first and read again
    // from the first byte not handed on.
    static constexpr std::size_t heldLimit = 64 * 1024;

    // The next bytes of the list.
    void see(std::string_view piece);
    // Where the text ends, as far as it has been seen.
    std::uint64_t end() const { return mark_ < seen_ ? mark_ : seen_; }

    // After see(piece), with the same piece: hands `take` the bytes now known to be text
    // that were not handed on yet, in order, and holds the rest. False once more than
    // heldLimit bytes are held.
    template <typename Take>
    bool handOn(std::string_view piece, Take&& take) {
        const std::uint64_t known = end();
        const std::uint64_t pieceFrom = handedOn_ + held_.size();
        if (known >= pieceFrom) {
            take(std::string_view(held_));
            const auto part = static_cast<std::size_t>(known - pieceFrom);
            take(piece.substr(0, part));
            held_.assign(piece.substr(part));
        } else {
            const auto part = static_cast<std::size_t>(known - handedOn_);
            take(std::string_view(held_).substr(0, part));
            held_.erase(0, part);
            held_ += piece;
        }
        handedOn_ = known;
        return held_.size() <= heldLimit;
    }
    // The bytes handed on so far.
    std::uint64_t handedOn() const { return handedOn_; }

  private:
    static constexpr std::uint64_t noMark = ~std::uint64_t{0};
    std::uint64_t seen_ = 0;
    std::uint64_t mark_ = noMark;  // the first mark after the last other byte
    std::uint64_t handedOn_ = 0;
    std::string held_;  // the bytes seen after those handed on
};

// The bytes of an element list as text, by the rule above.
std::string decodeElementText(std::string_view bytes);

// The same for a list whose bytes are at hand: a view of them when they are UTF-8,
// otherwise the text made in `converted`.
std::string_view elementTextOf(std::string_view bytes, std::string& converted);

// An element list that arrives piece by piece is judged first, over all of its bytes,
// then decoded piece by piece the way that judgement says, as decodeElementText
// decodes it whole; ASCII (the published list) decodes alike either way, so it may be
// decoded as it is judged. A UTF-16 list is not decoded in pieces: it is rare and small, and
// is read whole.
class ElementTextDecoder {
  public:
    // Judging: every byte of the list, in order, in pieces cut anywhere.
    void judge(std::string_view bytes);
    // Once every byte has been judged: how the list is read.
    bool isUtf16() const;
    bool isUtf8() const { return validator_.valid(); }
    // Whether every byte judged so far is ASCII, which every way of reading a list reads
    // alike: such bytes may be decoded before the judging is over.
    bool allAscii() const { return !validator_.beyondAscii(); }
    // The bytes of the list before its end-of-file mark; the rest is no text.
    std::uint64_t textEnd() const { return end_.end(); }

    // With `piece` just judged, while every byte is ASCII: hands `take` what is known to be
    // text, as TextEnd::handOn does; false once too much is held.
    template <typename Take>
    bool handOnKnownText(std::string_view piece, Take&& take) {
        return end_.handOn(piece, take);
    }
    std::uint64_t handedOn() const { return end_.handedOn(); }

    // Decoding, after judging, from the first byte again: the text of the next piece,
    // which must end at a line end or at textEnd(). The view lives until the next call.
    std::string_view decode(std::string_view piece);

  private:
    Utf8Validator validator_;
    std::string start_;  // the first two bytes, for a UTF-16 byte-order mark
    TextEnd end_;
    bool atStart_ = true;
    std::string converted_;
};

// The same rule for a list cut into chunks that threads decode before it has been judged
// to its end: a chunk is read as UTF-8 until a byte that is not UTF-8 has been seen in
// any chunk, and from then on, that chunk included, as Windows-1252. Taken back in list
// order, the chunks say whether that guess held: it fails once a chunk read as UTF-8
// beyond ASCII has been taken and the list turns out not to be UTF-8, and the list is
// then decoded again as a whole.
class ChunkTextDecoding {
  public:
    struct Chunk {
        std::string_view text;
        bool ascii = true;
        bool asWindows1252 = false;
    };

    // On any thread: the text of `bytes` (whole lines; `first`: the list's start).
    Chunk decode(std::string_view bytes, bool first, std::string& converted);

    // On one thread, chunk by chunk in list order: false once the guess has failed.
    bool take(bool ascii, bool asWindows1252);

  private:
    std::atomic<bool> windows1252_{false};
    bool sawUtf8BeyondAscii_ = false;
};

}  // namespace varnel
