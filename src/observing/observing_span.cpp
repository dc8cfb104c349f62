#include "observing/observing_span.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ephemeris/sighting.h"
#include "observing/seen_magnitude.h"

namespace varnel {

namespace {

constexpr double degree = std::numbers::pi / 180;
// The Earth's equatorial radius in AU, for the most a place's parallax can move a comet.
constexpr double earthRadius = 6378.137 / 149597870.7;
// Dark minutes are judged one in this many, then minute by minute where it matters.
constexpr int sampleStep = 10;

// How a comet stands at one minute, as far as finding the best moment needs.
struct Standing {
    bool up = false;
    double altitude = 0;
    // What the best moment is the least of: the seen magnitude when up; when not, a
    // figure above any magnitude that falls as the comet climbs, so that the highest of
    // the minutes below the limit leads to any up minutes near it.
    double rank = 0;
};

// A comet's geocentric path through one night's dark hours, computed on knots a few
// minutes to two hours apart and interpolated between. The spacing keeps the path's
// bend between knots, seen from the Earth, under about 0.001 degrees: it shrinks as the
// comet nears the Sun (whose pull bends its path) or the Earth (which magnifies it).
class CometPath {
  public:
    CometPath(const NightSky& sky, const Orbit& orbit, const std::optional<Brightness>& brightness,
              int first, int last)
        : sky_(sky), first_(first) {
        step_ = 1;
        add(orbit, brightness, first);
        const double r = sunDistance_;
        const double delta = norm(fromEarth_.front());
        const double bend = sunGm * (1 / (r * r) + 1);  // the comet's and the Earth's pull
        const double days = std::sqrt(8 * 2e-5 * delta / bend);
        step_ = std::clamp(static_cast<int>(days * minutesPerDay), 5, 120);
        for (int knot = first + step_; knot < last + step_; knot += step_) {
            add(orbit, brightness, knot);
        }
    }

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

    // Whether the comet stays below `altitude` all night wherever the place puts it.
    bool neverAbove(double altitude, double latitude) const {
        double nearest = 180;
        double closest = fromEarth_.empty() ? 0 : norm(fromEarth_.front());
        const Vector3 pole = sky_.pole();
        for (const Vector3& v : fromEarth_) {
            const double declination = std::asin(std::clamp(dot(pole, v) / norm(v), -1.0, 1.0));
            nearest = std::min(nearest, std::fabs(latitude - declination / degree));
            closest = std::min(closest, norm(v));
        }
        const double parallax = std::asin(std::min(1.0, earthRadius / closest)) / degree;
        return 90 - nearest + 1 + parallax < altitude;
    }

    Standing standing(int offset, double sineOfLimit) const {
        const Vector3 v = fromEarth(offset) - sky_.observer(offset);
        const double sine = dot(sky_.zenith(offset), v) / norm(v);
        Standing s;
        s.up = sine >= sineOfLimit;
        if (!s.up) {
            s.rank = 1e6 - sine;
            return s;
        }
        s.altitude = std::asin(std::min(sine, 1.0)) / degree;
        s.rank = seenMagnitude(magnitude(offset), s.altitude);
        return s;
    }

