#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "table/comet_table.h"

namespace varnel {

// The part of a comet's name that stays when the name changes: "C/1995 O1" of
// "C/1995 O1 Hale-Bopp", "C/1947 X1-B" of a fragment, "2P" of "2P/Encke", "1I" of
// "1I `Oumuamua". A name that starts with no designation stands whole, without its
// surrounding spaces and NUL fill.
std::string_view designationOf(std::string_view name);

// The comets of a comet file, known by their designations, and which of them a list
// has been found to hold.
class CometFileDesignations {
  public:
    explicit CometFileDesignations(const CometTable& cometFile);

    // Whether `name` has the designation of one of the file's comets; that comet is
    // then marked as found.
    bool matchName(std::string_view name);
    // The same in two parts, for names judged on several threads: the number of the
    // file's comet that `name` has the designation of, then the mark.
    std::optional<std::size_t> find(std::string_view name) const;
    void markFound(std::size_t comet) { found_[comet] = true; }

    std::size_t size() const { return names_.size(); }
    // The names, as the file holds them, of the comets no name matched, in file order.
    std::vector<std::string> notFound() const;

  private:
    std::unordered_map<std::string, std::size_t> indexByDesignation_;
    std::vector<std::string> names_;
    std::vector<bool> found_;
};

}  // namespace varnel
