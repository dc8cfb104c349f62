// Element lines walked, counted and cut: at LF, CRLF or a lone CR, blank lines skipped.
#include "elements/element_lines.h"

#include <algorithm>
#include <cstring>

namespace varnel {

namespace {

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

std::vector<std::string_view> chunksAtLineEnds(std::string_view text, unsigned chunks) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (unsigned i = 1; i <= chunks && start < text.size(); ++i) {
        const std::size_t end = i == chunks
                                    ? text.size()
                                    : afterLineEnd(text, std::max(start, text.size() / chunks * i));
        pieces.push_back(text.substr(start, end - start));
        start = end;
    }
    return pieces;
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
