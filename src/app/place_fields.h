#pragma once

#include "observing/place.h"

namespace varnel {

// Where the user observes from, as "Tick by criteria…" shows it: geodetic degrees, north
// and east positive, and the height above the ellipsoid in metres. The one thing the
// editor remembers from one run to the next.
struct PlaceFields {
    // Whether a place is set: until the user gives one, nothing that needs a place is
    // offered.
    bool inUse = false;
    double latitude = 0;
    double longitude = 0;
    double height = 0;

    friend bool operator==(const PlaceFields&, const PlaceFields&) = default;
};

// The place as the observing core takes it; its ranges are the core's (observing/place.h).
inline Place placeOf(const PlaceFields& fields) {
    return {fields.latitude, fields.longitude, fields.height};
}

}  // namespace varnel
