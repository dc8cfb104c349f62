#include "ephemeris/sighting.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <numbers>

namespace varnel {

namespace {
constexpr double degreesPerRadian = 180.0 / std::numbers::pi;
constexpr double modifiedJulianZero = 2400000.5;
// The speed of light in AU per day.
constexpr double lightSpeed = ERFA_DC;
}  // namespace

ObservingMoment::ObservingMoment(double julianDateTt) : julianDateTt_(julianDateTt) {
    double heliocentric[2][3];
    double barycentric[2][3];
    // Split as ERFA advises, so the moment keeps its precision; the status only warns
    // of a date outside 1900-2100.
    eraEpv00(modifiedJulianZero, julianDateTt - modifiedJulianZero, heliocentric, barycentric);
    earth_ = {heliocentric[0][0], heliocentric[0][1], heliocentric[0][2]};
}

Sighting ObservingMoment::sight(const Orbit& orbit) const {
    double anomaly = 0;
    const Vector3 now = orbit.at(julianDateTt_, &anomaly).position;
    const double lightTime = norm(now - earth_) / lightSpeed;
    // The universal anomaly runs at ds/dt = 1/r: a start that leaves Kepler's equation
    // little more than one step to take.
    const double hint = anomaly - lightTime / norm(now);
    const Vector3 comet = orbit.at(julianDateTt_ - lightTime, nullptr, hint).position;
    const Vector3 fromEarth = comet - earth_;
    Sighting s;
    s.sunDistance = norm(comet);
    s.earthDistance = norm(fromEarth);
    s.elongation = angleBetween(fromEarth, -1.0 * earth_) * degreesPerRadian;
    double ra = std::atan2(fromEarth.y, fromEarth.x) * degreesPerRadian;
    if (ra < 0) {
        ra += 360.0;
    }
    s.rightAscension = ra < 360.0 ? ra : 0.0;  // -1e-17 would round to 360
    s.declination =
        std::atan2(fromEarth.z, std::hypot(fromEarth.x, fromEarth.y)) * degreesPerRadian;
    return s;
}

double estimatedMagnitude(double absoluteMagnitude, double slope, double sunDistance,
                          double earthDistance) {
    return absoluteMagnitude + 5 * std::log10(earthDistance) +
           2.5 * slope * std::log10(sunDistance);
}

}  // namespace varnel
