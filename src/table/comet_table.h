// CometTable and CometRow: the comets the window lists and the commands read and write.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>

namespace varnel {

// A comet's name and its ten cell texts, seen without copying: cells[k - 1] is cell k
// (Year, Month, Day, Eccentricity, Perihelion, Inclination, Longitude, Arg Peri,
// Magnitude, Slope). Whoever hands one out says how long the texts stay valid.
// `name` is the name a comet is stored by (20 characters at most in a comet file);
// `wholeName` the longer name an element line may give it, trimmed, and empty where the
// comet has no other.
struct CometTexts {
    static constexpr int cellCount = 10;

    std::string_view name;
    std::array<std::string_view, cellCount> cells;
    std::string_view wholeName = {};

    std::string_view cell(int k) const { return cells[static_cast<std::size_t>(k - 1)]; }
    // The name a listing shows and a name criterion looks in: the whole name if there
    // is one.
    std::string_view listedName() const { return wholeName.empty() ? name : wholeName; }
};

// One comet of the table: a name, ten cells of text and the tick the user sets.
// Cells are numbered 1 to 10 as in CometTexts. Texts are stored exactly as handed
// over; every conversion belongs to the command that makes it. The eleven texts share
// one block of memory, so a table of a million rows stays small.
class CometRow {
  public:
    static constexpr int cellCount = CometTexts::cellCount;

    std::string_view Text() const { return piece(0); }
    void setText(std::string_view text) { replace(0, text); }

    // The text of cell k; the empty text for a number outside 1 to 10.
    std::string_view SubItems(int k) const;
    // Replaces cell k; returns false and changes nothing for a number outside 1 to 10.
    bool setSubItems(int k, std::string_view text);

    // The name and every cell at once, valid until the row next changes.
    CometTexts texts() const;
    // Replaces the name and every cell; the tick stays.
    void assign(const CometTexts& texts);

    bool Checked() const { return checked_; }
    void setChecked(bool checked) { checked_ = checked; }

    friend bool operator==(const CometRow&, const CometRow&) = default;

  private:
    static constexpr std::size_t pieceCount = cellCount + 1;

    std::string_view piece(std::size_t i) const;
    void replace(std::size_t i, std::string_view text);

    std::string packed_;                            // the name, then cells 1 to 10
    std::array<std::uint32_t, pieceCount> ends_{};  // where each text ends in packed_
    bool checked_ = false;
};

// The ordered rows of the window's table, numbered from 1 in the order they were
// added. A row handed out by Add or Item stays valid until Clear.
class CometTable {
  public:
    void Clear() { rows_.clear(); }
    CometRow& Add() { return rows_.emplace_back(); }
    // Appends `count` empty rows at once, for rows filled in place afterwards.
    void addEmptyRows(std::int32_t count) {
        rows_.resize(rows_.size() + static_cast<std::size_t>(count));
    }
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

// The window holds every comet in memory, so it takes at most this many: two thousand
// times the published list. The command-line tool streams and has no such limit.
inline constexpr std::int32_t maxTableRows = 2'000'000;

}  // namespace varnel
