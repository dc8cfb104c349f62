#include "table/comet_table.h"

#include <algorithm>
#include <iterator>

namespace varnel {

namespace {
const std::string emptyText;

bool isCellNumber(int k) {
    return k >= 1 && k <= CometRow::cellCount;
}
}  // namespace

const std::string& CometRow::SubItems(int k) const {
    return isCellNumber(k) ? cells_[static_cast<std::size_t>(k - 1)] : emptyText;
}

bool CometRow::setSubItems(int k, std::string text) {
    if (!isCellNumber(k)) {
        return false;
    }
    cells_[static_cast<std::size_t>(k - 1)] = std::move(text);
    return true;
}

CometRow* CometTable::Item(std::int32_t i) {
    if (i < 1 || i > Count()) {
        return nullptr;
    }
    return &rows_[static_cast<std::size_t>(i - 1)];
}

const CometRow* CometTable::Item(std::int32_t i) const {
    return const_cast<CometTable*>(this)->Item(i);
}

void CometTable::append(CometTable&& other) {
    std::move(other.rows_.begin(), other.rows_.end(), std::back_inserter(rows_));
    other.rows_.clear();
}

std::int32_t CometTable::checkedCount() const {
    return static_cast<std::int32_t>(
        std::count_if(rows_.begin(), rows_.end(), [](const CometRow& r) { return r.Checked(); }));
}

}  // namespace varnel
