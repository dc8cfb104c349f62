// A comet's path through a night on knots, and how it stands at a minute.
#include "observing/comet_path.h"

#include <numbers>

#include "ephemeris/sighting.h"
#include "observing/seen_magnitude.h"

namespace varnel {

namespace {

constexpr double degree = std::numbers::pi / 180;
// The Earth's equatorial radius in AU, for the most a place's parallax can move a comet.
constexpr double earthRadius = 6378.137 / 149597870.7;

}  // namespace

// The first knot is added alone because the spacing is worked out from its distances to the Sun
// and the Earth; sunDistance_ must be read before the loop, as add() overwrites it.
CometPath::CometPath(const NightSky& sky, const Orbit& orbit,
                     const std::optional<Brightness>& brightness, int first, int last)
    : sky_(sky), first_(first) {
    step_ = 1;
    add(orbit, brightness, first);
    const double r = sunDistance_;
    const double delta = norm(fromEarth_.front());
    const double bend = sunGm * (1 / (r * r) + 1);  // the comet's and the Earth's pull
    // A straight line across t days strays from a path of acceleration `bend` by at most bend * t²
    // / 8, which seen from `delta` may reach 2e-5 radians. At r = 1 and delta = 0.01 AU this gives
    // about 74 minutes.
    const double days = std::sqrt(8 * 2e-5 * delta / bend);
    step_ = std::clamp(static_cast<int>(days * minutesPerDay), 5, 120);
    // Runs on until a knot reaches `last` or passes it: minutes 0 to 500 with a step of 120 end on
    // a knot at 600.
    for (int knot = first + step_; knot < last + step_; knot += step_) {
        add(orbit, brightness, knot);
    }
}

bool CometPath::neverAbove(double altitude, double latitude) const {
    double nearest = 180;
    double closest = fromEarth_.empty() ? 0 : norm(fromEarth_.front());
    const Vector3 pole = sky_.pole();
    for (const Vector3& v : fromEarth_) {
        const double declination = std::asin(std::clamp(dot(pole, v) / norm(v), -1.0, 1.0));
        nearest = std::min(nearest, std::fabs(latitude - declination / degree));
        closest = std::min(closest, norm(v));
    }
    const double parallax = std::asin(std::min(1.0, earthRadius / closest)) / degree;
    // A body culminates at 90 degrees less the gap between latitude and declination; a spare
    // degree and the largest parallax are added. Latitude 50 and declination -35 give just over 6.
    return 90 - nearest + 1 + parallax < altitude;
}

Standing CometPath::standing(int offset, double sineOfLimit, double extinction) const {
    const Vector3 v = fromEarth(offset) - sky_.observer(offset);
    const double sine = dot(sky_.zenith(offset), v) / norm(v);
    Standing s;
    s.up = sine >= sineOfLimit;
    if (!s.up) {
        // Sines of -0.2 and 0.1 rank 1000000.2 and 999999.9, so the higher minute wins.
        s.rank = 1e6 - sine;
        return s;
    }
    s.altitude = std::asin(std::min(sine, 1.0)) / degree;
    s.rank = seenMagnitude(magnitude(offset), s.altitude, extinction);
    return s;
}

void CometPath::add(const Orbit& orbit, const std::optional<Brightness>& brightness, int offset) {
    const ObservingMoment moment(sky_.julianDateTt(offset), sky_.earth(offset));
    const SeenPosition p = moment.seen(orbit);
    sunDistance_ = norm(p.fromSun);
    fromEarth_.push_back(p.fromEarth);
    // Without brightness a 0 still goes in, since position() gives one index for both vectors.
    magnitude_.push_back(brightness
                             ? estimatedMagnitude(brightness->absoluteMagnitude, brightness->slope,
                                                  sunDistance_, norm(p.fromEarth))
                             : 0.0);
}

}  // namespace varnel
