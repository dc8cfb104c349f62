// A night's minutes in stretches of day, civil twilight, twilight and darkness, and the span
// without daylight.
#pragma once

#include <vector>

#include "observing/night_sky.h"

namespace varnel {

// How bright the sky of a minute is, by the Sun's centre: above the horizon, day; down to
// 6 degrees below it (or to the darkness limit, when that is higher), civil twilight;
// then twilight until the night's darkness begins (see NightSky::dark).
enum class SkyState { day, civilTwilight, twilight, dark };

inline constexpr double civilTwilightDepth = -6;

// Minutes of a night in the same state, [first, end) from its first minute.
struct SkyStretch {
    MinuteRange minutes;
    SkyState state = SkyState::day;
};

// The night's minutes in stretches, in order, together the whole night.
std::vector<SkyStretch> skyStretches(const NightSky& sky);

// From the evening's end of daylight to the morning's start: the first minute the Sun is
// down to the last, plus one. The whole night when the Sun never sets, or never rises.
MinuteRange withoutDaylight(const std::vector<SkyStretch>& stretches);

}  // namespace varnel
