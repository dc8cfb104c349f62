// The per-minute judgement of what can really be seen, over a span of nights.
#include "observing/detectable_nights.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ephemeris/sighting.h"
#include "observing/comet_path.h"
#include "observing/sky_brightness.h"
#include "parallel/fan_out.h"

namespace varnel {

namespace {

constexpr double degree = std::numbers::pi / 180;
// 10^(-0.4 m) as e^(-m * this).
constexpr double magnitudeToExponent = 0.4 * std::numbers::ln10;
// Kasten and Young's airmass is at least this from 0 to 90 degrees up (its least,
// 0.99986, is a little below the zenith): what a comet's seen magnitude is at least.
constexpr double leastAirmass = 0.9998;
// Comets handed over in list order at a time: enough to keep every core busy to the
// batch's end, few enough that their windows take little memory.
constexpr std::size_t cometsPerBatch = 512;

// Everything one minute of a night holds for every comet.
struct MinuteLight {
    double zenith = 0;      // the night sky with its twilight at the zenith, nL
    double moonFactor = 0;  // I* 10^(-0.4 k X(Zm)); 0 with the Moon set
    Vector3 moon;           // its topocentric direction, J2000 axes, of length 1
    // The highest limit at this minute anywhere at least minAltitude up: against the
    // darkest sky there, no Moon. A comet fainter than this less the reserve is not seen.
    double bestLimit = 0;
};

MinuteGeometry geometryOf(const NightSky& sky, int offset, const LocalSky& local, Vector3 comet,
                          MinuteJudgement& j) {
    const Vector3 moon = sky.moon(offset);
    const Vector3 moonHere = moon - local.observer();
    const Vector3 sun = -1.0 * sky.earth(offset);
    j.comet = local.horizontal(comet);
    j.sunAltitude = sky.sunAltitude(offset);
    j.moon = local.horizontal(moonHere);
    j.moonIlluminated = illuminatedFraction(moon, sun);
    j.moonDistance = angleBetween(moonHere, comet) / degree;
    MinuteGeometry g;
    g.sunAltitude = j.sunAltitude;
    g.cometAltitude = j.comet.altitude;
    g.moonAltitude = j.moon.altitude;
    g.moonPhaseAngle = 180 - angleBetween(moon, sun) / degree;
    g.moonDistance = j.moonDistance;
    return g;
}

}  // namespace

MinuteJudgement judgeAt(const NightSky& sky, const SkySettings& settings, const Orbit& orbit,
                        const std::optional<Brightness>& brightness, int offset) {
    offset = std::clamp(offset, 0, minutesPerDay - 1);
    const LocalSky local = sky.localSky(offset);
    const SeenPosition p = ObservingMoment(sky.julianDateTt(offset), sky.earth(offset)).seen(orbit);
    MinuteJudgement j;
    j.minute = sky.minutes().first + offset;
    const MinuteGeometry g = geometryOf(sky, offset, local, p.fromEarth - local.observer(), j);
    if (brightness) {
        j.estimatedMagnitude = estimatedMagnitude(brightness->absoluteMagnitude, brightness->slope,
                                                  norm(p.fromSun), norm(p.fromEarth));
    }
    j.verdict = judgeMinute(g, j.estimatedMagnitude.value_or(0), settings);
    if (!brightness) {
        j.verdict.seenMagnitude.reset();
        j.verdict.margin.reset();
        j.verdict.detectable = false;
    }
    return j;
}

std::optional<SkyVerdict> skyAtBest(const ObservingSpan& span, const Visibility& visibility,
                                    const SkySettings& settings, const Orbit& orbit,
                                    const std::optional<Brightness>& brightness) {
    if (!visibility.best || !visibility.bestNight) {
        return std::nullopt;
    }
    const auto night =
        static_cast<std::size_t>(visibility.bestNight->day - span.nights().front().night().day);
    const NightSky& sky = span.nights()[night];
    const auto offset = static_cast<int>(visibility.best->minute - sky.minutes().first);
    return judgeAt(sky, settings, orbit, brightness, offset).verdict;
}

// One night's sky and the light of each of its minutes without daylight.
struct LitNight {
    NightSky sky;
    std::vector<MinuteLight> light;  // by minute of the night; only those without daylight set
    double bestLimit = -HUGE_VAL;    // the highest of the night's
};

struct DetectableNights::Span {
    Place place;
    SkySettings settings;
    Night first;
    UtMinute from = 0;  // no minute before it is judged
    std::vector<LitNight> nights;

