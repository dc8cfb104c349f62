// A comet's designation, the part of its name that stays when the name changes, and a comet
// file's comets looked up by it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "table/comet_table.h"

namespace varnel {

// The part of a comet's name that stays when the name changes: "C/1995 O1" of
// "C/1995 O1 Hale-Bopp", "C/1947 X1-B" of a fragment, "2P" of "2P/Encke", "1I" of
// "1I `Oumuamua". A name that starts with no designation stands whole, without its
// surrounding spaces and NUL fill.
std::string_view designationOf(std::string_view name);

// The comets of a comet file (or of an element list) known by their designations, as
// few bytes a comet as will do: each name once in one arena, where its designation is
// its start, and a table of small numbers that finds a designation there. A name whose
// designation is empty, or one already held, adds nothing.
class DesignationSet {
  public:
    void add(std::string_view name);
    // The number of the comet that `name` has the designation of.
    std::optional<std::size_t> find(std::string_view name) const;
    std::size_t size() const { return entries_.size(); }
    // The name of comet `i`, as the file holds it, without its surrounding spaces and
    // NUL fill (its first 255 bytes, more than any name of a list or a file has).
    std::string_view name(std::size_t i) const {
        return text(entries_[i], entries_[i] >> 8 & 0xFF);
    }

  private:
    // Where a name is in the blocks (the high 48 bits), its length and its designation's
    // length (a byte each): eight bytes a comet. The blocks and the deque grow without
    // moving what they hold, so that no second copy is made on the way.
    using Entry = std::uint64_t;
    static constexpr std::size_t blockSize = 1 << 20;
    std::string_view text(Entry e, std::size_t length) const {
        const std::uint64_t at = e >> 16;
        return std::string_view(blocks_[at / blockSize]).substr(at % blockSize, length);
    }
    std::string_view designation(std::uint32_t i) const {
        return text(entries_[i], entries_[i] & 0xFF);
    }
    // The slot where `designation` is, or the empty one where it would go.
    std::size_t slotOf(std::string_view designation) const;
    void grow();

    std::vector<std::string> blocks_;
    std::deque<Entry> entries_;
    // Open addressing: the number of an entry and one in each slot, 0 when empty; never
    // more than half full.
    std::vector<std::uint32_t> slots_;
};

// The set of the comets of `cometFile`.
std::shared_ptr<const DesignationSet> designationsOf(const CometTable& cometFile);

// The comets of a comet file, known by their designations, and which of them a list
// has been found to hold.
class CometFileDesignations {
  public:
    explicit CometFileDesignations(const CometTable& cometFile)
        : CometFileDesignations(designationsOf(cometFile)) {}
    explicit CometFileDesignations(std::shared_ptr<const DesignationSet> set)
        : set_(std::move(set)), found_(set_->size(), false) {}

    // Whether `name` has the designation of one of the file's comets; that comet is
    // then marked as found.
    bool matchName(std::string_view name);
    // The same in two parts, for names judged on several threads: the number of the
    // file's comet that `name` has the designation of, then the mark.
    std::optional<std::size_t> find(std::string_view name) const { return set_->find(name); }
    void markFound(std::size_t comet) { found_[comet] = true; }

    std::size_t size() const { return set_->size(); }
    // The names, as the file holds them, of the comets no name matched, in file order:
    // the first `atMost` of them.
    std::vector<std::string> notFound(std::size_t atMost = static_cast<std::size_t>(-1)) const;
    std::size_t notFoundCount() const;

  private:
    std::shared_ptr<const DesignationSet> set_;
    std::vector<bool> found_;
};

}  // namespace varnel
