#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "observing/sky_stretches.h"

namespace varnel {
namespace {

std::vector<SkyState> statesOf(const std::vector<SkyStretch>& stretches) {
    std::vector<SkyState> states;
    states.reserve(stretches.size());
    for (const SkyStretch& s : stretches) {
        states.push_back(s.state);
    }
    return states;
}

// The stretches of a night in order, and where the evening's daylight ends and the
// morning's begins, at a mid-latitude place, in the polar day and in the polar night.
TEST(SkyStretches, FollowTheSunFromDaylightThroughTwilightToDarknessAndBack) {
    using enum SkyState;
    struct Case {
        std::string name;
        double latitude;
        int month;
        double sunBelow;
        std::vector<SkyState> states;
    };
    const std::vector<Case> cases = {
        {"Munich, December",
         48.14,
         12,
         -12,
         {day, civilTwilight, twilight, dark, twilight, civilTwilight, day}},
        // A limit above civil twilight's end leaves no twilight beyond it.
        {"Munich, December, dark under -3",
         48.14,
         12,
         -3,
         {day, civilTwilight, dark, civilTwilight, day}},
        {"70 north, June", 70, 6, -12, {day}},
        {"70 north, December",
         70,
         12,
         -12,
         {civilTwilight, twilight, dark, twilight, civilTwilight}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObservingConditions conditions;
        conditions.place = {c.latitude, 11.58, 0};
        conditions.sunBelow = c.sunBelow;
        const NightSky sky(conditions, *nightOf({2026, c.month, 20}));
        const std::vector<SkyStretch> stretches = skyStretches(sky);
        EXPECT_EQ(statesOf(stretches), c.states);
        ASSERT_FALSE(stretches.empty());
        EXPECT_EQ(stretches.front().minutes.first, 0);
        EXPECT_EQ(stretches.back().minutes.end, minutesPerDay);
        for (std::size_t i = 1; i < stretches.size(); ++i) {
            EXPECT_EQ(stretches[i].minutes.first, stretches[i - 1].minutes.end);
        }
        // Each minute's state agrees with the Sun and the night's darkness.
        for (const SkyStretch& s : stretches) {
            for (int offset = s.minutes.first; offset < s.minutes.end; ++offset) {
                EXPECT_EQ(s.state == dark, sky.dark(offset)) << offset;
                EXPECT_EQ(s.state == day, sky.sunAltitude(offset) >= 0) << offset;
            }
        }

        const MinuteRange shown = withoutDaylight(stretches);
        if (c.states.front() == day && c.states.size() > 1) {
            EXPECT_EQ(shown.first, stretches[1].minutes.first);
            EXPECT_EQ(shown.end, stretches[stretches.size() - 2].minutes.end);
        } else {
            EXPECT_EQ(shown.first, 0);
            EXPECT_EQ(shown.end, minutesPerDay);
        }
    }
}

}  // namespace
}  // namespace varnel
