// A comet's designation read from its name, and the comets of a file found by theirs.
#include "selection/designation.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <new>

#include "cometfile/name_codec.h"
#include "text/utf8.h"

namespace varnel {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

// The letters that say what kind of object a designation names.
bool isKindLetter(char c) {
    return c == 'P' || c == 'C' || c == 'D' || c == 'X' || c == 'I' || c == 'A';
}

// Moves `i` past characters of `text` that satisfy `is`; returns how many.
template <typename Is>
std::size_t skip(std::string_view text, std::size_t& i, Is is) {
    // `i` moves even when the caller goes on to refuse the text, so callers that may need to step
    // back work on a copy.
    const std::size_t start = i;
    while (i < text.size() && is(text[i])) {
        ++i;
    }
    return i - start;
}

// A fragment suffix such as "-B" or "-BW" at `i`, if there is one.
void skipFragment(std::string_view text, std::size_t& i) {
    // The hyphen is taken only with a capital after it; otherwise `i` stays on the hyphen and the
    // caller's end-of-word test fails.
    std::size_t j = i;
    if (j < text.size() && text[j] == '-') {
        ++j;
        if (skip(text, j, isUpper) > 0) {
            i = j;
        }
    }
}

bool endsWord(std::string_view text, std::size_t i) {
    return i == text.size() || text[i] == ' ';
}

// "2P", "73P-B", "1I": a periodic or interstellar number, before "/" or a space.
std::size_t numberedLength(std::string_view text) {
    // "2P/Encke" gives 2 and "73P-B" gives 5. A result of 0 means no such designation, which no
    // real one can be confused with.
    std::size_t i = 0;
    if (skip(text, i, isDigit) == 0 || i >= text.size() || !isKindLetter(text[i])) {
        return 0;
    }
    ++i;
    skipFragment(text, i);
    return endsWord(text, i) || text[i] == '/' ? i : 0;
}

// "C/1995 O1", "P/1999 XN120", "C/1942 EA", "C/1947 X1-B": kind, year, half-month
// letters with their number.
std::size_t provisionalLength(std::string_view text) {
    // "C/1995 O1 (Hale-Bopp)" gives 9, the length of "C/1995 O1". The letters are required, the
    // number after them is not.
    std::size_t i = 0;
    if (text.size() < 2 || !isKindLetter(text[0]) || text[1] != '/') {
        return 0;
    }
    i = 2;
    if (skip(text, i, isDigit) == 0 || i >= text.size() || text[i] != ' ') {
        return 0;
    }
    ++i;
    if (skip(text, i, isUpper) == 0) {
        return 0;
    }
    skip(text, i, isDigit);
    skipFragment(text, i);
    return endsWord(text, i) ? i : 0;
}

}  // namespace

std::string_view designationOf(std::string_view name) {
    // The two forms cannot both fit, since one starts with a digit and the other with a letter. A
    // name with neither is its own designation, so such comets match only on the whole name.
    const std::string_view whole = shownName(name);
    if (const std::size_t n = numberedLength(whole)) {
        return whole.substr(0, n);
    }
    if (const std::size_t n = provisionalLength(whole)) {
        return whole.substr(0, n);
    }
    return whole;
}

void DesignationSet::add(std::string_view name) {
    // The cut to 255 characters lets both lengths fit the 8 bits each has in an entry.
    const std::string_view shown = shownName(name).substr(0, 0xFF);
    const std::string_view d = designationOf(shown);
    if (d.empty()) {
        return;
    }
    // At most half the slots are ever filled, so slotOf always meets an empty one and stops. With
    // 16 slots the ninth comet makes 18 > 16 and doubles them. This must come before slotOf, as
    // growing moves the slots.
    if (2 * (entries_.size() + 1) > slots_.size()) {
        grow();
    }
    const std::size_t slot = slotOf(d);
    // The first name with a designation is kept and later ones are dropped.
    if (slots_[slot] != 0) {
        return;
    }
    if (entries_.size() >= std::numeric_limits<std::uint32_t>::max() - 1) {
        throw std::bad_alloc();  // more comets than the slots can number
    }
    // A name is put whole into one block, leaving the rest of a nearly full block unused.
    // Positions count each earlier block as a full blockSize.
    if (blocks_.empty() || blocks_.back().size() + shown.size() > blockSize) {
        blocks_.emplace_back().reserve(blockSize);
    }
    const std::uint64_t at = (blocks_.size() - 1) * blockSize + blocks_.back().size();
    blocks_.back() += shown;
    // Position, name length and designation length share one number. The designation begins the
    // name, so its length is enough to find it: position 100 with lengths 20 and 9 packs to 100 *
    // 65536 + 20 * 256 + 9 = 6558729.
    entries_.push_back(at << 16 | shown.size() << 8 | d.size());
    // Slots hold the index plus one, because 0 marks an empty slot.
    slots_[slot] = static_cast<std::uint32_t>(entries_.size());
}

std::size_t DesignationSet::slotOf(std::string_view d) const {
    // The mask works as a remainder only while the slot count is a power of two, which grow keeps
    // by starting at 16 and doubling.
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = std::hash<std::string_view>{}(d)&mask;
    while (slots_[slot] != 0 && designation(slots_[slot] - 1) != d) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

// Slots depend on the table's size, so all are cleared and each entry is placed anew.
void DesignationSet::grow() {
    slots_.assign(std::max<std::size_t>(16, 2 * slots_.size()), 0);
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        slots_[slotOf(designation(i))] = i + 1;
    }
}

std::optional<std::size_t> DesignationSet::find(std::string_view name) const {
    // A set with nothing added has no slots, and slotOf would read outside the empty array.
    if (slots_.empty()) {
        return std::nullopt;
    }
    const std::uint32_t at = slots_[slotOf(designationOf(name))];
    if (at == 0) {
        return std::nullopt;
    }
    return at - 1;
}

std::shared_ptr<const DesignationSet> designationsOf(const CometTable& cometFile) {
    auto set = std::make_shared<DesignationSet>();
    // Repeated and empty designations are skipped, so an index in the set need not be the row's
    // position in the file.
    for (const CometRow& row : cometFile) {
        set->add(row.Text());
    }
    return set;
}

bool CometFileDesignations::matchName(std::string_view name) {
    const std::optional<std::size_t> comet = find(name);
    if (comet) {
        markFound(*comet);
    }
    return comet.has_value();
}

std::size_t CometFileDesignations::notFoundCount() const {
    return static_cast<std::size_t>(std::count(found_.begin(), found_.end(), false));
}

std::vector<std::string> CometFileDesignations::notFound(std::size_t atMost) const {
    std::vector<std::string> names;
    // Names come in the order they were added, and the walk stops once `atMost` are gathered.
    for (std::size_t i = 0; i < found_.size() && names.size() < atMost; ++i) {
        if (!found_[i]) {
            names.emplace_back(set_->name(i));
        }
    }
    return names;
}

}  // namespace varnel
