// The columns of a line of the element list: where each value stands and which table cell it fills.
#pragma once

#include <array>
#include <cstddef>

#include "table/columns.h"

namespace varnel {

// Where each value stands in one line of the published comet element list
// (SkyMap layout), in the order of the line. Columns count characters from 1.
struct ElementField {
    int cell;  // the table column the value fills
    std::size_t firstColumn;
    std::size_t length;
};

inline constexpr std::array<ElementField, 11> elementFields = {{
    {column::name, 1, 20},
    {column::year, 48, 4},
    {column::month, 53, 2},
    {column::day, 56, 8},
    {column::perihelion, 64, 14},  // straight after Day, no gap
    {column::eccentricity, 80, 8},
    {column::argPeri, 89, 8},
    {column::longitude, 98, 8},
    {column::inclination, 107, 8},
    {column::magnitude, 117, 4},
    {column::slope, 123, 4},
}};

// The whole name of a comet, of which the name field above is the start: columns 1 to
// 47, up to the year of perihelion.
inline constexpr ElementField wholeNameField = {column::name, 1, 47};

}  // namespace varnel