  private:
    void add(const Orbit& orbit, const std::optional<Brightness>& brightness, int offset) {
        const ObservingMoment moment(sky_.julianDateTt(offset), sky_.earth(offset));
        const SeenPosition p = moment.seen(orbit);
        sunDistance_ = norm(p.fromSun);
        fromEarth_.push_back(p.fromEarth);
        magnitude_.push_back(brightness ? estimatedMagnitude(brightness->absoluteMagnitude,
                                                             brightness->slope, sunDistance_,
                                                             norm(p.fromEarth))
                                        : 0.0);
    }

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

struct BestOfNight {
    int offset = 0;
    Standing standing;
};

// The dark minute of least rank: the best sample of every dark stretch, then every
// minute up to a sample's step on either side of it. Within a dark stretch a comet's
// altitude has at most one highest point (at its culmination) and otherwise falls to the
// stretch's ends, which are samples, so the best minute lies within a step of the best
// sample.
BestOfNight bestOfNight(const NightSky& sky, const CometPath& path, double sineOfLimit) {
    BestOfNight best;
    best.standing.rank = HUGE_VAL;
    const MinuteRange* bestStretch = nullptr;
    const auto consider = [&](int offset, const MinuteRange& stretch) {
        const Standing s = path.standing(offset, sineOfLimit);
        if (s.rank < best.standing.rank || (s.rank == best.standing.rank && offset < best.offset)) {
            best = {offset, s};
            bestStretch = &stretch;
        }
    };
    for (const MinuteRange& stretch : sky.darkness()) {
        for (int offset = stretch.first; offset < stretch.end; offset += sampleStep) {
            consider(offset, stretch);
        }
        consider(stretch.end - 1, stretch);
    }
    const int around = best.offset;
    const MinuteRange stretch = *bestStretch;
    for (int offset = std::max(stretch.first, around - sampleStep + 1);
         offset < std::min(stretch.end, around + sampleStep); ++offset) {
        consider(offset, stretch);
    }
    return best;
}

// The dark minutes of a night at which the comet is up: being up is read on samples (the
// dark stretches' ends, every step between, and the best minute) and, where it changes
// between two samples, the minute of the change is found by halving.
int darkMinutesUp(const NightSky& sky, const CometPath& path, double sineOfLimit, int best) {
    const auto up = [&](int offset) { return path.standing(offset, sineOfLimit).up; };
    int count = 0;
    for (const MinuteRange& stretch : sky.darkness()) {
        std::vector<int> samples;
        for (int offset = stretch.first; offset < stretch.end; offset += sampleStep) {
            samples.push_back(offset);
        }
        samples.push_back(stretch.end - 1);
        if (best >= stretch.first && best < stretch.end) {
            samples.push_back(best);
        }
        std::sort(samples.begin(), samples.end());
        samples.erase(std::unique(samples.begin(), samples.end()), samples.end());
        bool wasUp = up(samples.front());
        for (std::size_t i = 1; i < samples.size(); ++i) {
            int from = samples[i - 1];
            const int to = samples[i];
            const bool isUp = up(to);
            int change = to;
            if (isUp != wasUp) {
                while (change - from > 1) {
                    const int middle = from + (change - from) / 2;
                    (up(middle) == wasUp ? from : change) = middle;
                }
            }
            count += wasUp ? change - samples[i - 1] : to - change;
            wasUp = isUp;
        }
        count += wasUp ? 1 : 0;
    }
    return count;
}

}  // namespace

ObservingSpan::ObservingSpan(const ObservingConditions& conditions, Night first, int nights) {
    const int count = std::clamp(nights, 1, mostNights);
    nights_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        nights_.emplace_back(conditions, Night{first.day + i});
    }
}

Visibility ObservingSpan::observe(const Orbit& orbit,
                                  const std::optional<Brightness>& brightness) const {
    const ObservingConditions& c = conditions();
    const double sineOfLimit = std::sin(c.minAltitude * degree);
    Visibility v;
    v.nights.reserve(nights_.size());
    std::optional<std::size_t> bestNight;
    double bestRank = HUGE_VAL;
    for (std::size_t i = 0; i < nights_.size(); ++i) {
        const NightSky& sky = nights_[i];
        NightBest& night = v.nights.emplace_back();
        night.night = sky.night();
        if (sky.darkness().empty()) {
            continue;
        }
        const CometPath path(sky, orbit, brightness, sky.darkness().front().first,
                             sky.darkness().back().end - 1);
        if (path.neverAbove(c.minAltitude, c.place.latitude)) {
            continue;
        }
        const BestOfNight best = bestOfNight(sky, path, sineOfLimit);
        if (!best.standing.up) {
            continue;
        }
        night.minute = sky.minutes().first + best.offset;
        night.altitude = best.standing.altitude;
        if (brightness) {
            night.seenMagnitude = best.standing.rank;
        }
        if (best.standing.rank < bestRank) {
            bestRank = best.standing.rank;
            bestNight = i;
        }
    }
    if (!bestNight) {
        return v;
    }
    const NightSky& sky = nights_[*bestNight];
    const int offset = static_cast<int>(*v.nights[*bestNight].minute - sky.minutes().first);
    const CometPath path(sky, orbit, brightness, sky.darkness().front().first,
                         sky.darkness().back().end - 1);
    v.bestNight = sky.night();
    v.darkMinutesUp = darkMinutesUp(sky, path, sineOfLimit, offset);
    v.best = at(orbit, brightness, *v.nights[*bestNight].minute);
    return v;
}

CometInSky ObservingSpan::at(const Orbit& orbit, const std::optional<Brightness>& brightness,
                             UtMinute minute) const {
    const UtMinute first = nights_.front().minutes().first;
    const auto night = static_cast<std::size_t>(std::clamp<UtMinute>(
        (minute - first) / minutesPerDay, 0, static_cast<UtMinute>(nights_.size()) - 1));
    const NightSky& sky = nights_[night];
    const int offset =
        static_cast<int>(std::clamp<UtMinute>(minute - sky.minutes().first, 0, minutesPerDay - 1));
    const LocalSky local = sky.localSky(offset);
    const Vector3 earth = sky.earth(offset);
    const SeenPosition p = ObservingMoment(sky.julianDateTt(offset), earth).seen(orbit);
    const Vector3 comet = p.fromEarth - local.observer();

    CometInSky s;
    s.minute = sky.minutes().first + offset;
    s.comet = local.horizontal(comet);
    if (brightness) {
        s.estimatedMagnitude = estimatedMagnitude(brightness->absoluteMagnitude, brightness->slope,
                                                  norm(p.fromSun), norm(p.fromEarth));
        if (s.comet.altitude >= 0) {
            s.seenMagnitude = seenMagnitude(*s.estimatedMagnitude, s.comet.altitude);
        }
    }
    s.dark = sky.dark(offset);
    s.up = s.comet.altitude >= conditions().minAltitude;
    s.sunAltitude = sky.sunAltitude(offset);
    const Vector3 moon = sky.moon(offset);
    const Vector3 moonHere = moon - local.observer();
    s.moon = local.horizontal(moonHere);
    s.moonIlluminated = illuminatedFraction(moon, -1.0 * earth);
    s.moonDistance = angleBetween(moonHere, comet) / degree;
    return s;
}

std::vector<CometInSky> ObservingSpan::throughNight(const Orbit& orbit,
                                                    const std::optional<Brightness>& brightness,
                                                    std::size_t night, int stepMinutes) const {
    std::vector<CometInSky> points;
    if (night >= nights_.size()) {
        return points;
    }
    const NightMinutes minutes = nights_[night].minutes();
    const int step = std::max(stepMinutes, 1);
    for (UtMinute m = minutes.first; m < minutes.end; m += step) {
        points.push_back(at(orbit, brightness, m));
    }
    return points;
}

Night firstNightAt(const ObservingConditions& conditions, double nowJulianDateUt) {
    const Night night = nightAt(nowJulianDateUt, conditions.place.longitude);
    const NightSky sky(conditions, night);
    if (nowJulianDateUt < julianDateOfMinute(sky.darknessEnd())) {
        return night;
    }
    return {night.day + 1};
}

}  // namespace varnel
