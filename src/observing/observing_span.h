// ObservingSpan: nights in a row from one place, computed once and read by every comet judged
// in them, and what a judging finds: a comet's sky at a minute, its best moment each night.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "ephemeris/orbit.h"
#include "observing/local_sky.h"
#include "observing/night_sky.h"
#include "observing/nights.h"

namespace varnel {

// What the estimated magnitude is made from: H and G of m = H + 5 log Delta + 2.5 G log r.
struct Brightness {
    double absoluteMagnitude = 0;
    double slope = 0;
};

// A comet and the sky around it at one minute, seen from the place.
struct CometInSky {
    UtMinute minute = 0;
    Horizontal comet;
    // Nothing without the comet's brightness; the seen one nothing too below the horizon.
    std::optional<double> estimatedMagnitude;
    std::optional<double> seenMagnitude;
    bool dark = false;
    bool up = false;
    double sunAltitude = 0;
    Horizontal moon;
    double moonIlluminated = 0;  // 0 to 1
    double moonDistance = 0;     // from the comet, degrees
};

// A comet's best moment of one night: the dark minute, with the comet up, at which it
// looks brightest.
struct NightBest {
    Night night;
    std::optional<UtMinute> minute;  // nothing when it is never up in darkness that night
    double altitude = 0;
    std::optional<double> seenMagnitude;  // nothing without the comet's brightness
};

// A comet over a span of nights.
struct Visibility {
    std::vector<NightBest> nights;  // one per night, in order
    // At the best moment of the span (the least seen magnitude; without the comet's
    // brightness, the least airmass), the earliest of equals; nothing when the comet is
    // never up in darkness.
    std::optional<CometInSky> best;
    std::optional<Night> bestNight;
    int darkMinutesUp = 0;  // of the best night

    bool visible() const { return best.has_value(); }
};

// Nights in a row from one place, their skies computed once for every comet judged in
// them. Judging a comet reads the span and changes nothing, so many comets may be judged
// on several threads at once.
class ObservingSpan {
  public:
    static constexpr int mostNights = 366;

    // 1 to mostNights nights from `first`.
    ObservingSpan(const ObservingConditions& conditions, Night first, int nights);
    // The span of nights' skies computed elsewhere (several at once, say): consecutive
    // nights of one place and its limits, at least one.
    explicit ObservingSpan(std::vector<NightSky> nights) : nights_(std::move(nights)) {}

    const ObservingConditions& conditions() const { return nights_.front().conditions(); }
    const std::vector<NightSky>& nights() const { return nights_; }

    // Whole minutes judged: darkness and being up at each, the best moment found among
    // every dark minute of the span (sampled every few minutes, then minute by minute
    // around the best sample and wherever being up changes).
    Visibility observe(const Orbit& orbit, const std::optional<Brightness>& brightness) const;

    // Everything at one minute of the span's nights.
    CometInSky at(const Orbit& orbit, const std::optional<Brightness>& brightness,
                  UtMinute minute) const;

    // The comet and its sky through night `night` of the span (0 for the first), every
    // `stepMinutes` minutes from the night's first minute: for a picture of the night.
    std::vector<CometInSky> throughNight(const Orbit& orbit,
                                         const std::optional<Brightness>& brightness,
                                         std::size_t night, int stepMinutes) const;

  private:
    std::vector<NightSky> nights_;
};

// The night a span starts with when none is named: the first whose darkness has not
// ended at the UT moment `now` (a night without darkness ends as it begins), so in the
// small hours the night in progress, in the morning the coming one.
Night firstNightAt(const ObservingConditions& conditions, double nowJulianDateUt);

}  // namespace varnel
