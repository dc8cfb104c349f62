// A comet judged over a span of nights: its best dark minute, and its sky at any minute.
#include "observing/observing_span.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ephemeris/sighting.h"
#include "observing/comet_path.h"
#include "observing/seen_magnitude.h"

namespace varnel {

namespace {

// Searches a run of nights for the minutes at which a comet is best placed in darkness, and
// describes its sky at a chosen minute. observe builds one CometPath per night, lets bestOfNight
// pick the dark minute of least rank, and keeps the best night over the span. Only for that night
// does it count the dark minutes up and call at for the full picture. The nights' skies are read
// but not changed after construction. Offsets are minutes from a night's first minute; adding that
// first minute gives a UtMinute.
constexpr double degree = std::numbers::pi / 180;
// Dark minutes are judged one in this many, then minute by minute where it matters.
constexpr int sampleStep = 10;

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
    // A sky without a dark stretch must not reach this function: bestStretch would stay null and
    // be dereferenced below. observe skips such nights first.
    const double extinction = sky.conditions().extinction;
    BestOfNight best;
    best.standing.rank = HUGE_VAL;
    const MinuteRange* bestStretch = nullptr;
    const auto consider = [&](int offset, const MinuteRange& stretch) {
        const Standing s = path.standing(offset, sineOfLimit, extinction);
        // On equal ranks the earlier minute wins. The refinement visits minutes before the best
        // sample too, so one of them can still replace it on a tie.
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
    // consider goes on changing best and bestStretch during the second pass, so its centre and its
    // stretch are fixed here first.
    const int around = best.offset;
    const MinuteRange stretch = *bestStretch;
    // The neighbouring samples are already judged, so the scan stops one minute short of them.
    // With the best sample at 240 in a stretch [200, 300) it covers 231 to 249.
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
    const auto up = [&](int offset) {
        return path.standing(offset, sineOfLimit, sky.conditions().extinction).up;
    };
    int count = 0;
    for (const MinuteRange& stretch : sky.darkness()) {
        std::vector<int> samples;
        for (int offset = stretch.first; offset < stretch.end; offset += sampleStep) {
            samples.push_back(offset);
        }
        samples.push_back(stretch.end - 1);
        // The best minute may be the only one known to be up: a comet that rises over the limit
        // for less than a step could otherwise fall between two samples and count as nothing.
        if (best >= stretch.first && best < stretch.end) {
            samples.push_back(best);
        }
        // The best minute was appended out of order and may repeat a sample; the counting below
        // needs ascending offsets.
        std::sort(samples.begin(), samples.end());
        samples.erase(std::unique(samples.begin(), samples.end()), samples.end());
        bool wasUp = up(samples.front());
        for (std::size_t i = 1; i < samples.size(); ++i) {
            int from = samples[i - 1];
            const int to = samples[i];
            const bool isUp = up(to);
            int change = to;
            if (isUp != wasUp) {
                // `from` keeps the old state and `change` the new one, so when they are adjacent
                // `change` is the first minute of the new state.
                while (change - from > 1) {
                    const int middle = from + (change - from) / 2;
                    (up(middle) == wasUp ? from : change) = middle;
                }
            }
            // Counts the up minutes from the previous sample up to, but not including, this one.
            // Between samples 100 and 110 with the change at 104, a setting comet adds 4 (100 to
            // 103) and a rising one 6 (104 to 109).
            count += wasUp ? change - samples[i - 1] : to - change;
            wasUp = isUp;
        }
        // The intervals leave out their right end, so the stretch's last minute is added here.
        count += wasUp ? 1 : 0;
    }
    return count;
}

}  // namespace

ObservingSpan::ObservingSpan(const ObservingConditions& conditions, Night first, int nights) {
    // A count of zero or less becomes one night, because conditions() and at() read the front of
    // nights_.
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
        // The entry is added before any skip, so v.nights and nights_ share their indices; a
        // skipped night keeps an entry without a minute.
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
        // If even the minute of least rank is not up, the night is left without a best moment.
        if (!best.standing.up) {
            continue;
        }
        night.minute = sky.minutes().first + best.offset;
        night.altitude = best.standing.altitude;
        if (brightness) {
            night.seenMagnitude = best.standing.rank;
        }
        // The strict comparison keeps the earlier night when two are equal.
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
    // The final picture comes from at's own computation for that minute, not from the path's
    // standing.
    v.best = at(orbit, brightness, *v.nights[*bestNight].minute);
    return v;
}

CometInSky ObservingSpan::at(const Orbit& orbit, const std::optional<Brightness>& brightness,
                             UtMinute minute) const {
    const UtMinute first = nights_.front().minutes().first;
    // Relies on consecutive nights of 1440 minutes each. With the first minute at 1000, minute
    // 4000 gives 3000 / 1440 = night 2, which starts at 3880, so the offset is 120. Minutes
    // outside the span are moved to its first or last minute, and s.minute reports the minute
    // actually used.
    const auto night = static_cast<std::size_t>(std::clamp<UtMinute>(
        (minute - first) / minutesPerDay, 0, static_cast<UtMinute>(nights_.size()) - 1));
    const NightSky& sky = nights_[night];
    const int offset =
        static_cast<int>(std::clamp<UtMinute>(minute - sky.minutes().first, 0, minutesPerDay - 1));
    const LocalSky local = sky.localSky(offset);
    const Vector3 earth = sky.earth(offset);
    const SeenPosition p = ObservingMoment(sky.julianDateTt(offset), earth).seen(orbit);
    // Subtracting the observer's position gives the direction from the place, parallax included;
    // the estimated magnitude below still uses the distance from the Earth's centre.
    const Vector3 comet = p.fromEarth - local.observer();

    CometInSky s;
    s.minute = sky.minutes().first + offset;
    s.comet = local.horizontal(comet);
    if (brightness) {
        s.estimatedMagnitude = estimatedMagnitude(brightness->absoluteMagnitude, brightness->slope,
                                                  norm(p.fromSun), norm(p.fromEarth));
        // The airmass formula is meant for altitudes from 0 up, so a comet below the horizon gets
        // no seen magnitude.
        if (s.comet.altitude >= 0) {
            s.seenMagnitude =
                seenMagnitude(*s.estimatedMagnitude, s.comet.altitude, conditions().extinction);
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
    // A step of zero or less would keep the loop from ending.
    const int step = std::max(stepMinutes, 1);
    for (UtMinute m = minutes.first; m < minutes.end; m += step) {
        points.push_back(at(orbit, brightness, m));
    }
    return points;
}

Night firstNightAt(const ObservingConditions& conditions, double nowJulianDateUt) {
    const Night night = nightAt(nowJulianDateUt, conditions.place.longitude);
    const NightSky sky(conditions, night);
    // Darkness ending exactly now counts as ended, so the next night is returned.
    if (nowJulianDateUt < julianDateOfMinute(sky.darknessEnd())) {
        return night;
    }
    return {night.day + 1};
}

}  // namespace varnel
