// The judgement of every minute of a span of nights: when a comet can really be seen from
// a place (its sky, the Moon, the instrument), night by night, and how well at its best.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ephemeris/orbit.h"
#include "observing/local_sky.h"
#include "observing/night_sky.h"
#include "observing/nights.h"
#include "observing/observing_span.h"
#include "observing/place.h"
#include "observing/sky_settings.h"

namespace varnel {

// One whole UT minute judged for one comet, with the figures behind the verdict.
struct MinuteJudgement {
    UtMinute minute = 0;
    Horizontal comet;            // degrees
    double sunAltitude = 0;      // degrees
    Horizontal moon;             // degrees
    double moonIlluminated = 0;  // the lit part of its disc, 0 to 1
    double moonDistance = 0;     // from the comet, degrees
    // Nothing without the comet's brightness: skyBrightness, limitingMagnitude and
    // daylight stay, the rest is nothing and nothing is detectable.
    std::optional<double> estimatedMagnitude;
    SkyVerdict verdict;
};

// The whole chain at minute `offset` (0 to 1439) of any night's sky: the geometry as
// ObservingSpan::at has it (the Sun, the Moon and the comet from the place, the comet's
// light time and parallax in), then judgeMinute. Used for a single minute (the best of
// list --observe, a picture); the span below judges many minutes far more cheaply.
MinuteJudgement judgeAt(const NightSky& sky, const SkySettings& settings, const Orbit& orbit,
                        const std::optional<Brightness>& brightness, int offset);

// The sky's verdict under `settings` at the best moment of `visibility`, which
// `span.observe` gave of `orbit`: judgeAt in that moment's night; nothing for a comet
// never up in darkness.
std::optional<SkyVerdict> skyAtBest(const ObservingSpan& span, const Visibility& visibility,
                                    const SkySettings& settings, const Orbit& orbit,
                                    const std::optional<Brightness>& brightness);

// A comet's detectable minutes in one night, and its best one. Minutes are whole UT
// minutes (nights.h: civilMinuteOf gives the date and the clock).
struct DetectableWindow {
    Night night;
    UtMinute from = 0;   // its first detectable minute
    UtMinute until = 0;  // its last (not one past it); from when only one
    int minutes = 0;     // detectable minutes of the night, gaps between from and until not counted
    // The detectable minute of the largest margin, the first of equals, and at it:
    UtMinute best = 0;
    double altitude = 0;           // the comet's, degrees
    double azimuth = 0;            // degrees from north through east, 0 to 360
    double seenMagnitude = 0;      // V
    double skyBrightness = 0;      // at the comet, V mag/arcsec²
    double limitingMagnitude = 0;  // V, with the instrument
    double margin = 0;             // limit - seen, at least the reserve
    double moonIlluminated = 0;    // 0 to 1
    double moonDistance = 0;       // from the comet, degrees
};

// What is judged of one comet.
struct CometToJudge {
    Orbit orbit;
    // Nothing when the list gives no magnitude: such a comet is never detectable.
    std::optional<Brightness> brightness;
};

// Consecutive nights over one place under one sky. The Sun, the Moon and every term of
// the sky's brightness that does not depend on the comet are computed here once per
// minute and night for every comet; judging a comet then costs its own path and, for the
// minutes it could be seen at all, the comet's own part of the chain. Judging reads the
// span and changes nothing: many comets may be judged on several threads at once.
class DetectableNights {
  public:
    static constexpr int mostNights = ObservingSpan::mostNights;

    // 1 to mostNights nights from `first`; the nights' skies are computed on up to
    // `threads` threads at once. `settings` in their ranges (sky_settings.h). No minute
    // before `from` is judged (the rest of tonight).
    DetectableNights(const Place& place, const SkySettings& settings, Night first, int nights,
                     unsigned threads = 1, UtMinute from = 0);
    ~DetectableNights();
    DetectableNights(DetectableNights&&) noexcept;
    DetectableNights& operator=(DetectableNights&&) noexcept;

    const Place& place() const;
    const SkySettings& settings() const;
    Night first() const;
    int nights() const;

    // One window for each night with at least one detectable minute, in night order.
    std::vector<DetectableWindow> windows(const Orbit& orbit,
                                          const std::optional<Brightness>& brightness) const;
    // Whether any minute of the span is detectable (windows() not empty); stops at the
    // first such minute.
    bool anyDetectable(const Orbit& orbit, const std::optional<Brightness>& brightness) const;
    // Everything at `minute`, one of the span's nights' (clamped into them): judgeAt.
    MinuteJudgement at(const Orbit& orbit, const std::optional<Brightness>& brightness,
                       UtMinute minute) const;

  private:
    struct Span;
    std::unique_ptr<Span> span_;
};

// The windows of `count` comets, `comet(i)` giving the i-th (called on any of the
// threads; nothing for one that cannot be judged, which `take` then gets no windows for).
// They are judged on up to `threads` threads, a few comets at a time, and handed to
// `take(i, windows)` on the calling thread in list order, a batch at a time, so that what
// is held does not grow with the list. False when `stop` was set before the end; the
// judging then ends within a comet or so on each thread and `take` is called no more.
bool windowsOnThreads(const DetectableNights& nights, std::size_t count,
                      const std::function<std::optional<CometToJudge>(std::size_t)>& comet,
                      const std::function<void(std::size_t, std::vector<DetectableWindow>&&)>& take,
                      unsigned threads, const std::atomic<bool>& stop);
void windowsOnThreads(const DetectableNights& nights, std::size_t count,
                      const std::function<std::optional<CometToJudge>(std::size_t)>& comet,
                      const std::function<void(std::size_t, std::vector<DetectableWindow>&&)>& take,
                      unsigned threads);

}  // namespace varnel
