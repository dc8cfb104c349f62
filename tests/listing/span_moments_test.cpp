// The moments of an ephemeris over a span: how many, where they fall, how they read.
#include "listing/span_moments.h"

#include <gtest/gtest.h>

#include <cmath>

namespace varnel {
namespace {

TEST(SpanMoments, CountsTheMomentsNotPastTheLast) {
    struct Case {
        CalendarMoment from;
        CalendarMoment until;
        std::int64_t step;
        std::int64_t count;
        const char* last;
    };
    const Case cases[] = {
        {{2027, 1, 4}, {2027, 1, 4}, 30, 1, "2027-01-04T00:00Z"},
        {{2027, 1, 4}, {2027, 1, 5}, 360, 5, "2027-01-05T00:00Z"},
        {{2027, 1, 4}, {2027, 1, 4, 23, 59}, 360, 4, "2027-01-04T18:00Z"},
        // Weekly from a new year's evening to the next: 53 Thursdays.
        {{2026, 12, 31, 18}, {2027, 12, 31, 18}, 7 * 1440, 53, "2027-12-30T18:00Z"},
        // Across a month's end and a leap day, minute by minute.
        {{2028, 2, 29, 23, 58}, {2028, 3, 1, 0, 2}, 1, 5, "2028-03-01T00:02Z"},
        // Seconds: the last moment falls a step short when the end's seconds do.
        {{2027, 1, 4, 18, 0, 30}, {2027, 1, 4, 19, 0, 30}, 30, 3, "2027-01-04T19:00:30Z"},
        {{2027, 1, 4, 18, 0, 30}, {2027, 1, 4, 19, 0, 29}, 30, 2, "2027-01-04T18:30:30Z"},
    };
    for (const Case& c : cases) {
        const auto span = SpanMoments::of(c.from, c.until, c.step);
        ASSERT_TRUE(span) << c.last;
        EXPECT_EQ(span->count(), c.count) << c.last;
        EXPECT_EQ(span->text(span->count() - 1), c.last);
    }
}

TEST(SpanMoments, RefusesAnEndBeforeTheStartAndDaysTheCalendarLacks) {
    EXPECT_FALSE(SpanMoments::of({2027, 1, 4, 12}, {2027, 1, 4, 11, 59}, 30));
    EXPECT_FALSE(SpanMoments::of({2027, 1, 4, 12, 0, 10}, {2027, 1, 4, 12, 0, 9}, 30));
    EXPECT_FALSE(SpanMoments::of({2027, 2, 29}, {2027, 3, 1}, 30));
    EXPECT_FALSE(SpanMoments::of({2027, 1, 4}, {2027, 1, 5}, 0));
}

TEST(SpanMoments, EachMomentIsItsUtcMinuteInTt) {
    const auto span = SpanMoments::of({2027, 1, 4, 18}, {2027, 2, 4, 18}, 1440);
    ASSERT_TRUE(span);
    for (std::int64_t k = 0; k < span->count(); k += 10) {
        const CalendarMoment utc{2027, 1, 4 + static_cast<int>(k), 18};
        // julianDate takes a day past the month's end as the days after it.
        const double expected = *julianDateTtFromUtc({2027, 1, 4, 18}) + static_cast<double>(k);
        EXPECT_NEAR(span->julianDateTt(k), expected, 1e-8) << utc.day;
    }
}

TEST(StepMinutes, ReadsMinutesHoursAndDays) {
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"30m", 30},           {"6h", 360},           {"1d", 1440},
        {"7d", 10080},         {"90m", 90},           {"0m", std::nullopt},
        {"m", std::nullopt},   {"1w", std::nullopt},  {"1.5h", std::nullopt},
        {"-1d", std::nullopt}, {"+1d", std::nullopt}, {"1 d", std::nullopt},
        {"", std::nullopt},    {"d1", std::nullopt},  {"99999999999999999999d", std::nullopt}};
    for (const auto& [text, minutes] : cases) {
        EXPECT_EQ(stepMinutesOf(text), minutes) << text;
    }
}

}  // namespace
}  // namespace varnel
