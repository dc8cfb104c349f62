// SkyAtMoment: the sky from a place at one TT moment, and a comet's place in it.
#include "observing/sky_at_moment.h"

#include "ephemeris/time_scales.h"

namespace varnel {

SkyAtMoment::SkyAtMoment(const Place& place, double julianDateTt)
    : moment_(julianDateTt),
      sky_(place, terrestrialPosition(place), celestialToIntermediate(julianDateTt),
           earthRotationAngle(julianDateUtFromTt(julianDateTt))) {}

Horizontal SkyAtMoment::of(const Orbit& orbit) const {
    return sky_.horizontal(moment_.seen(orbit).fromEarth - sky_.observer());
}

}  // namespace varnel
