// What decides whether a comet can really be seen: the site's sky, the air, the
// instrument, the reserve a diffuse comet needs; and that judgement at one minute.
#pragma once

#include <optional>

#include "observing/instrument.h"
#include "observing/seen_magnitude.h"

namespace varnel {

struct ObservingConditions;  // night_sky.h

// The observer's sky and means. Every figure has the range it is taken in below.
struct SkySettings {
    // The site's moonless night sky at the zenith, V mag/arcsec², as a sky quality meter
    // reads it: about 18 in a city, 20 to 21 in a suburb, 21.5 to 22 in the country.
    double sky = 21.0;
    // The air's extinction, magnitudes per airmass: the same figure dims the comet (its
    // seen magnitude) and shapes the sky's glow.
    double extinction = extinctionPerAirmass;
    Instrument instrument;  // the eye unless told
    // How much brighter than the faintest star the comet must be, magnitudes: its light is
    // spread over its coma, and the element list gives no coma size.
    double reserve = 1.0;
    // The comet counts as up from this altitude, degrees (as list --observe's).
    double minAltitude = 10;
};

// The limits the place's conditions and the sky's settings both hold, the altitude a comet
// counts as up from and the air's extinction, taken from one to the other: `settings`
// following `conditions`, and `conditions` following `settings`.
SkySettings skyFor(const ObservingConditions& conditions, SkySettings settings);
ObservingConditions conditionsFor(const SkySettings& settings, ObservingConditions conditions);

inline constexpr double darkestSky = 22.5;  // mag/arcsec²
inline constexpr double brightestSky = 16;
inline constexpr double leastExtinction = 0.05;
inline constexpr double mostExtinction = 1;
inline constexpr double leastReserve = -2;
inline constexpr double mostReserve = 5;

// The geometry of one minute, as the judgement needs it. Degrees throughout; altitudes
// topocentric and without refraction.
struct MinuteGeometry {
    double sunAltitude = 0;  // of its centre
    double cometAltitude = 0;
    double moonAltitude = 0;
    double moonPhaseAngle = 0;  // 180 less the Moon's geocentric elongation from the Sun
    double moonDistance = 0;    // between the Moon and the comet, rho
};

// What one minute comes to for a comet of estimated magnitude `estimatedMagnitude`.
struct SkyVerdict {
    bool daylight = false;
    bool up = false;  // the comet at least minAltitude high
    // These with the comet above the horizon and no daylight; nothing else.
    std::optional<double> seenMagnitude;      // est + k X (Kasten and Young's airmass)
    std::optional<double> skyBrightness;      // at the comet, twilight and Moon in, mag/arcsec²
    std::optional<double> limitingMagnitude;  // the faintest star seen there, with the instrument
    std::optional<double> margin;             // limit - seen magnitude
    bool detectable = false;                  // up, no daylight, margin >= reserve
};

// limit - seen magnitude: how much brighter than the faintest visible star the comet is.
double margin(double limitingMagnitude, double seenMagnitude);
// Whether a minute is detectable: comet up, no daylight, margin at least the reserve.
bool detectable(bool up, bool daylight, double margin, double reserve);

// The sky at the comet, nL: the zenith's night sky with its twilight, spread and dimmed
// towards the comet's zenith distance, plus the Moon's scattered light while it is up.
double skyNanolambertsAt(const MinuteGeometry& geometry, const SkySettings& settings);

// The whole chain at one minute, step by step from the functions of sky_brightness.h and
// instrument.h: the reference the per-minute judgement of many comets is held to.
SkyVerdict judgeMinute(const MinuteGeometry& geometry, double estimatedMagnitude,
                       const SkySettings& settings);

}  // namespace varnel
