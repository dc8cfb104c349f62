// One comet judged over the nights for its dialog: the lines' figures and the pictures.
#include "app/comet_visibility.h"

#include <algorithm>

#include "app/qt_moments.h"
#include "app/visibility_texts.h"
#include "observing/sky_brightness.h"
#include "observing/sky_stretches.h"
#include "parallel/cores.h"

namespace varnel {

namespace {

// The night's curves are drawn through a point every few minutes; the best minute is
// added to them, so the curve's top is where the best moment is.
constexpr int pictureStep = 5;

// The sky as astronomers name it by the Sun's altitude, whatever the criteria call dark.
SkyKind kindAt(double sunAltitude) {
    // The picture spans the night between the Sun's setting and rising, as its stretches do.
    if (sunAltitude >= 0) {
        return SkyKind::day;
    }
    if (sunAltitude >= -6) {
        return SkyKind::civilTwilight;
    }
    if (sunAltitude >= -12) {
        return SkyKind::twilight;
    }
    if (sunAltitude >= astronomicalNightSunAltitude) {
        return SkyKind::astronomicalTwilight;
    }
    return SkyKind::dark;
}

// The seen magnitude and the faintest the comet may be to be detected, every minute the
// comet is above the horizon out of daylight, and the stretches of detectable minutes:
// drawn minute by minute, so the curves cross where the detectable window begins and ends.
void addMagnitudes(NightPictureData& picture, const NightSky& sky, const SkySettings& settings,
                   const Orbit& orbit, const std::optional<Brightness>& brightness,
                   const MinuteRange& shown) {
    picture.reserve = settings.reserve;
    if (!brightness) {
        return;
    }
    const UtMinute first = sky.minutes().first;
    std::optional<double> detectableFrom;
    double lastTime = 0;
    for (int offset = shown.first; offset < shown.end; ++offset) {
        const MinuteJudgement minute = judgeAt(sky, settings, orbit, brightness, offset);
        const double time = julianDateOfMinute(first + offset);
        const SkyVerdict& v = minute.verdict;
        if (v.seenMagnitude && v.limitingMagnitude) {
            picture.magnitudes.push_back(
                {time, *v.seenMagnitude, *v.limitingMagnitude - settings.reserve});
        }
        if (v.detectable && !detectableFrom) {
            detectableFrom = time;
        }
        if (!v.detectable && detectableFrom) {
            picture.detectable.push_back({*detectableFrom, lastTime});
            detectableFrom.reset();
        }
        lastTime = time;
    }
    if (detectableFrom) {
        picture.detectable.push_back({*detectableFrom, lastTime});
    }
}

NightPictureData nightPicture(const ObservingSpan& span, std::size_t index, const Orbit& orbit,
                              const std::optional<Brightness>& brightness,
                              const std::optional<CometInSky>& best, const SkySettings& settings) {
    const NightSky& sky = span.nights()[index];
    const UtMinute first = sky.minutes().first;
    const auto at = [first](int offset) { return julianDateOfMinute(first + offset); };
    const std::vector<SkyStretch> stretches = skyStretches(sky);
    const MinuteRange shown = withoutDaylight(stretches);

    NightPictureData picture;
    picture.from = at(shown.first);
    picture.to = at(shown.end);
    picture.lowestAltitude = span.conditions().minAltitude;
    const int minutes = static_cast<int>(sky.minutes().end - first);
    for (int offset = 0; offset < minutes;) {
        const SkyKind kind = kindAt(sky.sunAltitude(offset));
        int end = offset + 1;
        while (end < minutes && kindAt(sky.sunAltitude(end)) == kind) {
            ++end;
        }
        picture.sky.push_back({at(offset), at(end), kind});
        offset = end;
    }
    addMagnitudes(picture, sky, settings, orbit, brightness, shown);
    for (const CometInSky& point : span.throughNight(orbit, brightness, index, pictureStep)) {
        const auto offset = static_cast<int>(point.minute - first);
        if (best && best->minute > point.minute - pictureStep && best->minute < point.minute) {
            picture.comet.push_back({julianDateOfMinute(best->minute), best->comet.altitude});
        }
        if (offset >= shown.first - pictureStep && offset <= shown.end + pictureStep) {
            picture.comet.push_back({julianDateOfMinute(point.minute), point.comet.altitude});
            picture.moon.push_back({julianDateOfMinute(point.minute), point.moon.altitude});
        }
    }
    if (best) {
        picture.best = AltitudeSample{julianDateOfMinute(best->minute), best->comet.altitude};
    }
    return picture;
}

SpanPictureData spanPicture(const Visibility& visibility,
                            const std::vector<DetectableWindow>& windows) {
    SpanPictureData picture;
    for (const NightBest& night : visibility.nights) {
        SpanNight shown{dateOfNight(night.night), std::nullopt};
        shown.detectable = std::any_of(windows.begin(), windows.end(),
                                       [&night](const auto& w) { return w.night == night.night; });
        if (night.minute) {
            shown.seenMagnitude = night.seenMagnitude;
        }
        if (visibility.bestNight && night.night == *visibility.bestNight) {
            picture.best = picture.nights.size();
        }
        picture.nights.push_back(shown);
    }
    return picture;
}

}  // namespace

std::optional<Brightness> brightnessOf(const PreparedComet& comet) {
    // One unusable cell among the brightness cells is enough to leave the brightness unknown;
    // other unusable cells do not matter here.
    if (!(comet.unusable & brightnessCells).empty()) {
        return std::nullopt;
    }
    return Brightness{comet.absoluteMagnitude, comet.slope};
}

const DetectableWindow* windowOf(const VisibilityReport& report, Night night) {
    for (const DetectableWindow& window : report.windows) {
        if (window.night == night) {
            return &window;
        }
    }
    return nullptr;
}

VisibilityReport cometVisibility(std::string_view name, const PreparedComet& comet,
                                 const ObservingSpan& span, SkySettings sky) {
    VisibilityReport report;
    report.name = visibility_texts::shownName(name);
    report.conditions = span.conditions();
    report.firstNight = span.nights().front().night();
    report.nights = static_cast<int>(span.nights().size());
    report.nightShown = report.firstNight;
    report.orbitKnown = comet.orbit.has_value();
    // The place's limits are the one source of the sky's: its altitude and its air.
    sky = skyFor(report.conditions, sky);
    report.sky = sky;
    const std::optional<Brightness> brightness = brightnessOf(comet);
    report.brightnessKnown = brightness.has_value();
    if (!comet.orbit) {
        return report;
    }
    report.visibility = span.observe(*comet.orbit, brightness);
    std::size_t index = 0;
    if (report.visibility.bestNight) {
        report.nightShown = *report.visibility.bestNight;
        index = static_cast<std::size_t>(report.nightShown.day - report.firstNight.day);
    }
    if (brightness) {
        const DetectableNights nights(report.conditions.place, sky, report.firstNight,
                                      report.nights, usableCores(), report.conditions.from);
        report.windows = nights.windows(*comet.orbit, brightness);
    }
    report.skyAtBest = skyAtBest(span, report.visibility, sky, *comet.orbit, brightness);
    report.night = nightPicture(span, index, *comet.orbit, brightness, report.visibility.best, sky);
    report.span = spanPicture(report.visibility, report.windows);
    if (!brightness && report.visibility.visible()) {
        report.span.note = QString::fromUtf8(visibility_texts::noMagnitude);
    }
    return report;
}

}  // namespace varnel
