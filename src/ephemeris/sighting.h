// A comet as seen from the Earth's centre at one moment: distances, elongation and
// astrometric position.
#pragma once

#include "ephemeris/orbit.h"
#include "ephemeris/vector3.h"

namespace varnel {

// A comet as seen from the centre of the Earth at one moment.
struct Sighting {
    double sunDistance = 0;     // r, AU, when the light we see left the comet
    double earthDistance = 0;   // Delta, AU
    double elongation = 0;      // the angle between the Sun and the comet, 0 to 180 degrees
    double rightAscension = 0;  // astrometric J2000, degrees, 0 to 360
    double declination = 0;     // degrees
};

// Where a comet was when the light seen at a moment left it.
struct SeenPosition {
    Vector3 fromSun;    // heliocentric, AU, J2000 equatorial axes
    Vector3 fromEarth;  // geocentric, the same axes
};

// The years of the moments a user may choose: those in which ERFA's Earth is at its best.
inline constexpr int firstYearOfMoments = 1900;
inline constexpr int lastYearOfMoments = 2100;

// One moment of observation: the Earth's heliocentric position is computed once here
// and serves every comet seen at that moment.
class ObservingMoment {
  public:
    // `julianDateTt` as time_scales.h makes it. ERFA's Earth is best from 1900 to 2100
    // and still fair some centuries beyond.
    explicit ObservingMoment(double julianDateTt);
    // A moment whose Earth is known already (heliocentric, as earth() gives it), such as
    // one interpolated between moments a night's sky was computed for.
    ObservingMoment(double julianDateTt, Vector3 earth)
        : julianDateTt_(julianDateTt), earth_(earth) {}

    double julianDateTt() const { return julianDateTt_; }
    // Heliocentric, J2000 equatorial axes, AU.
    Vector3 earth() const { return earth_; }

    // Where the comet appears, its light time taken into account: the comet is placed
    // where it was when its light left it (one iteration, ample at comet speeds), and no
    // aberration is applied, so right ascension and declination are astrometric.
    Sighting sight(const Orbit& orbit) const;

    // The parts of sight(), for whoever needs only some of the figures.
    SeenPosition seen(const Orbit& orbit) const;
    double elongation(const SeenPosition& p) const;  // degrees

  private:
    double julianDateTt_;
    Vector3 earth_;
};

// The estimated total magnitude m = H + 5 log10 Delta + 2.5 G log10 r.
double estimatedMagnitude(double absoluteMagnitude, double slope, double sunDistance,
                          double earthDistance);

}  // namespace varnel
