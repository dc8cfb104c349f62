// The chain of the sky, the instrument and the margin at one minute; the limits the sky
// shares with the place's conditions.
#include "observing/sky_settings.h"

#include "observing/night_sky.h"
#include "observing/sky_brightness.h"

namespace varnel {

// Judges whether a comet shows against the sky at one minute, and copies the altitude limit and
// extinction between settings and conditions. judgeMinute takes the sky's brightness from
// skyNanolambertsAt, derives the instrument's limiting magnitude from it, and compares the margin
// over the comet's seen magnitude with the reserve. The two copying functions return changed
// copies, leaving the other fields as they were passed in.
SkySettings skyFor(const ObservingConditions& conditions, SkySettings settings) {
    settings.minAltitude = conditions.minAltitude;
    settings.extinction = conditions.extinction;
    return settings;
}

ObservingConditions conditionsFor(const SkySettings& settings, ObservingConditions conditions) {
    conditions.minAltitude = settings.minAltitude;
    conditions.extinction = settings.extinction;
    return conditions;
}

double margin(double limitingMagnitude, double seenMagnitude) {
    return limitingMagnitude - seenMagnitude;
}

bool detectable(bool up, bool daylight, double margin, double reserve) {
    // A margin equal to the reserve is enough: limit 12.0 and seen magnitude 10.5 pass a reserve
    // of 1.5.
    return up && !daylight && margin >= reserve;
}

double skyNanolambertsAt(const MinuteGeometry& g, const SkySettings& settings) {
    const double zenithDistance = 90 - g.cometAltitude;
    const double zenith = nanolambertsFromMagnitude(zenithSky(settings.sky, g.sunAltitude));
    double b = skyAt(zenith, zenithDistance, settings.extinction);
    if (g.moonAltitude > moonSetAltitude) {
        // Sky and moonlight are added in nanolamberts, which are linear; magnitudes could not be
        // summed this way.
        b += moonlight(g.moonPhaseAngle, g.moonDistance, 90 - g.moonAltitude, zenithDistance,
                       settings.extinction);
    }
    return b;
}

SkyVerdict judgeMinute(const MinuteGeometry& g, double estimatedMagnitude,
                       const SkySettings& settings) {
    SkyVerdict v;
    v.daylight = isDaylight(g.sunAltitude);
    v.up = g.cometAltitude >= settings.minAltitude;
    // Leaves the optional figures empty and detectable false, though up is already set. A comet
    // between the horizon and minAltitude still gets its figures but is not detectable.
    if (v.daylight || g.cometAltitude < 0) {
        return v;
    }
    const double b = skyNanolambertsAt(g, settings);
    v.skyBrightness = magnitudeFromNanolamberts(b);
    v.limitingMagnitude = thresholdLimit(backgroundInEyepiece(b, settings.instrument),
                                         instrumentGain(settings.instrument));
    v.seenMagnitude = seenMagnitude(estimatedMagnitude, g.cometAltitude, settings.extinction);
    v.margin = margin(*v.limitingMagnitude, *v.seenMagnitude);
    v.detectable = detectable(v.up, v.daylight, *v.margin, settings.reserve);
    return v;
}

}  // namespace varnel
