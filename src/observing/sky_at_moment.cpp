#include "observing/sky_at_moment.h"

#include "ephemeris/time_scales.h"

namespace varnel {

namespace {

// UT from TT: TT - UT taken at the TT moment itself, which differs from its value at the
// UT moment only across the second of a leap.
double julianDateUtFromTt(double julianDateTt) {
    return julianDateTt - (julianDateTtFromUt(julianDateTt) - julianDateTt);
}

}  // namespace

SkyAtMoment::SkyAtMoment(const Place& place, double julianDateTt)
    : moment_(julianDateTt),
      sky_(place, terrestrialPosition(place), celestialToIntermediate(julianDateTt),
           earthRotationAngle(julianDateUtFromTt(julianDateTt))) {}

Horizontal SkyAtMoment::of(const Orbit& orbit) const {
    return sky_.horizontal(moment_.seen(orbit).fromEarth - sky_.observer());
}

}  // namespace varnel
