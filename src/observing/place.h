// Where the observer stands: latitude, longitude and height on WGS84, their ranges, and the
// place's position from the Earth's centre.
#pragma once

#include <optional>

#include "ephemeris/vector3.h"

namespace varnel {

// Where the observer stands, on the WGS84 ellipsoid.
struct Place {
    double latitude = 0;   // geodetic, degrees, north positive
    double longitude = 0;  // degrees, east positive
    double height = 0;     // metres above the ellipsoid
};

// The ranges a place is taken in. A longitude past 180 is counted on westwards, so 350
// is 10 degrees west.
inline constexpr double lowestLatitude = -90;
inline constexpr double highestLatitude = 90;
inline constexpr double lowestLongitude = -180;
inline constexpr double highestLongitude = 360;
inline constexpr double lowestHeight = -1000;   // below the shores of the deepest seas
inline constexpr double highestHeight = 10000;  // above the highest mountains

enum class PlaceValue { latitude, longitude, height };

// The first value of a place outside its range (or not finite), or nothing.
std::optional<PlaceValue> valueOutOfRange(const Place& place);

// The longitude from -180 to 180, the same meridian as the one given.
double westOrEastLongitude(double longitude);

// The place's position from the centre of the Earth in the Earth's own axes (x towards
// the meridian of Greenwich, z towards the north pole), in AU: ERFA's eraGd2gc.
Vector3 terrestrialPosition(const Place& place);

}  // namespace varnel
