// The Earth from ERFA at a moment, and the comet seen from it with light time allowed for.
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

SeenPosition ObservingMoment::seen(const Orbit& orbit) const {
    const PlanePosition now = orbit.inPlane(julianDateTt_);
    const double lightTime = norm(orbit.position(now) - earth_) / lightSpeed;
    // A light time is short against the orbit, so Kepler's equation is solved again from
    // where the comet is now rather than from perihelion. Should that not settle, the
    // solution from perihelion starts from the universal anomaly of now, less what it
    // runs in the light time at ds/dt = 1/r.
    const std::optional<PlanePosition> then = orbit.stepped(now, -lightTime);
    const Vector3 comet =
        orbit.position(then ? *then
                            : orbit.inPlane(julianDateTt_ - lightTime,
                                            now.s - lightTime / std::hypot(now.x, now.y)));
    return {comet, comet - earth_};
}

double ObservingMoment::elongation(const SeenPosition& p) const {
    return angleBetween(p.fromEarth, -1.0 * earth_) * degreesPerRadian;
}

Sighting ObservingMoment::sight(const Orbit& orbit) const {
    const SeenPosition p = seen(orbit);
    const Vector3 fromEarth = p.fromEarth;
    Sighting s;
    s.sunDistance = norm(p.fromSun);
    s.earthDistance = norm(fromEarth);
    s.elongation = elongation(p);
    double ra = std::atan2(fromEarth.y, fromEarth.x) * degreesPerRadian;
    if (ra < 0) {
        ra += 360.0;
    }
    // -1e-17 would round to 360; a position beyond reckoning keeps its NaN.
    s.rightAscension = ra >= 360.0 ? 0.0 : ra;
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
