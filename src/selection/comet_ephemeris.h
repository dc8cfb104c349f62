#pragma once

#include <optional>

#include "ephemeris/sighting.h"
#include "selection/cell_set.h"
#include "table/comet_table.h"

namespace varnel {

// Where a row's comet is at one moment and how bright it should look.
struct CometEphemeris {
    std::optional<Sighting> sighting;          // nothing when an orbit cell is unusable
    std::optional<double> estimatedMagnitude;  // nothing as well when Magnitude or Slope is
    CellSet unusable;                          // the cells that kept them from being made
};

CometEphemeris cometEphemeris(const CometTexts& comet, const ObservingMoment& moment);

inline CometEphemeris cometEphemeris(const CometRow& row, const ObservingMoment& moment) {
    return cometEphemeris(row.texts(), moment);
}

}  // namespace varnel
