// Tests of the time scales and of where a comet is seen: the Earth, oppositions, light time,
// the estimated magnitude.
#include "ephemeris/sighting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "ephemeris/time_scales.h"
#include "support/orbit_towards.h"

using namespace varnel;
using varnel::test::perihelionTowards;

namespace {

constexpr double degree = std::numbers::pi / 180;
constexpr double obliquity = 84381.448 / 3600 * degree;

double degreesOf(double radians) {
    return radians / degree;
}

}  // namespace

TEST(TimeScales, JulianDatesOfTheGregorianCalendar) {
    struct Case {
        int year, month;
        double day, julianDate;
    };
    const std::vector<Case> cases = {
        {2000, 1, 1.5, 2451545.0},     // J2000
        {1957, 10, 4.81, 2436116.31},  // Meeus, example 7.a
        {2026, 1, 1.0, 2461041.5},
        {2024, 2, 30.0, 2460370.5},  // a day past the month's end is 1 March
        {2026, 3, 0.5, 2461100.0},   // day 0 is the last of February
    };
    for (const Case& c : cases) {
        const auto jd = julianDate(c.year, c.month, c.day);
        ASSERT_TRUE(jd) << c.year << "-" << c.month;
        EXPECT_NEAR(*jd, c.julianDate, 1e-9) << c.year << "-" << c.month << "-" << c.day;
    }
    EXPECT_FALSE(julianDate(2026, 13, 1));
    EXPECT_FALSE(julianDate(2026, 0, 1));
    EXPECT_FALSE(julianDate(-5000, 1, 1));
    EXPECT_FALSE(julianDate(2026, 1, NAN));
}

TEST(TimeScales, UtcMomentsBecomeTtWithTheLeapSeconds) {
    constexpr double second = 1.0 / 86400;
    struct Case {
        CalendarMoment utc;
        double ttMinusUtc;  // seconds
    };
    const std::vector<Case> cases = {
        {{2026, 1, 1, 0, 0, 0}, 69.184},  // 37 leap seconds since 1972
        {{1999, 6, 1, 12, 0, 0}, 64.184},
        {{1985, 1, 1, 0, 0, 0}, 54.184},
        {{1950, 1, 1, 0, 0, 0}, 32.184},  // before UTC
    };
    for (const Case& c : cases) {
        const auto tt = julianDateTtFromUtc(c.utc);
        const auto civil = julianDate(c.utc.year, c.utc.month,
                                      c.utc.day + (c.utc.hour * 60.0 + c.utc.minute) / 1440.0);
        ASSERT_TRUE(tt && civil) << c.utc.year;
        EXPECT_NEAR((*tt - *civil) / second, c.ttMinusUtc, 1e-3) << c.utc.year;
    }
    EXPECT_FALSE(julianDateTtFromUtc({2026, 2, 29, 0, 0, 0}));
    EXPECT_FALSE(julianDateTtFromUtc({2026, 1, 1, 24, 0, 0}));
    EXPECT_FALSE(julianDateTtFromUtc({2026, 1, 1, 12, 60, 0}));
    EXPECT_FALSE(julianDateTtFromUtc({2026, 13, 1, 0, 0, 0}));
}

TEST(TimeScales, TtGoesBackToTheUtItCameFrom) {
    constexpr double millisecond = 1.0 / 86'400'000;
    for (const double ut : {2433282.5, 2451545.0, 2461041.5, 2488069.5}) {  // 1950 to 2100
        const double tt = julianDateTtFromUt(ut);
        EXPECT_GT(tt - ut, 32 / 86400.0) << ut;
        EXPECT_NEAR(julianDateUtFromTt(tt), ut, millisecond) << ut;
    }
}

