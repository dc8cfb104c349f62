// One comet's visibility from the place: what the dialog shows, from the observing core.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/night_picture.h"
#include "app/span_picture.h"
#include "observing/detectable_nights.h"
#include "observing/observing_span.h"
#include "selection/prepared_comets.h"

namespace varnel {

// What the visibility dialog shows of one comet: the observing core's judgement over the
// span of nights, and the pictures of its best night (or, when it is never up in
// darkness, of the span's first) and of the span.
struct VisibilityReport {
    std::string name;  // as the list shows it
    ObservingConditions conditions;
    Night firstNight;
    int nights = 1;
    bool orbitKnown = false;
    bool brightnessKnown = false;
    Visibility visibility;
    Night nightShown;
    // The place's sky and instrument; at the best moment the sky there, the limit and
    // the margin, and the windows of every night in which the comet is detectable.
    SkySettings sky;
    std::optional<SkyVerdict> skyAtBest;
    std::vector<DetectableWindow> windows;
    NightPictureData night;
    SpanPictureData span;
};

// The comet's brightness for the observing core, when its magnitude cells are numbers.
std::optional<Brightness> brightnessOf(const PreparedComet& comet);

// The window of `night` among the report's, if the comet is detectable in it.
const DetectableWindow* windowOf(const VisibilityReport& report, Night night);

// Judges one comet over `span`'s nights, under `sky` (its lowest altitude and extinction
// taken from the span's conditions); the span computes each night's sky once for every
// comet judged in it.
VisibilityReport cometVisibility(std::string_view name, const PreparedComet& comet,
                                 const ObservingSpan& span, SkySettings sky);

}  // namespace varnel
