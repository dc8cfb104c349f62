// One night's sky over a place, minute by minute, shared by every comet judged in it.
#pragma once

#include <vector>

#include "ephemeris/vector3.h"
#include "observing/local_sky.h"
#include "observing/nights.h"
#include "observing/place.h"
#include "observing/seen_magnitude.h"

namespace varnel {

// Where and how one observes: the place, and the limits that make a moment dark and a
// comet up.
struct ObservingConditions {
    Place place;
    double sunBelow = -12;    // dark while the Sun's centre is lower, degrees
    double minAltitude = 10;  // up while a comet stands at least this high, degrees
    // Magnitudes per airmass that the air takes from a comet's light (seen_magnitude.h).
    double extinction = extinctionPerAirmass;
    // No minute before this one is dark: a span that starts now judges only the rest of
    // tonight, never an evening already past.
    UtMinute from = 0;
};

inline constexpr double lowestSunLimit = -18;
inline constexpr double highestSunLimit = 0;
inline constexpr double lowestAltitudeLimit = 0;
inline constexpr double highestAltitudeLimit = 89;

// Minutes of a night, [first, end), counted from its first minute.
struct MinuteRange {
    int first = 0;
    int end = 0;
};

// One night's sky over a place, computed once for every comet judged in it: at each of
// its whole minutes where the place and its zenith stand and how high the Sun is, and
// which minutes are dark. The Earth and the Moon come from ERFA (eraEpv00, eraMoon98) on
// the hour and are interpolated between: over an hour their paths depart from a straight
// line by under 0.001 degrees seen from here.
class NightSky {
  public:
    NightSky(const ObservingConditions& conditions, Night night);

    Night night() const { return night_; }
    const ObservingConditions& conditions() const { return conditions_; }
    NightMinutes minutes() const { return minutes_; }

    // The dark minutes, in order; usually one stretch around midnight, none when the Sun
    // stays too high, the whole night in the polar night.
    const std::vector<MinuteRange>& darkness() const { return darkness_; }
    bool dark(int offset) const {
        return minutes_.first + offset >= conditions_.from &&
               sunAltitude_[index(offset)] < conditions_.sunBelow;
    }
    // When the night's darkness is over: the minute after its last dark minute; the
    // night's start when it has none.
    UtMinute darknessEnd() const;

    double sunAltitude(int offset) const { return sunAltitude_[index(offset)]; }
    Vector3 zenith(int offset) const { return zenith_[index(offset)]; }
    Vector3 observer(int offset) const { return observer_[index(offset)]; }

    // These three also for up to two hours past the night's end.
    double julianDateTt(int offset) const;
    Vector3 earth(int offset) const;  // heliocentric, AU, J2000 axes
    Vector3 moon(int offset) const;   // geocentric, AU, J2000 axes
    LocalSky localSky(int offset) const;
    // The celestial pole of the night's date, in J2000 axes.
    Vector3 pole() const;

  private:
    static std::size_t index(int offset) { return static_cast<std::size_t>(offset); }
    Vector3 interpolated(const std::vector<Vector3>& hourly, int offset) const;

    ObservingConditions conditions_;
    Night night_;
    NightMinutes minutes_;
    double ttMinusUt_ = 0;  // days
    Vector3 placePosition_;
    Rotation precessionNutation_;
    std::vector<Vector3> earth_;  // on each hour from the night's first minute
    std::vector<Vector3> moon_;
    std::vector<double> sunAltitude_;  // each minute
    std::vector<Vector3> zenith_;
    std::vector<Vector3> observer_;
    std::vector<MinuteRange> darkness_;
};

// Whether any of the `nights` nights from `first` has a dark minute at the place of
// `conditions`, as NightSky::darkness tells it.
bool anyDarkness(const ObservingConditions& conditions, Night first, int nights);

}  // namespace varnel
