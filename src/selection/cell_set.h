#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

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

    // Cells 1 and 3 give 2 + 8 = 10. A number from 16 to 31 would be lost in the cast.
    constexpr void add(int k) { bits_ = static_cast<std::uint16_t>(bits_ | (1U << k)); }
    constexpr bool contains(int k) const { return (bits_ >> k) & 1U; }
    constexpr bool empty() const { return bits_ == 0; }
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
inline constexpr CellSet perihelionDateCells{1, 2, 3};
inline constexpr CellSet perihelionDistanceCells{5};
inline constexpr CellSet absoluteMagnitudeCells{9};
inline constexpr CellSet orbitCells{1, 2, 3, 4, 5, 6, 7, 8};
inline constexpr CellSet brightnessCells{9, 10};

}  // namespace varnel
