// The order of a sorted listing: numbers as numbers, empty cells last, ties in list order.
#include "listing/sorted_order.h"

#include <algorithm>
#include <string_view>

#include "numbers/number_text.h"
#include "text/case_folding.h"
#include "text/utf8.h"

namespace varnel {

void SortedOrder::add(const ListingCell& cell, std::uint64_t position) {
    Entry& e = entries_.emplace_back();
    e.position = position;
    if (kind_ != ColumnKind::text) {
        if (cell.number) {
            e.rank = 0;
            e.number = *cell.number;
        }
        return;
    }
    if (trimSpaces(cell.text).empty()) {
        return;
    }
    if (const Converted<double> number = parseReal(cell.text); !number.problem) {
        e.rank = 0;
        e.number = number.value;
        return;
    }
    const std::string folded = foldCase(cell.text);
    e.rank = 1;
    e.textAt = texts_.size();
    e.textLength = static_cast<std::uint32_t>(folded.size());
    texts_ += folded;
}

bool SortedOrder::before(const Entry& a, const Entry& b) const {
    if (a.rank != b.rank) {
        // Empty cells stay last; numbers come before texts unless reversed.
        if (a.rank == 2 || b.rank == 2) {
            return a.rank < b.rank;
        }
        return reverse_ ? a.rank > b.rank : a.rank < b.rank;
    }
    if (a.rank == 0 && a.number != b.number) {
        return reverse_ ? b.number < a.number : a.number < b.number;
    }
    if (a.rank == 1) {
        const std::string_view x(texts_.data() + a.textAt, a.textLength);
        const std::string_view y(texts_.data() + b.textAt, b.textLength);
        if (x != y) {
            return reverse_ ? y < x : x < y;
        }
    }
    // Ties by the order of adding, which keeps the sort stable without the buffer
    // of a stable sort.
    return a.position < b.position;
}

std::vector<std::uint64_t> SortedOrder::take() {
    std::sort(entries_.begin(), entries_.end(),
              [this](const Entry& a, const Entry& b) { return before(a, b); });
    std::vector<std::uint64_t> positions;
    positions.reserve(entries_.size());
    for (const Entry& e : entries_) {
        positions.push_back(e.position);
    }
    entries_ = {};
    texts_ = {};
    return positions;
}

}  // namespace varnel
