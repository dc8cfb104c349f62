// What the visibility dialog shows of one comet: the judgement over the nights and the
// data of its two pictures.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/night_picture.h"
#include "app/span_picture.h"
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
    NightPictureData night;
    SpanPictureData span;
};

// The comet's brightness for the observing core, when its magnitude cells are numbers.
std::optional<Brightness> brightnessOf(const PreparedComet& comet);

// Judges one comet over `span`'s nights; the span computes each night's sky once for
// every comet judged in it.
VisibilityReport cometVisibility(std::string_view name, const PreparedComet& comet,
                                 const ObservingSpan& span);

}  // namespace varnel