    // What the chain's terms that depend on the settings alone come to.
    double sineOfLimit = 0;
    double backgroundFactor = 1;  // B' / B
    double gain = 0;
    double moonExtinction = 1;  // 10^(-0.4 k)
    double leastSeenOverEstimated = 0;

    Span(const Place& p, const SkySettings& s, Night f) : place(p), settings(s), first(f) {
        sineOfLimit = std::sin(s.minAltitude * degree);
        backgroundFactor = varnel::backgroundFactor(s.instrument);
        gain = instrumentGain(s.instrument);
        moonExtinction = std::exp(-magnitudeToExponent * s.extinction);
        leastSeenOverEstimated = s.extinction * leastAirmass;
    }

    LitNight litNight(Night night) const;

    // What a comet is at one minute of a night, the cheap way: nothing when it is not
    // up or plainly too faint, else its margin and the figures behind it.
    struct Judged {
        double margin = 0;
        double sky = 0;  // nL
        double limit = 0;
        double seen = 0;
        double altitude = 0;
    };
    std::optional<Judged> judge(const LitNight& night, const CometPath& path, int offset) const;

    // Calls `minute(offset, judged, path)` for each detectable minute of `night` in order
    // until it returns false.
    template <typename Minute>
    void detectableMinutes(const LitNight& night, const Orbit& orbit,
                           const std::optional<Brightness>& brightness, Minute minute) const;
};

LitNight DetectableNights::Span::litNight(Night night) const {
    ObservingConditions conditions;
    conditions.place = place;
    // "Dark" for the night's sky is then "not daylight", the minutes worth judging.
    conditions.sunBelow = daylightSunAltitude;
    conditions = conditionsFor(settings, conditions);
    conditions.from = from;
    LitNight lit{NightSky(conditions, night), {}, -HUGE_VAL};
    const NightSky& sky = lit.sky;
    lit.light.resize(minutesPerDay);
    // Towards the horizon the sky's glow first grows, then fades in thicker air: its
    // least over the zenith distances that are up is at one end of them.
    const double farthest = skyAirmass(90 - settings.minAltitude);
    const double leastGlow = std::min(
        1.0, farthest * std::exp(-magnitudeToExponent * settings.extinction * (farthest - 1)));
    for (const MinuteRange& stretch : sky.darkness()) {
        for (int offset = stretch.first; offset < stretch.end; ++offset) {
            MinuteLight& l = lit.light[static_cast<std::size_t>(offset)];
            l.zenith = nanolambertsFromMagnitude(zenithSky(settings.sky, sky.sunAltitude(offset)));
            const Vector3 moon = sky.moon(offset);
            const Vector3 moonHere = moon - sky.observer(offset);
            const double moonDistance = norm(moonHere);
            l.moon = (1 / moonDistance) * moonHere;
            const double moonAltitude =
                std::asin(std::clamp(dot(sky.zenith(offset), l.moon), -1.0, 1.0)) / degree;
            if (moonAltitude > moonSetAltitude) {
                const double phaseAngle =
                    180 - angleBetween(moon, -1.0 * sky.earth(offset)) / degree;
                l.moonFactor = moonIntensity(phaseAngle) *
                               std::exp(-magnitudeToExponent * settings.extinction *
                                        skyAirmass(90 - moonAltitude));
            }
            l.bestLimit = thresholdLimit(l.zenith * leastGlow * backgroundFactor, gain);
            lit.bestLimit = std::max(lit.bestLimit, l.bestLimit);
        }
    }
    return lit;
}

std::optional<DetectableNights::Span::Judged> DetectableNights::Span::judge(const LitNight& night,
                                                                            const CometPath& path,
                                                                            int offset) const {
    const Vector3 v = path.fromEarth(offset) - night.sky.observer(offset);
    const double distance = norm(v);
    const double sine = dot(night.sky.zenith(offset), v) / distance;
    if (sine < sineOfLimit) {
        return std::nullopt;
    }
    const MinuteLight& l = night.light[static_cast<std::size_t>(offset)];
    const double estimated = path.magnitude(offset);
    if (l.bestLimit - (estimated + leastSeenOverEstimated) < settings.reserve) {
        return std::nullopt;
    }
    // sin² Z = 1 - sin² of the altitude, Z being 90 degrees less it.
    const double x = 1 / std::sqrt(1 - 0.96 * (1 - sine * sine));
    const double dimmed = std::exp(-magnitudeToExponent * settings.extinction * (x - 1));
    Judged j;
    j.sky = l.zenith * x * dimmed;
    if (l.moonFactor > 0) {
        const double rho = angleBetween(l.moon, v) / degree;
        j.sky += moonScattering(rho) * l.moonFactor * (1 - dimmed * moonExtinction);
    }
    j.limit = thresholdLimit(j.sky * backgroundFactor, gain);
    j.altitude = std::asin(std::min(sine, 1.0)) / degree;
    j.seen = seenMagnitude(estimated, j.altitude, settings.extinction);
    j.margin = margin(j.limit, j.seen);
    if (!(j.margin >= settings.reserve)) {
        return std::nullopt;
    }
    return j;
}

template <typename Minute>
void DetectableNights::Span::detectableMinutes(const LitNight& night, const Orbit& orbit,
                                               const std::optional<Brightness>& brightness,
                                               Minute minute) const {
    const NightSky& sky = night.sky;
    if (!brightness || sky.darkness().empty()) {
        return;
    }
    const CometPath path(sky, orbit, brightness, sky.darkness().front().first,
                         sky.darkness().back().end - 1);
    if (night.bestLimit - (path.leastMagnitude() + leastSeenOverEstimated) < settings.reserve ||
        path.neverAbove(settings.minAltitude, place.latitude)) {
        return;
    }
    for (const MinuteRange& stretch : sky.darkness()) {
        for (int offset = stretch.first; offset < stretch.end; ++offset) {
            if (const auto j = judge(night, path, offset)) {
                if (!minute(offset, *j, path)) {
                    return;
                }
            }
        }
    }
}

DetectableNights::DetectableNights(const Place& place, const SkySettings& settings, Night first,
                                   int nights, unsigned threads, UtMinute from)
    : span_(std::make_unique<Span>(place, settings, first)) {
    span_->from = from;
    const auto count = static_cast<std::size_t>(std::clamp(nights, 1, mostNights));
    std::vector<std::optional<LitNight>> lit(count);
    parallelFor(count, std::max(threads, 1U), [&](std::size_t i) {
        lit[i].emplace(span_->litNight({first.day + static_cast<std::int32_t>(i)}));
    });
    span_->nights.reserve(count);
    for (std::optional<LitNight>& night : lit) {
        span_->nights.push_back(std::move(*night));
    }
}

DetectableNights::~DetectableNights() = default;
DetectableNights::DetectableNights(DetectableNights&&) noexcept = default;
DetectableNights& DetectableNights::operator=(DetectableNights&&) noexcept = default;

const Place& DetectableNights::place() const {
    return span_->place;
}

const SkySettings& DetectableNights::settings() const {
    return span_->settings;
}

Night DetectableNights::first() const {
    return span_->first;
}

int DetectableNights::nights() const {
    return static_cast<int>(span_->nights.size());
}

std::vector<DetectableWindow> DetectableNights::windows(
    const Orbit& orbit, const std::optional<Brightness>& brightness) const {
    std::vector<DetectableWindow> windows;
    for (const LitNight& night : span_->nights) {
        const NightSky& sky = night.sky;
        std::optional<DetectableWindow> w;
        Vector3 bestComet;
        span_->detectableMinutes(night, orbit, brightness,
                                 [&](int offset, const Span::Judged& j, const CometPath& path) {
                                     const UtMinute minute = sky.minutes().first + offset;
                                     if (!w) {
                                         w.emplace();
                                         w->night = sky.night();
                                         w->from = minute;
                                         w->margin = -HUGE_VAL;
                                     }
                                     w->until = minute;
                                     ++w->minutes;
                                     if (j.margin > w->margin) {
                                         w->best = minute;
                                         w->altitude = j.altitude;
                                         w->seenMagnitude = j.seen;
                                         w->skyBrightness = j.sky;
                                         w->limitingMagnitude = j.limit;
                                         w->margin = j.margin;
                                         bestComet = path.fromEarth(offset);
                                     }
                                     return true;
                                 });
        if (!w) {
            continue;
        }
        // The rest at the best minute alone: the direction, the Moon.
        const int offset = static_cast<int>(w->best - sky.minutes().first);
        const LocalSky local = sky.localSky(offset);
        const Vector3 comet = bestComet - local.observer();
        const Vector3 moon = sky.moon(offset);
        w->azimuth = local.horizontal(comet).azimuth;
        w->skyBrightness = magnitudeFromNanolamberts(w->skyBrightness);
        w->moonIlluminated = illuminatedFraction(moon, -1.0 * sky.earth(offset));
        w->moonDistance = angleBetween(moon - local.observer(), comet) / degree;
        windows.push_back(*w);
    }
    return windows;
}

bool DetectableNights::anyDetectable(const Orbit& orbit,
                                     const std::optional<Brightness>& brightness) const {
    bool any = false;
    for (const LitNight& night : span_->nights) {
        span_->detectableMinutes(night, orbit, brightness,
                                 [&](int, const Span::Judged&, const CometPath&) {
                                     any = true;
                                     return false;
                                 });
        if (any) {
            return true;
        }
    }
    return false;
}

MinuteJudgement DetectableNights::at(const Orbit& orbit,
                                     const std::optional<Brightness>& brightness,
                                     UtMinute minute) const {
    const auto& nights = span_->nights;
    const UtMinute first = nights.front().sky.minutes().first;
    const auto night = static_cast<std::size_t>(std::clamp<UtMinute>(
        (minute - first) / minutesPerDay, 0, static_cast<UtMinute>(nights.size()) - 1));
    const NightSky& sky = nights[night].sky;
    const auto offset =
        static_cast<int>(std::clamp<UtMinute>(minute - sky.minutes().first, 0, minutesPerDay - 1));
    return judgeAt(sky, span_->settings, orbit, brightness, offset);
}

bool windowsOnThreads(const DetectableNights& nights, std::size_t count,
                      const std::function<std::optional<CometToJudge>(std::size_t)>& comet,
                      const std::function<void(std::size_t, std::vector<DetectableWindow>&&)>& take,
                      unsigned threads, const std::atomic<bool>& stop) {
    std::vector<std::vector<DetectableWindow>> batch;
    for (std::size_t start = 0; start < count && !stop; start += cometsPerBatch) {
        const std::size_t size = std::min(cometsPerBatch, count - start);
        batch.assign(size, {});
        parallelFor(size, std::max(threads, 1U), [&](std::size_t i) {
            if (stop) {
                return;
            }
            if (const auto c = comet(start + i)) {
                batch[i] = nights.windows(c->orbit, c->brightness);
            }
        });
        if (stop) {
            break;
        }
        for (std::size_t i = 0; i < size; ++i) {
            take(start + i, std::move(batch[i]));
        }
    }
    return !stop;
}

void windowsOnThreads(const DetectableNights& nights, std::size_t count,
                      const std::function<std::optional<CometToJudge>(std::size_t)>& comet,
                      const std::function<void(std::size_t, std::vector<DetectableWindow>&&)>& take,
                      unsigned threads) {
    const std::atomic<bool> never{false};
    windowsOnThreads(nights, count, comet, take, threads, never);
}

}  // namespace varnel
