// The sentences of the list's menu, of the criteria's count and of ticking a file's comets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// The line under the criteria while a long count runs.
std::string countingLine();

// The line under the criteria when a count ran out of memory.
std::string countOutOfMemoryLine();

// The information box of "Tick the comets of a Varnel file…": how many of the file's
// comets the list holds, and the names of the first `named` of those it does not.
std::string cometsOfFileTicked(std::string_view fileName, std::size_t fileComets,
                               const std::vector<std::string>& notInList, std::size_t named);

}  // namespace list_texts

}  // namespace varnel
