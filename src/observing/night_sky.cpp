// A night's sky computed once: Earth and Moon hourly, the Sun's altitude and the darkness
// each minute.
#include "observing/night_sky.h"

#include <erfa.h>

#include "ephemeris/time_scales.h"

namespace varnel {

namespace {
constexpr double modifiedJulianZero = 2400000.5;
constexpr int minutesPerHour = 60;
// The day's hours, and three more: a comet's path through the night is computed on knots
// that may reach up to two hours past its last minute.
constexpr int hours = minutesPerDay / minutesPerHour + 3;
}  // namespace

// The order of the steps matters: julianDateTt needs ttMinusUt_, localSky needs
// precessionNutation_, and earth() needs the hourly positions, so all three are ready before the
// loop over minutes.
NightSky::NightSky(const ObservingConditions& conditions, Night night)
    : conditions_(conditions),
      night_(night),
      minutes_(minutesOf(night, conditions.place.longitude)),
      placePosition_(terrestrialPosition(conditions.place)) {
    const double firstUt = julianDateOfMinute(minutes_.first);
    ttMinusUt_ = julianDateTtFromUt(firstUt) - firstUt;
    // The rotation is taken at the middle of the night, minute 720, so that neither end is more
    // than half a day from it.
    precessionNutation_ = celestialToIntermediate(julianDateTt(minutesPerDay / 2));
    // The last knot, hour 27, is included because interpolated() reads the knot after the offset's
    // own hour; offsets up to 1619 therefore have both neighbours.
    for (int hour = 0; hour <= hours; ++hour) {
        const double tt = julianDateTt(hour * minutesPerHour);
        double heliocentric[2][3];
        double barycentric[2][3];
        eraEpv00(modifiedJulianZero, tt - modifiedJulianZero, heliocentric, barycentric);
        earth_.push_back({heliocentric[0][0], heliocentric[0][1], heliocentric[0][2]});
        double moon[2][3];
        eraMoon98(modifiedJulianZero, tt - modifiedJulianZero, moon);
        moon_.push_back({moon[0][0], moon[0][1], moon[0][2]});
    }
    sunAltitude_.resize(minutesPerDay);
    zenith_.resize(minutesPerDay);
    observer_.resize(minutesPerDay);
    for (int offset = 0; offset < minutesPerDay; ++offset) {
        const LocalSky sky = localSky(offset);
        const std::size_t i = index(offset);
        zenith_[i] = sky.zenith();
        observer_[i] = sky.observer();
        // The Sun seen from the Earth's centre is the Earth's heliocentric position reversed;
        // taking off the observer makes it topocentric. It must be stored before dark(offset)
        // reads it below.
        sunAltitude_[i] = sky.altitude(-1.0 * earth(offset) - sky.observer());
        if (!dark(offset)) {
            continue;
        }
        // A dark minute next to the last stretch lengthens it, otherwise it opens a new one: dark
        // minutes 300, 301 and 302 become [300, 303).
        if (!darkness_.empty() && darkness_.back().end == offset) {
            ++darkness_.back().end;
        } else {
            darkness_.push_back({offset, offset + 1});
        }
    }
}

UtMinute NightSky::darknessEnd() const {
    return darkness_.empty() ? minutes_.first : minutes_.first + darkness_.back().end;
}

double NightSky::julianDateTt(int offset) const {
    return julianDateOfMinute(minutes_.first + offset) + ttMinusUt_;
}

// Offset 90 falls in hour 1 with part 0.5, halfway between knots 1 and 2. The offset must not be
// negative.
Vector3 NightSky::interpolated(const std::vector<Vector3>& hourly, int offset) const {
    const std::size_t hour = index(offset / minutesPerHour);
    const double part = static_cast<double>(offset % minutesPerHour) / minutesPerHour;
    return hourly[hour] + part * (hourly[hour + 1] - hourly[hour]);
}

Vector3 NightSky::earth(int offset) const {
    return interpolated(earth_, offset);
}

Vector3 NightSky::moon(int offset) const {
    return interpolated(moon_, offset);
}

// Only the Earth's rotation angle is worked out for each minute; the place's position and the
// precession and nutation are the night's own.
LocalSky NightSky::localSky(int offset) const {
    return LocalSky(conditions_.place, placePosition_, precessionNutation_,
                    earthRotationAngle(julianDateOfMinute(minutes_.first + offset)));
}

// The transpose carries the intermediate system's z axis back to J2000 axes.
Vector3 NightSky::pole() const {
    return precessionNutation_.transposedTimes({0, 0, 1});
}

// Each night tried costs a whole NightSky, so the search ends at the first with darkness. With no
// nights the answer is false.
bool anyDarkness(const ObservingConditions& conditions, Night first, int nights) {
    for (int i = 0; i < nights; ++i) {
        if (!NightSky(conditions, Night{first.day + i}).darkness().empty()) {
            return true;
        }
    }
    return false;
}

}  // namespace varnel
