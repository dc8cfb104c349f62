// UnjudgedComets and the messages of a selection: the comets left out for unusable cells.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "table/cell_set.h"

namespace varnel {

// Keeps the first few comets that could not be judged, and counts them all, for one
// message at the end however long the list.
class UnjudgedComets {
  public:
    static constexpr std::size_t named = 10;

    void add(std::string_view name, CellSet cells);
    // The comets of `later`, judged after these.
    void take(const UnjudgedComets& later);
    std::size_t count() const { return count_; }
    // "3 comets were left out because cells they need are not numbers: ...", naming
    // the first ten with their cells; empty when there were none.
    std::string message() const;

  private:
    struct Comet {
        std::string name;
        CellSet cells;
    };
    std::vector<Comet> first_;
    std::size_t count_ = 0;
};

// "2 comets of "Varnel Comets" are not in the list: C/1995 O1 Hale-Bopp, 2P/Encke.", the
// `names` being the first of `count` (all of them when it is 0), and the rest counted.
inline constexpr std::size_t namedNotInList = 10;
std::string describeNotInList(const std::vector<std::string>& names, std::string_view fileName,
                              std::size_t count = 0);

}  // namespace varnel
