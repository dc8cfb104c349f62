// PreparedComet: a table's rows read once into numbers, for judging them again and again.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "ephemeris/orbit.h"
#include "rows/row_numbers.h"
#include "table/comet_table.h"

namespace varnel {

// A comet's cells read as numbers, all of them, and its orbit oriented: what judging it
// at a moment needs besides its name, made once for a comet that is judged again and
// again (the criteria dialog judges every comet at each edit).
struct PreparedComet {
    double perihelionTime = 0;  // TT Julian date
    double perihelionDistance = 0;
    double absoluteMagnitude = 0;
    double slope = 0;
    CellSet unusable;            // of every cell, as rowNumbers tells them
    std::optional<Orbit> orbit;  // nothing when an orbit cell is unusable
};

// The values of `numbers` that criteria compare, without the orbit.
PreparedComet comparedValues(const RowNumbers& numbers);

PreparedComet prepareComet(const CometTexts& texts);

// The prepared comets of a table's rows, row by row, kept while the rows stay as they
// are. The names are not part of them: they are read from the rows at each judgement.
// Whoever changes the cells of rows says so here; rows appended since the last call are
// prepared by the next one.
class PreparedTable {
  public:
    // `threads` may share the preparing of many rows (see parallel/fan_out.h).
    explicit PreparedTable(unsigned threads = 1) : threads_(threads) {}

    // One prepared comet per row of `table`, in row order.
    const std::vector<PreparedComet>& comets(const CometTable& table);

    // Every row was replaced.
    void forgetAll() { comets_.clear(); }

  private:
    std::vector<PreparedComet> comets_;
    unsigned threads_;
};

}  // namespace varnel
