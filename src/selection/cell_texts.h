#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "table/comet_table.h"

namespace varnel {

// A comet's cells 1 to 10 as views, however they are held: a row of the table, or the
// fields of an element line as a list streams past.
using CellTexts = std::array<std::string_view, CometRow::cellCount>;

inline std::string_view cellText(const CellTexts& cells, int k) {
    return cells[static_cast<std::size_t>(k - 1)];
}

inline CellTexts cellTextsOf(const CometRow& row) {
    CellTexts cells;
    for (int k = 1; k <= CometRow::cellCount; ++k) {
        cells[static_cast<std::size_t>(k - 1)] = row.SubItems(k);
    }
    return cells;
}

}  // namespace varnel
