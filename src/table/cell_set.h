// CellSet: a set of a row's cell numbers, and the cells each kind of value is made from.
#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "table/columns.h"

namespace varnel {

// A set of a row's cell numbers, 1 to 10 (see CometRow).
class CellSet {
  public:
    constexpr CellSet() = default;
    constexpr CellSet(std::initializer_list<int> cells) {
        for (int k : cells) {
            add(k);
        }
    }

    constexpr void add(int k) { bits_ = static_cast<std::uint16_t>(bits_ | (1U << k)); }
    constexpr bool contains(int k) const { return (bits_ >> k) & 1U; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr int size() const { return std::popcount(bits_); }
    constexpr CellSet operator|(CellSet other) const {
        CellSet both;
        both.bits_ = static_cast<std::uint16_t>(bits_ | other.bits_);
        return both;
    }
    constexpr CellSet operator&(CellSet other) const {
        CellSet common;
        common.bits_ = static_cast<std::uint16_t>(bits_ & other.bits_);
        return common;
    }
    // The cell numbers in ascending order.
    std::vector<int> numbers() const;

    friend constexpr bool operator==(CellSet, CellSet) = default;

  private:
    std::uint16_t bits_ = 0;
};

// The cells that each kind of value is made from.
inline constexpr CellSet perihelionDateCells{column::year, column::month, column::day};
inline constexpr CellSet perihelionDistanceCells{column::perihelion};
inline constexpr CellSet absoluteMagnitudeCells{column::magnitude};
inline constexpr CellSet orbitCells{column::year,         column::month,      column::day,
                                    column::eccentricity, column::perihelion, column::inclination,
                                    column::longitude,    column::argPeri};
inline constexpr CellSet brightnessCells{column::magnitude, column::slope};

}  // namespace varnel
