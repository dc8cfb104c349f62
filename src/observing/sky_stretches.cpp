// The night's minutes walked once into stretches of the same sky, and the span between daylights.
#include "observing/sky_stretches.h"

namespace varnel {

namespace {

// Sorts each minute of the night into one of four sky states and joins equal neighbours into
// stretches, which then give the span outside daylight. Darkness is asked first, so it wins even
// with the Sun above -6 degrees; a Sun at exactly 0 counts as day.
SkyState stateAt(const NightSky& sky, int offset) {
    if (sky.dark(offset)) {
        return SkyState::dark;
    }
    const double sun = sky.sunAltitude(offset);
    if (sun >= 0) {
        return SkyState::day;
    }
    return sun >= civilTwilightDepth ? SkyState::civilTwilight : SkyState::twilight;
}

}  // namespace

std::vector<SkyStretch> skyStretches(const NightSky& sky) {
    std::vector<SkyStretch> stretches;
    for (int offset = 0; offset < minutesPerDay; ++offset) {
        const SkyState state = stateAt(sky, offset);
        if (!stretches.empty() && stretches.back().state == state) {
            ++stretches.back().minutes.end;
        } else {
            stretches.push_back({{offset, offset + 1}, state});
        }
    }
    return stretches;
}

// Only the outer ends count: day between two darker stretches stays inside the range. With day at
// [0, 300) and [1000, 1440), the result is [300, 1000).
MinuteRange withoutDaylight(const std::vector<SkyStretch>& stretches) {
    MinuteRange range{-1, -1};
    for (const SkyStretch& s : stretches) {
        if (s.state != SkyState::day) {
            range.first = range.first < 0 ? s.minutes.first : range.first;
            range.end = s.minutes.end;
        }
    }
    if (range.first < 0 || (range.first == 0 && range.end == minutesPerDay)) {
        return {0, minutesPerDay};
    }
    return range;
}

}  // namespace varnel
