// The comets of a file held in memory and found again by position, for sorting.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "cometfile/comet_reader.h"
#include "elements/element_lines.h"
#include "elements/row_from_element_line.h"

namespace varnel {

// The comets of a file held in memory, found again by their position: the number of a
// record from 0 in a comet file, the offset of a line in the text of an element list.
class HeldComets {
  public:
    HeldComets(std::string bytes, bool asComets) : bytes_(std::move(bytes)), asComets_(asComets) {
        if (!asComets_) {
            text_ = elementTextOf(bytes_, converted_);
        }
    }
    // The text is a view into the bytes held.
    HeldComets(const HeldComets&) = delete;
    HeldComets& operator=(const HeldComets&) = delete;

    // Hands `visit(position, comet)` every comet in file order.
    template <typename Visit>
    void forEach(Visit&& visit) {
        if (asComets_) {
            CometFileScanner scanner;
            std::uint64_t number = 0;
            scanner.feed(bytes_, [&](const RecordBuffer& record) {
                const RecordTexts texts(record);
                visit(number++, texts.texts());
            });
            report_ = scanner.finish();
            return;
        }
        ElementLineCursor lines(text_);
        while (const auto line = lines.next()) {
            visit(static_cast<std::uint64_t>(line->data() - text_.data()),
                  elementTexts(*line, /*trimName=*/false));
        }
    }

    // Hands `visit(comet)` the comet at `position`.
    template <typename Visit>
    void at(std::uint64_t position, Visit&& visit) const {
        if (asComets_) {
            const std::size_t offset = headerSize + static_cast<std::size_t>(position) * recordSize;
            const RecordTexts texts(decodeRecord(std::string_view(bytes_).substr(offset)));
            visit(texts.texts());
            return;
        }
        // The line ends where the cursor ended it, at the first line end after it.
        const auto start = static_cast<std::size_t>(position);
        const std::size_t end = std::min(text_.find_first_of("\r\n", start), text_.size());
        visit(elementTexts(text_.substr(start, end - start), /*trimName=*/false));
    }

    bool asComets() const { return asComets_; }
    // How many comets there can be at most, when the file says it without being read:
    // the records a comet file has room for; 0 for an element list.
    std::size_t mostComets() const {
        return asComets_ && bytes_.size() > headerSize ? (bytes_.size() - headerSize) / recordSize
                                                       : 0;
    }
    const LoadReport& report() const { return report_; }

  private:
    std::string bytes_;
    bool asComets_;
    std::string converted_;
    std::string_view text_;
    LoadReport report_;
};

}  // namespace varnel
