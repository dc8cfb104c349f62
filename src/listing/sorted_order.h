// SortedOrder: the order of list --sort, kept as one small entry a comet, not the comets' rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "listing/listing.h"

namespace varnel {

// The order of list --sort, made from one cell of each comet and a position by which
// the caller finds the comet again, so that a long list is sorted without keeping its
// rows: a few dozen bytes a comet, and the folded text of a text key.
//
// Numbers (cells that read as numbers) come in numeric order and before other texts,
// which follow in alphabetical order ignoring case; empty cells come last, even in
// reverse; ties keep the order in which the comets were added.
class SortedOrder {
  public:
    SortedOrder(ColumnKind kind, bool reverse) : kind_(kind), reverse_(reverse) {}

    // The cell of the sorted column of the next comet, and where that comet is; the
    // positions grow from one comet to the next.
    void add(const ListingCell& cell, std::uint64_t position);
    // The positions, sorted; the order is emptied.
    std::vector<std::uint64_t> take();

  private:
    struct Entry {
        double number = 0;
        std::uint64_t position = 0;
        std::uint64_t textAt = 0;  // the folded text, in texts_
        std::uint32_t textLength = 0;
        std::uint8_t rank = 2;  // 0 a number, 1 a text, 2 empty
    };

    bool before(const Entry& a, const Entry& b) const;

    ColumnKind kind_;
    bool reverse_;
    std::vector<Entry> entries_;
    std::string texts_;
};

}  // namespace varnel
