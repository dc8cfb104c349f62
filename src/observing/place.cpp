// A place's values checked against their ranges, and its position through ERFA's eraGd2gc.
#include "observing/place.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <numbers>

namespace varnel {

namespace {

constexpr double degree = std::numbers::pi / 180;

bool within(double value, double lowest, double highest) {
    return std::isfinite(value) && value >= lowest && value <= highest;
}

}  // namespace

std::optional<PlaceValue> valueOutOfRange(const Place& place) {
    if (!within(place.latitude, lowestLatitude, highestLatitude)) {
        return PlaceValue::latitude;
    }
    if (!within(place.longitude, lowestLongitude, highestLongitude)) {
        return PlaceValue::longitude;
    }
    if (!within(place.height, lowestHeight, highestHeight)) {
        return PlaceValue::height;
    }
    return std::nullopt;
}

// Just values above 180 move: 350 becomes -10, while 180 stays 180.
double westOrEastLongitude(double longitude) {
    return longitude > 180 ? longitude - 360 : longitude;
}

Vector3 terrestrialPosition(const Place& place) {
    double xyz[3] = {0, 0, 0};
    // The status tells only of a latitude or height no place has; valueOutOfRange keeps
    // those out.
    eraGd2gc(ERFA_WGS84, place.longitude * degree, place.latitude * degree, place.height, xyz);
    // ERFA works in metres here; ERFA_DAU is the metres in one AU.
    return {xyz[0] / ERFA_DAU, xyz[1] / ERFA_DAU, xyz[2] / ERFA_DAU};
}

}  // namespace varnel
