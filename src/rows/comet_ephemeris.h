// CometEphemeris: where a row's comet is at one moment, and how bright it should look.
#pragma once

#include <optional>

#include "ephemeris/sighting.h"
#include "rows/row_numbers.h"
#include "table/cell_set.h"
#include "table/comet_table.h"

namespace varnel {

// Where a row's comet is at one moment and how bright it should look.
struct CometEphemeris {
    std::optional<Sighting> sighting;          // nothing when an orbit cell is unusable
    std::optional<double> estimatedMagnitude;  // nothing as well when Magnitude or Slope is
    CellSet unusable;                          // the cells that kept them from being made
};

// From numbers already read, every cell wanted (see rowNumbers and recordNumbers).
CometEphemeris cometEphemeris(const RowNumbers& numbers, const ObservingMoment& moment);
CometEphemeris cometEphemeris(const CometTexts& comet, const ObservingMoment& moment);

inline CometEphemeris cometEphemeris(const CometRow& row, const ObservingMoment& moment) {
    return cometEphemeris(row.texts(), moment);
}

}  // namespace varnel
