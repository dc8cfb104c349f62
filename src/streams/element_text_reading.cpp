// forEachElementText: the text of an element list, read once where it can be.
//
// How a list is decoded (UTF-8 or Windows-1252) and where an end-of-file mark ends it
// show only at its end, but ASCII reads the same either way, and a mark ends the text
// only where nothing but blanks and line ends follow it: so while every byte is ASCII,
// the text up to the last character so far is handed on as it is read, and the few bytes
// after a mark are held back until a character shows they were text. Only from the
// first byte beyond ASCII (or a held tail too long to keep) does the list have to be
// judged to its end first; it is then read again from where the text handed on stopped.

#include <algorithm>
#include <optional>
#include <string>

#include "elements/element_lines.h"
#include "streams/comet_streams.h"

namespace varnel {

namespace {

class ElementTextReading {
  public:
    ElementTextReading(InputChunks& input, const TextVisitor& visit)
        : input_(input), visit_(visit) {}

    Result<void> run();

  private:
    bool readFirst();
    void feed(std::string_view bytes);
    void finish();
    void take(std::string_view wholeLines);
    Result<void> readAgainFromHandedOn();
    Result<void> readUtf16Whole();

    InputChunks& input_;
    const TextVisitor& visit_;
    ElementTextDecoder decoder_;
    WholeLinePieces pieces_;
    bool going_ = true;
    bool early_ = true;  // the text is handed on as it is read
    std::optional<Failure> failure_;
};

Result<void> ElementTextReading::run() {
    if (!readFirst()) {
        return failure_ ? Result<void>(*failure_) : Result<void>();
    }
    // What is held starts at the mark that ends the text, and so does what was left
    // unread once too much was held.
    if (early_ || (decoder_.allAscii() && decoder_.handedOn() == decoder_.textEnd())) {
        finish();
        return {};
    }
    if (auto rewound = input_.rewind(); !rewound.ok()) {
        return rewound;
    }
    return decoder_.isUtf16() ? readUtf16Whole() : readAgainFromHandedOn();
}

// The whole list judged, and as much of it handed on as is known to be text; false once
// the visitor stopped or a read failed.
bool ElementTextReading::readFirst() {
    while (true) {
        auto piece = input_.next();
        if (!piece.ok()) {
            failure_ = piece.failure();
            return false;
        }
        if (piece.value().empty()) {
            return true;
        }
        const std::string_view bytes = piece.value();
        decoder_.judge(bytes);
        if (early_ && decoder_.allAscii()) {
            early_ = decoder_.handOnKnownText(bytes, [this](std::string_view text) { feed(text); });
            if (!going_) {
                return false;
            }
        } else {
            early_ = false;
        }
    }
}

void ElementTextReading::feed(std::string_view bytes) {
    pieces_.feed(bytes, [this](std::string_view lines) { take(lines); });
}

void ElementTextReading::finish() {
    pieces_.finish([this](std::string_view lines) { take(lines); });
}

void ElementTextReading::take(std::string_view wholeLines) {
    going_ = going_ && visit_(decoder_.decode(wholeLines));
}

// The rest of the text, decoded as judged, from the first byte not handed on.
Result<void> ElementTextReading::readAgainFromHandedOn() {
    std::uint64_t skip = decoder_.handedOn();
    std::uint64_t left = decoder_.textEnd() - skip;
    while (going_) {
        auto piece = input_.next();
        if (!piece.ok()) {
            return piece.failure();
        }
        std::string_view bytes = piece.value();
        if (!bytes.empty() && skip > 0) {
            const auto skipped =
                static_cast<std::size_t>(std::min<std::uint64_t>(skip, bytes.size()));
            bytes.remove_prefix(skipped);
            skip -= skipped;
            if (bytes.empty()) {
                continue;
            }
        }
        const std::string_view text = bytes.substr(0, left);
        left -= text.size();
        if (text.empty()) {
            finish();
            break;
        }
        feed(text);
    }
    return {};
}

// A UTF-16 list is decoded whole; its first bytes are beyond ASCII, so none was handed on.
Result<void> ElementTextReading::readUtf16Whole() {
    std::string bytes;
    if (auto read = forEachPiece(input_,
                                 [&](std::string_view piece) {
                                     bytes += piece;
                                     return true;
                                 });
        !read.ok()) {
        return read;
    }
    visit_(decodeElementText(bytes));
    return {};
}

}  // namespace

Result<void> forEachElementText(InputChunks& input, const TextVisitor& visit) {
    return ElementTextReading(input, visit).run();
}

}  // namespace varnel
