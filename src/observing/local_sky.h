// The sky over a place at one moment: J2000 directions turned into altitude and azimuth
// through ERFA's precession, nutation and Earth rotation, and the Moon's lit fraction.
#pragma once

#include "ephemeris/vector3.h"
#include "observing/place.h"

namespace varnel {

// A direction as the observer sees it, without refraction: degrees, the azimuth from
// north through east, 0 to 360.
struct Horizontal {
    double altitude = 0;
    double azimuth = 0;
};

// A rotation of axes, as ERFA's matrices are laid out.
struct Rotation {
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    Vector3 operator*(Vector3 v) const;
    Vector3 transposedTimes(Vector3 v) const;
};

// How the sky stands over a place at one moment: the rotation from J2000 axes (those of
// the comets' and the Earth's positions) to the Earth's own, and where the place and its
// zenith are in J2000 axes.
class LocalSky {
  public:
    // `celestialToIntermediate`: the precession and nutation of the moment (see
    // celestialToIntermediate below); `earthRotationAngle` in radians.
    LocalSky(const Place& place, Vector3 placePosition, const Rotation& celestialToIntermediate,
             double earthRotationAngle);

    // The place from the centre of the Earth, AU, J2000 axes: what a geocentric position
    // less this is the topocentric one.
    Vector3 observer() const { return observer_; }
    // The place's upward direction, along the ellipsoid's normal, in J2000 axes.
    Vector3 zenith() const { return zenith_; }

    // Where a topocentric direction (J2000 axes, any length) stands in the sky.
    Horizontal horizontal(Vector3 direction) const;
    // Its altitude alone, degrees.
    double altitude(Vector3 direction) const;

  private:
    Rotation toTerrestrial_;
    double latitude_;   // radians
    double longitude_;  // radians
    Vector3 observer_;
    Vector3 zenith_;
};

// The rotation from the celestial (J2000) axes to the celestial intermediate system of
// a TT moment: IAU 2006/2000A precession and nutation through ERFA's eraXys06a and
// eraC2ixys. It moves by a fraction of an arcsecond in a day, so one serves a night.
Rotation celestialToIntermediate(double julianDateTt);

// ERFA's eraEra00 for a UT moment, taken as UT1.
double earthRotationAngle(double julianDateUt);

// The Moon's illuminated fraction from its geocentric direction and the Sun's:
// (1 + cos i) / 2 with the phase angle i = 180 degrees less the Moon's elongation.
double illuminatedFraction(Vector3 moonFromEarth, Vector3 sunFromEarth);

}  // namespace varnel
