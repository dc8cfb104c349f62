// The comet table's rows: eleven texts packed in one block, and the table's 1-based access.
#include "table/comet_table.h"

#include <algorithm>
#include <iterator>

namespace varnel {

namespace {
bool isCellNumber(int k) {
    return k >= 1 && k <= CometRow::cellCount;
}
}  // namespace

// Text i starts where text i - 1 ends, so only ends are stored: with ends_ 6 and 10 for "Halley"
// and "1986", piece(1) is the four characters from offset 6.
std::string_view CometRow::piece(std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(packed_).substr(begin, ends_[i] - begin);
}

void CometRow::replace(std::size_t i, std::string_view text) {
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    const std::size_t oldLength = ends_[i] - begin;
    packed_.replace(begin, oldLength, text);
    // Signed, because a shorter text moves the ends back: "86" in place of "1986" gives -2.
    const auto shift =
        static_cast<std::int64_t>(text.size()) - static_cast<std::int64_t>(oldLength);
    // Text i's own end moves too, so the loop starts at i; the ends before it stay as they are.
    for (std::size_t j = i; j < pieceCount; ++j) {
        ends_[j] = static_cast<std::uint32_t>(static_cast<std::int64_t>(ends_[j]) + shift);
    }
}

std::string_view CometRow::SubItems(int k) const {
    return isCellNumber(k) ? piece(static_cast<std::size_t>(k)) : std::string_view{};
}

bool CometRow::setSubItems(int k, std::string_view text) {
    if (!isCellNumber(k)) {
        return false;
    }
    replace(static_cast<std::size_t>(k), text);
    return true;
}

CometTexts CometRow::texts() const {
    CometTexts t;
    t.name = piece(0);
    for (std::size_t i = 1; i < pieceCount; ++i) {
        t.cells[i - 1] = piece(i);
    }
    return t;
}

// The texts must not view this row's own block, which is cleared before they are copied in.
void CometRow::assign(const CometTexts& texts) {
    // The lengths are summed first so that the block is allocated at most once.
    std::size_t length = texts.name.size();
    for (std::string_view c : texts.cells) {
        length += c.size();
    }
    packed_.clear();
    packed_.reserve(length);
    packed_.append(texts.name);
    ends_[0] = static_cast<std::uint32_t>(packed_.size());
    for (std::size_t i = 1; i < pieceCount; ++i) {
        packed_.append(texts.cells[i - 1]);
        ends_[i] = static_cast<std::uint32_t>(packed_.size());
    }
}

CometRow* CometTable::Item(std::int32_t i) {
    if (i < 1 || i > Count()) {
        return nullptr;
    }
    return &rows_[static_cast<std::size_t>(i - 1)];
}

const CometRow* CometTable::Item(std::int32_t i) const {
    // The cast is harmless: the other overload only checks the range and takes an address.
    return const_cast<CometTable*>(this)->Item(i);
}

void CometTable::append(CometTable&& other) {
    // Into an empty table the rows move as a whole, so they are never held twice.
    if (rows_.empty()) {
        rows_.swap(other.rows_);
        return;
    }
    std::move(other.rows_.begin(), other.rows_.end(), std::back_inserter(rows_));
    // Moved-from rows would still count in `other`; clearing leaves it empty, as the swap does.
    other.rows_.clear();
}

// Counted afresh by walking all rows, so ticks set through Item need no bookkeeping.
std::int32_t CometTable::checkedCount() const {
    return static_cast<std::int32_t>(
        std::count_if(rows_.begin(), rows_.end(), [](const CometRow& r) { return r.Checked(); }));
}

}  // namespace varnel
