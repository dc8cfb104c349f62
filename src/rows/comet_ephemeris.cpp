// A row's ephemeris from its numbers: nothing where a cell it needs is unusable.
#include "rows/comet_ephemeris.h"

namespace varnel {

CometEphemeris cometEphemeris(const CometTexts& comet, const ObservingMoment& moment) {
    return cometEphemeris(rowNumbers(comet, orbitCells | brightnessCells), moment);
}

CometEphemeris cometEphemeris(const RowNumbers& n, const ObservingMoment& moment) {
    CometEphemeris result;
    // Set before the early returns, so that a result without a sighting still names the cells at
    // fault.
    result.unusable = n.unusable;
    if (!(n.unusable & orbitCells).empty()) {
        return result;
    }
    // Numbers that were all readable may still make no orbit; the result then has no sighting,
    // though no orbit cell is marked unusable.
    const auto orbit = Orbit::fromElements(n.orbit);
    if (!orbit) {
        return result;
    }
    result.sighting = moment.sight(*orbit);
    // An unusable brightness cell costs only the magnitude, and the sighting stays.
    if ((n.unusable & brightnessCells).empty()) {
        result.estimatedMagnitude =
            estimatedMagnitude(n.absoluteMagnitude, n.slope, result.sighting->sunDistance,
                               result.sighting->earthDistance);
    }
    return result;
}

}  // namespace varnel
