// SortedOrder: the order of list --sort, kept as one small entry a comet, not the comets' rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "listing/listing.h"

namespace varnel {

// The order of list --sort, made from one cell of each comet and a position by which
// the caller finds the comet again, so that a long list is sorted without keeping its
// rows: sixteen bytes a comet, and the folded text of a text key.
//
// Numbers (cells that read as numbers) come in numeric order and before other texts,
// which follow in alphabetical order ignoring case; empty cells come last, even in
// reverse; ties keep the order in which the comets were added.
class SortedOrder {
  public:
    SortedOrder(ColumnKind kind, bool reverse) : kind_(kind), reverse_(reverse) {}

    // Room for `count` comets at once, when their number is known beforehand.
    void reserve(std::size_t count) { entries_.reserve(count); }
    // The cell of the sorted column of the next comet, and where that comet is; the
    // positions grow from one comet to the next, below 2^62.
    void add(const ListingCell& cell, std::uint64_t position);
    // The positions, sorted; the order is emptied.
    std::vector<std::uint64_t> take();

  private:
    // Sixteen bytes a comet: the number's bits, or where its folded text is in the
    // blocks (the high 48 bits) and its length; and the position with the rank.
    struct Entry {
        std::uint64_t key = 0;
        std::uint64_t positionAndRank = 2;  // rank 0 a number, 1 a text, 2 empty
        unsigned rank() const { return positionAndRank & 3; }
        std::uint64_t position() const { return positionAndRank >> 2; }
    };
    static constexpr std::size_t blockSize = 1 << 20;

    std::string_view textOf(const Entry& e) const;
    bool before(const Entry& a, const Entry& b) const;

    ColumnKind kind_;
    bool reverse_;
    std::vector<Entry> entries_;
    // The folded texts, in blocks that grow without moving what they hold.
    std::vector<std::string> texts_;
};

}  // namespace varnel
