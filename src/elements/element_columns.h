#pragma once

#include <array>
#include <cstddef>

namespace varnel {

// Where each value stands in one line of the published comet element list
// (SkyMap layout), in the order of the line. Columns count characters from 1;
// `cell` is the table cell the value fills, 0 for the name.
struct ElementField {
    const char* heading;
    std::size_t firstColumn;
    std::size_t length;
    int cell;
};

inline constexpr std::array<ElementField, 11> elementFields = {{
    {"Name", 1, 20, 0},
    {"Year", 48, 4, 1},
    {"Month", 53, 2, 2},
    {"Day", 56, 8, 3},
    {"Perihelion", 64, 14, 5},  // straight after Day, no gap
    {"Eccentricity", 80, 8, 4},
    {"Arg Peri", 89, 8, 8},
    {"Longitude", 98, 8, 7},
    {"Inclination", 107, 8, 6},
    {"Magnitude", 117, 4, 9},
    {"Slope", 123, 4, 10},
}};

}  // namespace varnel
