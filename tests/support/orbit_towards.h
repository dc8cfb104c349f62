#pragma once

#include <cmath>
#include <numbers>

#include "ephemeris/orbit.h"
#include "ephemeris/vector3.h"

namespace varnel::test {

// Elements of an orbit whose perihelion, at `when`, lies `q` AU from the Sun in the
// direction `towards` (a unit vector, J2000 equatorial): argument of perihelion 90
// degrees, node and inclination set by the direction's ecliptic longitude and latitude.
inline OrbitalElements perihelionTowards(Vector3 towards, double q, double when,
                                         double eccentricity = 0.9) {
    constexpr double degree = std::numbers::pi / 180;
    constexpr double obliquity = 84381.448 / 3600 * degree;
    const Vector3 ecliptic = {towards.x,
                              std::cos(obliquity) * towards.y + std::sin(obliquity) * towards.z,
                              -std::sin(obliquity) * towards.y + std::cos(obliquity) * towards.z};
    const double longitude = std::atan2(ecliptic.y, ecliptic.x);
    const double latitude = std::atan2(ecliptic.z, std::hypot(ecliptic.x, ecliptic.y));
    OrbitalElements e;
    e.perihelionTime = when;
    e.perihelionDistance = q;
    e.eccentricity = eccentricity;
    e.argPerihelion = 90;
    e.inclination = latitude / degree;
    e.ascendingNode = longitude / degree - 90;
    return e;
}

}  // namespace varnel::test
