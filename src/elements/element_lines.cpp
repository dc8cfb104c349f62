#include "elements/element_lines.h"

#include <algorithm>
#include <cstring>

#include "parallel/fan_out.h"
#include "text/utf16.h"
#include "text/windows1252.h"

namespace varnel {

namespace {

constexpr std::string_view byteOrderMark = utf8ByteOrderMark;
constexpr char endOfFile = endOfFileMark;
constexpr std::string_view afterTheEnd = afterEndOfFileMark;

std::string_view withoutByteOrderMark(std::string_view text) {
    if (text.starts_with(byteOrderMark)) {
        text.remove_prefix(byteOrderMark.size());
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

// Editors from the days of DOS end a text with Ctrl+Z (0x1A). One that only line ends
// and blanks follow ends the text; anywhere else it is an ordinary character. Where the
// text ends, then.
std::size_t endOfText(std::string_view text) {
    const std::size_t lastOther = text.find_last_not_of(afterTheEnd);
    const std::size_t tail = lastOther == std::string_view::npos ? 0 : lastOther + 1;
    return std::min(text.find(endOfFile, tail), text.size());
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

std::size_t find(std::string_view text, std::size_t from, char c) {
    const void* hit = std::memchr(text.data() + from, c, text.size() - from);
    return hit == nullptr ? std::string_view::npos
                          : static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
}

// Below this many bytes one thread judges the encoding alone.
constexpr std::size_t bytesPerThread = 4 * 1024 * 1024;

// Split where sharesAtLineEnds splits, bytes are valid UTF-8 exactly when every share
// is: a share ends with an ASCII byte, which no character can straddle.
bool isValidUtf8OnThreads(std::string_view bytes) {
    const std::vector<std::string_view> shares =
        sharesAtLineEnds(bytes, chunksFor(bytes.size(), usableCores(), bytesPerThread));
    std::vector<char> valid(shares.size(), 0);
    fanOut(static_cast<unsigned>(shares.size()),
           [&](unsigned i) { valid[i] = isValidUtf8(shares[i]) ? 1 : 0; });
    return std::find(valid.begin(), valid.end(), 0) == valid.end();
}

// Where the line at or after `from` ends, its line end included.
std::size_t afterLineEnd(std::string_view text, std::size_t from) {
    const std::size_t end = text.find_first_of("\r\n", from);
    if (end == std::string_view::npos) {
        return text.size();
    }
    return text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
}

}  // namespace

std::size_t countLineEndBytes(std::string_view bytes) {
    // Sixteen bytes at a time.
    using Lanes = unsigned char __attribute__((vector_size(16)));
    const Lanes lf = Lanes{} + static_cast<unsigned char>('\n');
    const Lanes cr = Lanes{} + static_cast<unsigned char>('\r');
    std::size_t count = 0;
    std::size_t i = 0;
    while (i + sizeof(Lanes) <= bytes.size()) {
        // Each lane counts to 255 at most before the lanes are added up.
        Lanes lanes{};
        const std::size_t stop = std::min(bytes.size(), i + 255 * sizeof(Lanes));
        for (; i + sizeof(Lanes) <= stop; i += sizeof(Lanes)) {
            Lanes x;
            std::memcpy(&x, bytes.data() + i, sizeof x);
            lanes -= reinterpret_cast<Lanes>((x == lf) | (x == cr));
        }
        for (std::size_t k = 0; k < sizeof(Lanes); ++k) {
            count += lanes[k];
        }
    }
    for (; i < bytes.size(); ++i) {
        count += bytes[i] == '\n' || bytes[i] == '\r' ? 1U : 0U;
    }
    return count;
}

std::vector<std::string_view> sharesAtLineEnds(std::string_view text, unsigned shares) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (unsigned i = 1; i <= shares && start < text.size(); ++i) {
        const std::size_t end = i == shares
                                    ? text.size()
                                    : afterLineEnd(text, std::max(start, text.size() / shares * i));
        pieces.push_back(text.substr(start, end - start));
        start = end;
    }
    return pieces;
}

bool startsAsUtf16(std::string_view bytes) {
    return utf16Order(bytes).has_value();
}

std::string_view elementTextOf(std::string_view bytes, std::string& converted) {
    if (const auto order = utf16Order(bytes)) {
        converted = utf16ToUtf8(bytes.substr(2), *order);
    } else if (isValidUtf8OnThreads(bytes)) {
        const std::string_view text = withoutByteOrderMark(bytes);
        return text.substr(0, endOfText(text));
    } else {
        converted = windows1252ToUtf8(bytes);
    }
    converted.resize(endOfText(converted));
    return converted;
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
    const std::size_t lastOther = bytes.find_last_not_of(afterTheEnd);
    if (lastOther != std::string_view::npos) {
        const std::size_t mark = bytes.find(endOfFile, lastOther + 1);
        mark_ = mark == std::string_view::npos ? noMark : judged_ + mark;
    } else if (mark_ == noMark) {
        const std::size_t mark = bytes.find(endOfFile);
        mark_ = mark == std::string_view::npos ? noMark : judged_ + mark;
    }
    judged_ += bytes.size();
}

bool ElementTextDecoder::isUtf16() const {
    return utf16Order(start_).has_value();
}

std::uint64_t ElementTextDecoder::textEnd() const {
    return std::min(mark_, judged_);
}

std::string_view ElementTextDecoder::decode(std::string_view piece) {
    const bool first = atStart_;
    atStart_ = false;
    if (isUtf8()) {
        return first ? withoutByteOrderMark(piece) : piece;
    }
    converted_ = windows1252ToUtf8(piece);
    return converted_;
}

std::size_t ElementLineCursor::nextLineEnd(std::size_t from) {
    // Each search runs once over the bytes up to its hit, so a text cut only at CR
    // (or only at LF) costs one pass, not one pass per line.
    if (!lfSearched_ || (nextLf_ != std::string_view::npos && nextLf_ < from)) {
        nextLf_ = find(text_, from, '\n');
        lfSearched_ = true;
    }
    if (!crSearched_ || (nextCr_ != std::string_view::npos && nextCr_ < from)) {
        nextCr_ = find(text_, from, '\r');
        crSearched_ = true;
    }
    return std::min(nextLf_, nextCr_);
}

std::optional<std::string_view> ElementLineCursor::next() {
    while (pos_ < text_.size()) {
        const std::size_t start = pos_;
        std::size_t end = nextLineEnd(start);
        if (end == std::string_view::npos) {
            end = text_.size();
            pos_ = end;
        } else if (text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n') {
            pos_ = end + 2;
        } else {
            pos_ = end + 1;
        }
        const std::string_view line = text_.substr(start, end - start);
        longest_ = std::max(longest_, line.size());
        if (!isBlank(line)) {
            return line;
        }
    }
    return std::nullopt;
}

std::vector<std::string_view> splitElementLines(std::string_view text) {
    std::vector<std::string_view> lines;
    ElementLineCursor cursor(text);
    while (const auto line = cursor.next()) {
        lines.push_back(*line);
    }
    return lines;
}

std::int64_t countElementLines(std::string_view text) {
    std::int64_t count = 0;
    ElementLineCursor cursor(text);
    while (cursor.next()) {
        ++count;
    }
    return count;
}

std::size_t WholeLinePieces::firstLineEnd(std::string_view bytes) {
    return std::min(find(bytes, 0, '\n'), find(bytes, 0, '\r'));
}

std::size_t WholeLinePieces::lastLineEnd(std::string_view bytes) {
    for (std::size_t i = bytes.size(); i > 0; --i) {
        if (bytes[i - 1] == '\n' || bytes[i - 1] == '\r') {
            return i - 1;
        }
    }
    return std::string_view::npos;
}

void WholeLinePieces::carry(std::string_view bytes) {
    // Only the start of an unfinished line is carried: `bytes` holds no line end.
    const std::size_t room =
        carry_.size() < keptLineBytes ? keptLineBytes - carry_.size() : std::size_t{0};
    carry_.append(bytes.substr(0, room));
    if (bytes.size() > room && !tailHasText_) {
        // A line blank as far as the kept part goes, with text far out, is still an
        // element line, with empty fields: the first byte of that text, kept after the
        // rest, says so. The bytes of a blank, in either encoding, are no text.
        const std::size_t text = bytes.find_first_not_of(" \t\xA0\xC2", room);
        if (text != std::string_view::npos) {
            carry_ += bytes[text];
            tailHasText_ = true;
        }
    }
}

}  // namespace varnel
