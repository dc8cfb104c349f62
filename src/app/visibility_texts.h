// The sentences and values of a comet's visibility, each made in one place.
#pragma once

#include <QTimeZone>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/comet_visibility.h"

namespace varnel {

// The sentences and values of a comet's visibility, each made here.
namespace visibility_texts {

// A comet's name as the list shows it: without its fill and surrounding spaces, and with
// any character a menu or title would act on written out.
std::string shownName(std::string_view nameText);

// The list menu's entry for the comet under the pointer, and the same entry, disabled,
// before a place is set.
std::string menuEntry(std::string_view name);
inline constexpr const char* noPlaceYet = "Set a place in Tick by criteria\u2026 first";

std::string dialogTitle(std::string_view name);

// What stands for a seen or estimated magnitude the list does not give.
inline constexpr const char* noMagnitude = "unknown: the list gives no usable magnitude";
// The "Detectable" line of a comet with no detectable minute in the span.
inline constexpr const char* notDetectable = "not detectable in these nights";

// A figure with `decimals` decimals: "12.35".
std::string fixed(double value, int decimals);
// "21:40": a minute on the clock of `zone`, or on UT's.
std::string clockText(UtMinute minute, const QTimeZone& zone, bool ut);

// "19:05–21:40 local time, 18:05–20:40 UT": a night's detectable window.
std::string windowText(const DetectableWindow& window, const QTimeZone& zone);

// "SW, 224°": the compass point (observing/compass.h) and the whole degrees.
std::string azimuthText(double azimuth);

// What the dialog says about where and when it looked: the place, the limits, the nights.
std::string conditionsLine(const VisibilityReport& report);

// The captions over the pictures: "The night of 2026-03-10 (local time)", "Each night's
// best, 2026-03-10 to 2026-04-08".
std::string nightCaption(const VisibilityReport& report);
std::string spanCaption(const VisibilityReport& report);

// The lines of the dialog, a label and a value each; a comet never up in darkness in the
// span, or without an orbit, gets one line saying so.
std::vector<std::pair<std::string, std::string>> lines(const VisibilityReport& report,
                                                       const QTimeZone& zone);

}  // namespace visibility_texts

}  // namespace varnel
