#pragma once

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

// The values a place may take; a longitude may also be given from 0 to 360 eastwards.
inline constexpr double minLatitude = -90;
inline constexpr double maxLatitude = 90;
inline constexpr double minLongitude = -180;
inline constexpr double maxLongitude = 360;
inline constexpr double minHeight = -500;
inline constexpr double maxHeight = 9000;

}  // namespace varnel
