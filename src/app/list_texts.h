#pragma once

#include <cstdint>
#include <string>

namespace varnel {

// The sentences the list's menu and its choosing commands show, each made here.
namespace list_texts {

// A count with its thousands grouped by a narrow no-break space (U+202F), "1 034": it
// keeps the groups of one number together and cannot be broken across lines.
std::string groupedCount(std::int64_t count);

// The first line of the list's menu: "1 034 comets, 12 ticked".
std::string countLine(std::int64_t comets, std::int64_t ticked);

// The line under the criteria: "12 of 1 034 comets match".
std::string matchLine(std::int64_t matching, std::int64_t comets);

}  // namespace list_texts

}  // namespace varnel
