// One comet judged over a span of nights, and the points of its night and span pictures.
#include "app/comet_visibility.h"

#include <algorithm>

#include "app/visibility_texts.h"
#include "observing/sky_stretches.h"

namespace varnel {

namespace {

// The night's curves are drawn through a point every few minutes; the best minute is
// added to them, so the curve's top is where the best moment is.
constexpr int pictureStep = 5;

SkyKind kindOf(SkyState state) {
    switch (state) {
        case SkyState::day:
            return SkyKind::day;
        case SkyState::civilTwilight:
            return SkyKind::civilTwilight;
        case SkyState::twilight:
            return SkyKind::twilight;
        case SkyState::dark:
            return SkyKind::dark;
    }
    return SkyKind::day;
}

NightPictureData nightPicture(const ObservingSpan& span, std::size_t index, const Orbit& orbit,
                              const std::optional<Brightness>& brightness,
                              const std::optional<CometInSky>& best) {
    const NightSky& sky = span.nights()[index];
    const UtMinute first = sky.minutes().first;
    const auto at = [first](int offset) { return julianDateOfMinute(first + offset); };
    const std::vector<SkyStretch> stretches = skyStretches(sky);
    const MinuteRange shown = withoutDaylight(stretches);

    NightPictureData picture;
    picture.from = at(shown.first);
    picture.to = at(shown.end);
    picture.lowestAltitude = span.conditions().minAltitude;
    for (const SkyStretch& s : stretches) {
        picture.sky.push_back({at(s.minutes.first), at(s.minutes.end), kindOf(s.state)});
    }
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

SpanPictureData spanPicture(const Visibility& visibility) {
    SpanPictureData picture;
    for (const NightBest& night : visibility.nights) {
        const CivilDate date = dateOf(night.night);
        SpanNight shown{QDate(date.year, date.month, date.day), std::nullopt};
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
    if (!(comet.unusable & brightnessCells).empty()) {
        return std::nullopt;
    }
    return Brightness{comet.absoluteMagnitude, comet.slope};
}

VisibilityReport cometVisibility(std::string_view name, const PreparedComet& comet,
                                 const ObservingSpan& span) {
    VisibilityReport report;
    report.name = visibility_texts::shownName(name);
    report.conditions = span.conditions();
    report.firstNight = span.nights().front().night();
    report.nights = static_cast<int>(span.nights().size());
    report.nightShown = report.firstNight;
    report.orbitKnown = comet.orbit.has_value();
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
    report.night = nightPicture(span, index, *comet.orbit, brightness, report.visibility.best);
    report.span = spanPicture(report.visibility);
    if (!brightness && report.visibility.visible()) {
        report.span.note = QString::fromUtf8(visibility_texts::noMagnitude);
    }
    return report;
}

}  // namespace varnel
