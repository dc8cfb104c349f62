#include "observing/nights.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "observing/night_sky.h"
#include "observing/observing_span.h"

using namespace varnel;

namespace {

UtMinute at(int year, int month, int day, int hour, int minute) {
    return *minuteOf({{year, month, day}, hour, minute});
}

std::string shown(UtMinute minute) {
    const CivilMinute c = civilMinuteOf(minute);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", c.date.year, c.date.month,
                  c.date.day, c.hour, c.minute);
    return text;
}

}  // namespace

TEST(Nights, RunFromLocalMeanNoonToLocalMeanNoon) {
    struct Case {
        double longitude;
        std::string firstMinute;  // UT, of the night of 2026-12-18
    };
    const std::vector<Case> cases = {
        {0, "2026-12-18 12:00"},     {170, "2026-12-18 00:40"},  // 11 h 20 min east of Greenwich
        {-170, "2026-12-18 23:20"},                              // and west
        {11.58, "2026-12-18 11:14"},  // noon at 11:13.68: the first whole minute after it
        {350, "2026-12-18 12:40"},    // 10 degrees west, counted the long way round
        {180, "2026-12-18 00:00"},   {-180, "2026-12-19 00:00"},
    };
    const Night night = *nightOf({2026, 12, 18});
    for (const Case& c : cases) {
        const NightMinutes m = minutesOf(night, c.longitude);
        EXPECT_EQ(shown(m.first), c.firstMinute) << c.longitude;
        EXPECT_EQ(m.end - m.first, minutesPerDay) << c.longitude;
        // The last minute before it belongs to the night before; the night's own last
        // minute to the night itself.
        EXPECT_EQ(nightAt(julianDateOfMinute(m.first), c.longitude), night) << c.longitude;
        EXPECT_EQ(nightAt(julianDateOfMinute(m.end - 1), c.longitude), night) << c.longitude;
        EXPECT_EQ(nightAt(julianDateOfMinute(m.first - 1), c.longitude).day, night.day - 1)
            << c.longitude;
        EXPECT_EQ(nightAt(julianDateOfMinute(m.end), c.longitude).day, night.day + 1)
            << c.longitude;
    }
}

TEST(Nights, DatesAndMinutesOfTheCalendar) {
    EXPECT_EQ(nightOf({1858, 11, 17})->day, 0);
    EXPECT_EQ(nightOf({2000, 1, 1})->day, 51544);
    EXPECT_EQ(dateOf(*nightOf({2024, 2, 29})), (CivilDate{2024, 2, 29}));
    EXPECT_FALSE(nightOf({2026, 2, 29}));
    EXPECT_FALSE(nightOf({2026, 4, 31}));
    EXPECT_FALSE(nightOf({2026, 13, 1}));
    EXPECT_EQ(shown(at(2026, 12, 31, 23, 59) + 1), "2027-01-01 00:00");
    EXPECT_EQ(shown(at(1858, 11, 17, 0, 0) - 1), "1858-11-16 23:59");
    EXPECT_FALSE(minuteOf({{2026, 1, 1}, 24, 0}));
    EXPECT_FALSE(minuteOf({{2026, 1, 1}, 12, 60}));
}

TEST(Nights, WithoutANamedNightTheSpanStartsWithOneWhoseDarknessGoesOn) {
    struct Case {
        std::string what;
        Place place;
        UtMinute now;
        CivilDate expected;
    };
    // Local mean time is UT + longitude / 15 h: 02:00 at 170 E is 14:40 UT the day before.
    const std::vector<Case> cases = {
        {"02:00 at Greenwich", {51.5, 0, 0}, at(2026, 12, 18, 2, 0), {2026, 12, 17}},
        {"10:00 at Greenwich", {51.5, 0, 0}, at(2026, 12, 18, 10, 0), {2026, 12, 18}},
        {"15:00 at Greenwich", {51.5, 0, 0}, at(2026, 12, 18, 15, 0), {2026, 12, 18}},
        {"02:00 at 170 E", {-43.5, 170, 0}, at(2026, 12, 17, 14, 40), {2026, 12, 17}},
        {"10:00 at 170 E", {-43.5, 170, 0}, at(2026, 12, 17, 22, 40), {2026, 12, 18}},
        {"02:00 at 170 W", {64.8, -170, 0}, at(2026, 12, 18, 13, 20), {2026, 12, 17}},
        {"10:00 at 170 W", {64.8, -170, 0}, at(2026, 12, 18, 21, 20), {2026, 12, 18}},
        // June at 70 N has no darkness: its night has ended as it began.
        {"02:00 at 70 N in June", {70, 0, 0}, at(2026, 6, 18, 2, 0), {2026, 6, 18}},
    };
    for (const Case& c : cases) {
        ObservingConditions conditions;
        conditions.place = c.place;
        const Night night = firstNightAt(conditions, julianDateOfMinute(c.now));
        EXPECT_EQ(dateOf(night), c.expected) << c.what;
    }
}

TEST(Nights, ASpanThatStartsNowJudgesOnlyTheRestOfTonight) {
    struct Case {
        std::string what;
        UtMinute from;
        std::string firstDark;  // UT; empty when no minute of the night is dark
    };
    // Munich in December: dark from about 17:00 to 05:40 UT.
    const std::vector<Case> cases = {
        {"the night from its start", 0, "2026-12-17 16:38"},
        {"at 15:00, before the evening", at(2026, 12, 17, 15, 0), "2026-12-17 16:38"},
        {"at 00:23 local time", at(2026, 12, 17, 23, 23), "2026-12-17 23:23"},
        {"after the darkness", at(2026, 12, 18, 6, 0), ""},
    };
    for (const Case& c : cases) {
        ObservingConditions conditions;
        conditions.place = {48.14, 11.58, 520};
        conditions.from = c.from;
        const NightSky sky(conditions, *nightOf({2026, 12, 17}));
        const std::string firstDark =
            sky.darkness().empty() ? "" : shown(sky.minutes().first + sky.darkness().front().first);
        EXPECT_EQ(firstDark, c.firstDark) << c.what;
        if (c.from > sky.minutes().first) {
            EXPECT_FALSE(sky.dark(static_cast<int>(c.from - sky.minutes().first) - 1)) << c.what;
        }
    }
    // The whole minute a moment falls in, as the clock would show it.
    EXPECT_EQ(shown(minuteAt(julianDateOfMinute(at(2027, 1, 4, 0, 23)) + 30.0 / 86400)),
              "2027-01-04 00:23");
    // After the darkness the span is tomorrow's night.
    ObservingConditions after;
    after.place = {48.14, 11.58, 520};
    after.from = at(2026, 12, 18, 6, 0);
    EXPECT_EQ(dateOf(firstNightAt(after, julianDateOfMinute(after.from))),
              (CivilDate{2026, 12, 18}));
}