TEST(TimeScales, UnixTimeIsAJulianDateCountedInMillisecondsFrom1970) {
    struct Case {
        std::int64_t milliseconds;
        double julianDate;
    };
    const std::vector<Case> cases = {
        {0, 2440587.5},                         // 1970-01-01 00:00
        {946'728'000'000, 2451545.0},           // J2000, 2000-01-01 12:00
        {1'767'225'600'000, 2461041.5},         // 2026-01-01 00:00
        {1'767'269'045'123, 2461042.00283707},  // 2026-01-01 12:04:05.123
        {-86'400'000, 2440586.5},               // the day before 1970
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(julianDateOfUnixMilliseconds(c.milliseconds), c.julianDate, 1e-8)
            << c.milliseconds;
        // Back to the very millisecond, as the window's times are shown.
        EXPECT_EQ(unixMillisecondsOf(julianDateOfUnixMilliseconds(c.milliseconds)), c.milliseconds);
    }
    // The clock is read as Unix time: some moment of this century.
    EXPECT_GT(julianDateUtNow(), 2451545.0);
    EXPECT_LT(julianDateUtNow(), 2488070.0);
}

TEST(Sighting, TheEarthKeepsItsDistanceFromTheSun) {
    // Perihelion early in January, aphelion early in July.
    const ObservingMoment january(*julianDate(2026, 1, 3.7));
    const ObservingMoment july(*julianDate(2026, 7, 6.8));
    EXPECT_NEAR(norm(january.earth()), 0.98330, 1e-4);
    EXPECT_NEAR(norm(july.earth()), 1.01669, 1e-4);
    // Near the ecliptic, in equatorial axes: z / y close to tan(obliquity).
    const Vector3 e = january.earth();
    EXPECT_NEAR(
        std::atan2(e.z, e.y),
        std::atan2(std::sin(obliquity), std::cos(obliquity)) + (e.y < 0 ? -std::numbers::pi : 0),
        1e-4);
}

TEST(Sighting, OppositionAndConjunction) {
    const double when = *julianDate(2026, 3, 20.5);
    const ObservingMoment moment(when);
    const Vector3 earth = moment.earth();
    const double au = norm(earth);
    const Vector3 antiSun = (1 / au) * earth;

    // A comet at perihelion 2 AU out, straight behind the Earth.
    const auto opposite = Orbit::fromElements(perihelionTowards(antiSun, 2 * au, when));
    ASSERT_TRUE(opposite);
    const Sighting o = moment.sight(*opposite);
    EXPECT_NEAR(o.sunDistance, 2 * au, 1e-8);
    EXPECT_NEAR(o.earthDistance, au, 1e-8);
    // Eight minutes of light time move it 0.004 degrees off the anti-Sun point.
    EXPECT_GT(o.elongation, 179.99);
    EXPECT_NEAR(o.rightAscension, std::fmod(degreesOf(std::atan2(earth.y, earth.x)) + 360, 360),
                0.01);
    EXPECT_NEAR(o.declination, degreesOf(std::asin(antiSun.z)), 0.01);

    // The same behind the Sun.
    const auto behind = Orbit::fromElements(perihelionTowards(-1.0 * antiSun, 2 * au, when));
    const Sighting b = moment.sight(*behind);
    EXPECT_NEAR(b.earthDistance, 3 * au, 1e-7);
    EXPECT_LT(b.elongation, 0.01);
}

TEST(Sighting, TheCometIsSeenWhereItWasWhenItsLightLeft) {
    OrbitalElements elements;
    elements.perihelionTime = *julianDate(2026, 5, 1.0);
    elements.perihelionDistance = 0.4;
    elements.eccentricity = 0.999;
    elements.inclination = 40;
    elements.ascendingNode = 200;
    elements.argPerihelion = 10;
    const auto orbit = Orbit::fromElements(elements);
    const double when = *julianDate(2026, 4, 20.25);
    const ObservingMoment moment(when);
    const Sighting s = moment.sight(*orbit);
    const double lightDays = s.earthDistance * 499.004783836 / 86400;
    const Vector3 then = orbit->at(when - lightDays).position;
    // One iteration of the light time leaves it out by (v / c) of itself: 2e-8 AU here.
    EXPECT_NEAR(s.sunDistance, norm(then), 1e-7);
    EXPECT_NEAR(s.earthDistance, norm(then - moment.earth()), 1e-7);
    // and not where it is now: a comet this fast moves measurably meanwhile
    EXPECT_GT(std::fabs(norm(orbit->at(when).position - moment.earth()) - s.earthDistance), 1e-6);
}

TEST(Sighting, EstimatedMagnitudeFollowsTheCometLaw) {
    EXPECT_DOUBLE_EQ(estimatedMagnitude(5, 4, 1, 1), 5);
    EXPECT_NEAR(estimatedMagnitude(5, 4, 2, 1), 5 + 10 * std::log10(2.0), 1e-12);
    EXPECT_NEAR(estimatedMagnitude(5, 4, 1, 0.1), 0, 1e-12);
    EXPECT_NEAR(estimatedMagnitude(11, 2, 3, 2), 11 + 5 * std::log10(2.0) + 5 * std::log10(3.0),
                1e-12);
}
