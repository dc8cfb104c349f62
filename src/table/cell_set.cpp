// CellSet's cell numbers in order.
#include "table/cell_set.h"

#include "table/comet_table.h"

namespace varnel {

std::vector<int> CellSet::numbers() const {
    std::vector<int> cells;
    for (int k = 1; k <= CometRow::cellCount; ++k) {
        if (contains(k)) {
            cells.push_back(k);
        }
    }
    return cells;
}

}  // namespace varnel
