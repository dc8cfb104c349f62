// The numbers and headings of a comet row's columns, shared by every layer.
#pragma once

#include <array>
#include <cstddef>

#include "table/comet_table.h"

namespace varnel {

// What the columns of a comet row hold: column 0 is the row's name, 1 to 10 are its
// cells. Every layer that speaks of a cell (the element list, the comet file, the
// window's list, the command-line listing, the messages) numbers and heads it so.
namespace column {
inline constexpr int name = 0;
inline constexpr int year = 1;
inline constexpr int month = 2;
inline constexpr int day = 3;
inline constexpr int eccentricity = 4;
inline constexpr int perihelion = 5;
inline constexpr int inclination = 6;
inline constexpr int longitude = 7;
inline constexpr int argPeri = 8;
inline constexpr int magnitude = 9;
inline constexpr int slope = 10;

inline constexpr std::size_t count = CometRow::cellCount + 1;
}  // namespace column

inline constexpr std::array<const char*, column::count> columnHeadings = {
    "Name",        "Year",      "Month",    "Day",       "Eccentricity", "Perihelion",
    "Inclination", "Longitude", "Arg Peri", "Magnitude", "Slope"};

// The heading of column k, 0 to 10; the empty text for any other number.
constexpr const char* cellHeading(int k) {
    return k >= 0 && k < static_cast<int>(column::count)
               ? columnHeadings[static_cast<std::size_t>(k)]
               : "";
}

}  // namespace varnel
