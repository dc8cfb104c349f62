// The order of a sorted listing: numbers as numbers, empty cells last, ties in list order.
#include "listing/sorted_order.h"

#include <algorithm>
#include <bit>
#include <string_view>

#include "numbers/number_text.h"
#include "text/case_folding.h"
#include "text/utf8.h"

namespace varnel {

void SortedOrder::add(const ListingCell& cell, std::uint64_t position) {
    Entry& e = entries_.emplace_back();
    e.positionAndRank = position << 2 | 2;
    if (kind_ != ColumnKind::text) {
        if (cell.number) {
            e.positionAndRank = position << 2 | 0;
            e.key = std::bit_cast<std::uint64_t>(*cell.number);
        }
        return;
    }
    if (trimSpaces(cell.text).empty()) {
        return;
    }
    if (const Converted<double> number = parseReal(cell.text); !number.problem) {
        e.positionAndRank = position << 2 | 0;
        e.key = std::bit_cast<std::uint64_t>(number.value);
        return;
    }
    // No cell is near this long; a longer one is sorted by its start.
    const std::string folded = foldCase(cell.text).substr(0, 0xFFFF);
    if (texts_.empty() || texts_.back().size() + folded.size() > blockSize) {
        texts_.emplace_back().reserve(std::max(blockSize, folded.size()));
    }
    const std::uint64_t at = (texts_.size() - 1) * std::uint64_t{blockSize} + texts_.back().size();
    texts_.back() += folded;
    e.positionAndRank = position << 2 | 1;
    e.key = at << 16 | folded.size();
}

std::string_view SortedOrder::textOf(const Entry& e) const {
    const std::uint64_t at = e.key >> 16;
    return std::string_view(texts_[at / blockSize]).substr(at % blockSize, e.key & 0xFFFF);
}

bool SortedOrder::before(const Entry& a, const Entry& b) const {
    if (a.rank() != b.rank()) {
        // Empty cells stay last; numbers come before texts unless reversed.
        if (a.rank() == 2 || b.rank() == 2) {
            return a.rank() < b.rank();
        }
        return reverse_ ? a.rank() > b.rank() : a.rank() < b.rank();
    }
    if (a.rank() == 0) {
        const double x = std::bit_cast<double>(a.key);
        const double y = std::bit_cast<double>(b.key);
        if (x != y) {
            return reverse_ ? y < x : x < y;
        }
    }
    if (a.rank() == 1) {
        const std::string_view x = textOf(a);
        const std::string_view y = textOf(b);
        if (x != y) {
            return reverse_ ? y < x : x < y;
        }
    }
    // Ties by the order of adding, which keeps the sort stable without the buffer
    // of a stable sort.
    return a.position() < b.position();
}

std::vector<std::uint64_t> SortedOrder::take() {
    std::sort(entries_.begin(), entries_.end(),
              [this](const Entry& a, const Entry& b) { return before(a, b); });
    std::vector<std::uint64_t> positions;
    positions.reserve(entries_.size());
    for (const Entry& e : entries_) {
        positions.push_back(e.position());
    }
    entries_ = {};
    texts_ = {};
    return positions;
}

}  // namespace varnel
