// SkyAtMoment: the sky over a place at any one moment, not only a whole minute, for the comets
// seen then.
#pragma once

#include "ephemeris/orbit.h"
#include "ephemeris/sighting.h"
#include "observing/local_sky.h"
#include "observing/place.h"

namespace varnel {

// The sky over a place at one moment, any moment (not only a whole minute), computed once
// for every comet seen then.
class SkyAtMoment {
  public:
    // `julianDateTt` as time_scales.h makes it.
    SkyAtMoment(const Place& place, double julianDateTt);

    // Where the comet stands, its parallax taken into account.
    Horizontal of(const Orbit& orbit) const;

  private:
    ObservingMoment moment_;
    LocalSky sky_;
};

}  // namespace varnel
