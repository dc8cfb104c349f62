// The decoding of an element list: UTF-16, UTF-8 or Windows-1252, and where a DOS
// end-of-file mark ends it, whole, in pieces, or in chunks on several threads.
#include "elements/element_text.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "elements/element_lines.h"
#include "parallel/fan_out.h"
#include "text/utf16.h"
#include "text/windows1252.h"

namespace varnel {

namespace {

std::string_view withoutByteOrderMark(std::string_view text) {
    if (text.starts_with(utf8ByteOrderMark)) {
        text.remove_prefix(utf8ByteOrderMark.size());
    }
    return text;
}

std::optional<ByteOrder> utf16Order(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE")) {
        return ByteOrder::littleEndian;
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return ByteOrder::bigEndian;
    }
    return std::nullopt;
}

// Where a whole text ends: as a list read in one piece ends.
std::size_t endOfText(std::string_view text) {
    TextEnd end;
    end.see(text);
    return static_cast<std::size_t>(end.end());
}

// Below this many bytes one thread judges the encoding alone.
constexpr std::size_t bytesPerThread = 4 * 1024 * 1024;

// Split where chunksAtLineEnds splits, bytes are valid UTF-8 exactly when every chunk
// is: a chunk ends with an ASCII byte, which no character can straddle.
bool isValidUtf8OnThreads(std::string_view bytes) {
    const std::vector<std::string_view> chunks =
        chunksAtLineEnds(bytes, chunksFor(bytes.size(), usableCores(), bytesPerThread));
    std::vector<char> valid(chunks.size(), 0);
    fanOut(static_cast<unsigned>(chunks.size()),
           [&](unsigned i) { valid[i] = isValidUtf8(chunks[i]) ? 1 : 0; });
    return std::find(valid.begin(), valid.end(), 0) == valid.end();
}

}  // namespace

bool startsAsUtf16(std::string_view bytes) {
    return utf16Order(bytes).has_value();
}

std::string_view decodeElementPiece(std::string_view piece, bool utf8, bool first,
                                    std::string& converted) {
    if (utf8) {
        return first ? withoutByteOrderMark(piece) : piece;
    }
    converted = windows1252ToUtf8(piece);
    return converted;
}

void TextEnd::see(std::string_view piece) {
    // Editors from the days of DOS end a text with Ctrl+Z; which mark that is shows only
    // when a character follows, or the end.
    const std::size_t lastOther = piece.find_last_not_of(afterEndOfFileMark);
    if (lastOther != std::string_view::npos) {
        const std::size_t mark = piece.find(endOfFileMark, lastOther + 1);
        mark_ = mark == std::string_view::npos ? noMark : seen_ + mark;
    } else if (mark_ == noMark) {
        const std::size_t mark = piece.find(endOfFileMark);
        mark_ = mark == std::string_view::npos ? noMark : seen_ + mark;
    }
    seen_ += piece.size();
}

std::string_view elementTextOf(std::string_view bytes, std::string& converted) {
    if (const auto order = utf16Order(bytes)) {
        converted = utf16ToUtf8(bytes.substr(2), *order);
        converted.resize(endOfText(converted));
        return converted;
    }
    const std::string_view text =
        decodeElementPiece(bytes, isValidUtf8OnThreads(bytes), true, converted);
    if (text.data() == converted.data()) {
        converted.resize(endOfText(converted));
        return converted;
    }
    return text.substr(0, endOfText(text));
}

std::string decodeElementText(std::string_view bytes) {
    std::string converted;
    const std::string_view text = elementTextOf(bytes, converted);
    return text.data() == converted.data() ? std::move(converted) : std::string(text);
}

void ElementTextDecoder::judge(std::string_view bytes) {
    if (start_.size() < 2) {
        start_ += bytes.substr(0, 2 - start_.size());
    }
    validator_.feed(bytes);
    end_.see(bytes);
}

bool ElementTextDecoder::isUtf16() const {
    return utf16Order(start_).has_value();
}

std::string_view ElementTextDecoder::decode(std::string_view piece) {
    const bool first = atStart_;
    atStart_ = false;
    return decodeElementPiece(piece, isUtf8(), first, converted_);
}

ChunkTextDecoding::Chunk ChunkTextDecoding::decode(std::string_view bytes, bool first,
                                                   std::string& converted) {
    Chunk c;
    c.ascii = isAscii(bytes);
    if (!c.ascii && !isValidUtf8(bytes)) {
        windows1252_.store(true);
    }
    c.asWindows1252 = windows1252_.load();
    c.text = decodeElementPiece(bytes, !c.asWindows1252, first, converted);
    return c;
}

bool ChunkTextDecoding::take(bool ascii, bool asWindows1252) {
    sawUtf8BeyondAscii_ = sawUtf8BeyondAscii_ || (!ascii && !asWindows1252);
    return !(sawUtf8BeyondAscii_ && windows1252_.load());
}

}  // namespace varnel
