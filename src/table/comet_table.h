#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>

namespace varnel {

// One comet of the table: a name, ten cells of text and the tick the user sets.
// Cells are numbered 1 to 10 (Year, Month, Day, Eccentricity, Perihelion,
// Inclination, Longitude, Arg Peri, Magnitude, Slope). Texts are stored exactly as
// handed over; every conversion belongs to the command that makes it.
class CometRow {
  public:
    static constexpr int cellCount = 10;

    const std::string& Text() const { return name_; }
    void setText(std::string text) { name_ = std::move(text); }

    // The text of cell k; the empty text for a number outside 1 to 10.
    const std::string& SubItems(int k) const;
    // Replaces cell k; returns false and changes nothing for a number outside 1 to 10.
    bool setSubItems(int k, std::string text);

    bool Checked() const { return checked_; }
    void setChecked(bool checked) { checked_ = checked; }

    friend bool operator==(const CometRow&, const CometRow&) = default;

  private:
    std::string name_;
    std::array<std::string, cellCount> cells_;
    bool checked_ = false;
};

// The ordered rows of the window's table, numbered from 1 in the order they were
// added. A row handed out by Add or Item stays valid until Clear.
class CometTable {
  public:
    void Clear() { rows_.clear(); }
    CometRow& Add() { return rows_.emplace_back(); }
    std::int32_t Count() const { return static_cast<std::int32_t>(rows_.size()); }

    // Row i, 1 to Count(); nullptr for any other number.
    CometRow* Item(std::int32_t i);
    const CometRow* Item(std::int32_t i) const;

    // Moves every row of `other` after the last row of this table, in order.
    void append(CometTable&& other);

    std::int32_t checkedCount() const;

    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }

    friend bool operator==(const CometTable&, const CometTable&) = default;

  private:
    // A deque keeps references to rows valid while rows are appended.
    std::deque<CometRow> rows_;
};

}  // namespace varnel
