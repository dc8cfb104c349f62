// A comet's geocentric path through part of a night, on a few knots, and how it stands
// over the place at each minute; shared by the nightly judgements.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "ephemeris/orbit.h"
#include "ephemeris/vector3.h"
#include "observing/night_sky.h"
#include "observing/observing_span.h"

namespace varnel {

// How a comet stands at one minute, as far as finding the best moment needs.
struct Standing {
    bool up = false;
    double altitude = 0;
    // What the best moment is the least of: the seen magnitude when up; when not, a
    // figure above any magnitude that falls as the comet climbs, so that the highest of
    // the minutes below the limit leads to any up minutes near it.
    double rank = 0;
};

// A comet's geocentric path through minutes `first` to `last` of a night, computed on
// knots a few minutes to two hours apart and interpolated between. The spacing keeps the
// path's bend between knots, seen from the Earth, under about 0.001 degrees: it shrinks as
// the comet nears the Sun (whose pull bends its path) or the Earth (which magnifies it).
class CometPath {
  public:
    CometPath(const NightSky& sky, const Orbit& orbit, const std::optional<Brightness>& brightness,
              int first, int last);

    // The comet from the Earth's centre, AU, J2000 axes, and its estimated magnitude (0
    // without brightness), at minute `offset` of the night.
    Vector3 fromEarth(int offset) const {
        const auto [knot, part] = position(offset);
        return fromEarth_[knot] + part * (fromEarth_[knot + 1] - fromEarth_[knot]);
    }
    double magnitude(int offset) const {
        const auto [knot, part] = position(offset);
        return magnitude_[knot] + part * (magnitude_[knot + 1] - magnitude_[knot]);
    }
    // The least estimated magnitude of the path: the least of its knots', between which
    // it is interpolated.
    double leastMagnitude() const {
        return *std::min_element(magnitude_.begin(), magnitude_.end());
    }

    // Whether the comet stays below `altitude` all night wherever the place puts it.
    bool neverAbove(double altitude, double latitude) const;

    // `sineOfLimit` the sine of the least altitude that is up; `extinction` magnitudes
    // per airmass.
    Standing standing(int offset, double sineOfLimit, double extinction) const;

  private:
    void add(const Orbit& orbit, const std::optional<Brightness>& brightness, int offset);

    std::pair<std::size_t, double> position(int offset) const {
        const int from = offset - first_;
        const auto knot = static_cast<std::size_t>(from / step_);
        if (knot + 1 >= fromEarth_.size()) {
            return {fromEarth_.size() - 2, 1.0};
        }
        return {knot, static_cast<double>(from % step_) / step_};
    }

    const NightSky& sky_;
    int first_;
    int step_;
    double sunDistance_ = 0;
    std::vector<Vector3> fromEarth_;
    std::vector<double> magnitude_;
};

}  // namespace varnel
