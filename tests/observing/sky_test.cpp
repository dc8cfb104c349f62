#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "ephemeris/sighting.h"
#include "ephemeris/time_scales.h"
#include "observing/night_sky.h"
#include "observing/observing_span.h"
#include "observing/seen_magnitude.h"
#include "support/orbit_towards.h"

using namespace varnel;
using varnel::test::perihelionTowards;

namespace {

constexpr double degree = std::numbers::pi / 180;

Night nightOn(int year, int month, int day) {
    return *nightOf({year, month, day});
}

UtMinute minuteAt(int year, int month, int day, int hour, int minute) {
    return *minuteOf({{year, month, day}, hour, minute});
}

ObservingConditions from(double latitude, double longitude, double height = 0) {
    ObservingConditions c;
    c.place = {latitude, longitude, height};
    return c;
}

// A comet that stands, at the UT minute `when`, `distance` AU from the Earth's centre in
// the direction `towards` (J2000 axes), at the perihelion of its orbit.
Orbit cometAt(Vector3 towards, double distance, UtMinute when, double eccentricity = 0.9) {
    const double tt = julianDateTtFromUt(julianDateOfMinute(when));
    const Vector3 place = ObservingMoment(tt).earth() + distance * towards;
    const double q = norm(place);
    return *Orbit::fromElements(perihelionTowards((1 / q) * place, q, tt, eccentricity));
}

Vector3 unit(double rightAscension, double declination) {
    return {std::cos(declination * degree) * std::cos(rightAscension * degree),
            std::cos(declination * degree) * std::sin(rightAscension * degree),
            std::sin(declination * degree)};
}

int darkMinutes(const NightSky& sky) {
    int minutes = 0;
    for (const MinuteRange& r : sky.darkness()) {
        minutes += r.end - r.first;
    }
    return minutes;
}

}  // namespace

// The Sun at the solstices of 2000, as the Astronomical Almanac for 2000 gives them:
// 21 June 01:48 UT and 21 December 13:37 UT, the Sun's declination then +-23.439 degrees
// (the obliquity of the ecliptic, 23 26' 21"). At a latitude phi the Sun then culminates
// at 90 - |phi - delta| and passes below the pole at |phi + delta| - 90; it is lower than
// h for 2 arccos((sin h - sin phi sin delta) / (cos phi cos delta)) / 15 hours less than a
// day. A tropical, a mid-latitude and a polar place; the polar one has no darkness in
// June and no sunrise in December.
TEST(NightSky, TheSunAtTheSolsticesAsTheAlmanacHasIt) {
    struct Case {
        std::string place;
        double latitude, longitude;
        int month;
        bool darkness;
        bool sunrise;
    };
    const std::vector<Case> cases = {
        {"Singapore, June", 1.35, 103.82, 6, true, true},
        {"Singapore, December", 1.35, 103.82, 12, true, true},
        {"Munich, June", 48.14, 11.58, 6, true, true},
        {"Munich, December", 48.14, 11.58, 12, true, true},
        {"Tromso, June", 69.65, 18.96, 6, false, true},
        {"Tromso, December", 69.65, 18.96, 12, true, false},
    };
    for (const Case& c : cases) {
        const double delta = (c.month == 6 ? 1 : -1) * (23 + 26 / 60.0 + 21 / 3600.0);
        // The night holding the solstice.
        const NightSky sky(from(c.latitude, c.longitude), nightOn(2000, c.month, 20));
        double highest = -90;
        double lowest = 90;
        for (int m = 0; m < minutesPerDay; ++m) {
            highest = std::max(highest, sky.sunAltitude(m));
            lowest = std::min(lowest, sky.sunAltitude(m));
        }
        EXPECT_NEAR(highest, 90 - std::fabs(c.latitude - delta), 0.02) << c.place;
        EXPECT_NEAR(lowest, std::fabs(c.latitude + delta) - 90, 0.02) << c.place;
        EXPECT_EQ(highest > 0, c.sunrise) << c.place;
        EXPECT_EQ(!sky.darkness().empty(), c.darkness) << c.place;
        if (c.darkness) {
            const double phi = c.latitude * degree;
            const double d = delta * degree;
            const double hourAngle =
                std::acos((std::sin(-12 * degree) - std::sin(phi) * std::sin(d)) /
                          (std::cos(phi) * std::cos(d)));
            const double minutes = minutesPerDay * (1 - hourAngle / std::numbers::pi);
            ASSERT_EQ(sky.darkness().size(), 1U) << c.place;
            EXPECT_NEAR(darkMinutes(sky), minutes, 2) << c.place;
            // Around the Sun's lower transit: local midnight, give or take the equation
            // of time, a couple of minutes at the solstices.
            const MinuteRange r = sky.darkness().front();
            EXPECT_NEAR((r.first + r.end) / 2.0, 720, 6) << c.place;
        }
    }
}

TEST(NightSky, DarknessFollowsTheSunLimit) {
    struct Case {
        std::string what;
        double latitude;
        Night night;
        double sunBelow;
        int darkMinutes;  // -1: some, neither none nor all
    };
    const std::vector<Case> cases = {
        {"70 N in June", 70, nightOn(2026, 6, 20), -12, 0},
        {"70 N in June, even at the horizon", 70, nightOn(2026, 6, 20), 0, 0},
        {"80 N in December, the polar night", 80, nightOn(2026, 12, 20), -12, minutesPerDay},
        {"80 N in December at -18", 80, nightOn(2026, 12, 20), -18, -1},
        {"48 N in December", 48, nightOn(2026, 12, 20), -12, -1},
    };
    for (const Case& c : cases) {
        ObservingConditions conditions = from(c.latitude, 10);
        conditions.sunBelow = c.sunBelow;
        const NightSky sky(conditions, c.night);
        const int dark = darkMinutes(sky);
        if (c.darkMinutes >= 0) {
            EXPECT_EQ(dark, c.darkMinutes) << c.what;
        } else {
            EXPECT_GT(dark, 0) << c.what;
            EXPECT_LT(dark, minutesPerDay) << c.what;
        }
        for (int m = 0; m < minutesPerDay; ++m) {
            ASSERT_EQ(sky.dark(m), sky.sunAltitude(m) < c.sunBelow) << c.what << " minute " << m;
        }
    }
}

TEST(ObservingSpan, ACometAtThePoleStandsAtTheLatitude) {
    // At the start of 2000 the pole of J2000 is the pole of the date to a few arcseconds.
    const UtMinute when = minuteAt(2000, 1, 1, 0, 0);
    // Far enough that the Earth's motion through the night does not move it.
    const Orbit comet = cometAt({0, 0, 1}, 400, when);
    for (double latitude : {48.14, -33.9, 0.5, 89.0, 69.65}) {
        const ObservingSpan span(from(latitude, 11.58, 500), nightOn(1999, 12, 31), 1);
        for (int hour = 0; hour < 24; hour += 3) {
            const CometInSky s =
                span.at(comet, std::nullopt, span.nights()[0].minutes().first + hour * 60);
            // The geodetic latitude, not the geocentric one (0.19 degrees less at 45).
            EXPECT_NEAR(s.comet.altitude, latitude, 0.01) << latitude << " at hour " << hour;
            const double fromNorth = std::min(s.comet.azimuth, 360 - s.comet.azimuth);
            EXPECT_LT(fromNorth * std::cos(latitude * degree), 0.02) << latitude;
        }
    }
}

TEST(ObservingSpan, ANearCometIsSeenLowerByItsParallax) {
    // 0.002 AU, under a million kilometres: a place moves it by up to 1.2 degrees.
    const UtMinute when = minuteAt(2026, 3, 10, 22, 0);
    const Place munich{48.14, 11.58, 520};
    const ObservingSpan span(from(munich.latitude, munich.longitude, munich.height),
                             nightOn(2026, 3, 10), 1);
    for (double declination : {60.0, 20.0, -20.0}) {
        const Orbit comet = cometAt(unit(100, declination), 0.002, when, 1.5);
        const CometInSky s = span.at(comet, std::nullopt, when);
        ASSERT_GT(s.comet.altitude, 0) << declination;
        const NightSky& sky = span.nights()[0];
        const int offset = static_cast<int>(when - sky.minutes().first);
        const LocalSky local = sky.localSky(offset);
        const SeenPosition p =
            ObservingMoment(sky.julianDateTt(offset), sky.earth(offset)).seen(comet);
        const double geocentric = local.altitude(p.fromEarth);
        // sin(parallax) = rho / Delta * cos(topocentric altitude), rho the place's
        // distance from the Earth's centre.
        const double rho = norm(local.observer());
        const double expected =
            std::asin(rho / norm(p.fromEarth) * std::cos(s.comet.altitude * degree)) / degree;
        EXPECT_NEAR(geocentric - s.comet.altitude, expected, 0.01) << declination;
        EXPECT_GT(geocentric - s.comet.altitude, 0.3) << declination;
    }
}

TEST(ObservingSpan, TheMoonFullAndNew) {
    struct Case {
        std::string what;
        UtMinute when;
        double illuminated;
    };
    const std::vector<Case> cases = {
        // The total lunar eclipse of 21 January 2000, greatest at 04:44 UT.
        {"full, in eclipse", minuteAt(2000, 1, 21, 4, 44), 1.0},
        // The total solar eclipse of 11 August 1999, greatest at 11:03 UT.
        {"new, in eclipse", minuteAt(1999, 8, 11, 11, 3), 0.0},
    };
    const Orbit anyComet = cometAt({1, 0, 0}, 2, minuteAt(2000, 1, 1, 0, 0));
    for (const Case& c : cases) {
        const ObservingConditions conditions = from(48.14, 11.58);
        const ObservingSpan span(conditions, nightAt(julianDateOfMinute(c.when), 11.58), 1);
        const CometInSky s = span.at(anyComet, std::nullopt, c.when);
        EXPECT_NEAR(s.moonIlluminated, c.illuminated, 0.001) << c.what;
    }
    // Half lit at a quarter: elongation 90 degrees.
    EXPECT_NEAR(illuminatedFraction({1, 0, 0}, {0, 1, 0}), 0.5, 1e-12);
}

TEST(SeenMagnitude, TheAtmosphereDimsALowComet) {
    EXPECT_NEAR(airmass(90), 1.0, 1e-3);
    EXPECT_NEAR(airmass(30), 1.995, 2e-3);
    EXPECT_NEAR(airmass(0), 37.92, 0.01);  // at the horizon, not infinite
    EXPECT_NEAR(seenMagnitude(8, 90), 8.28, 1e-3);
    EXPECT_GT(seenMagnitude(8, 10), seenMagnitude(8, 20));
}

TEST(ObservingSpan, ACometUpOnlyInTwilightIsNotVisible) {
    // Thirty degrees east of the Sun along the equator in December at 48 N: it stands
    // 20 degrees high as the Sun sets and sets itself before the sky is dark.
    const UtMinute when = minuteAt(2026, 12, 20, 16, 0);
    const NightSky probe(from(48.14, 11.58), nightOn(2026, 12, 20));
    const Vector3 sun = -1.0 * probe.earth(static_cast<int>(when - probe.minutes().first));
    const double ra = std::atan2(sun.y, sun.x) / degree;
    const double dec = std::asin(sun.z / norm(sun)) / degree;
    const Orbit comet = cometAt(unit(ra + 30, dec), 3, when);
    const ObservingSpan span(from(48.14, 11.58), nightOn(2026, 12, 20), 1);
    bool upInTwilight = false;
    for (const CometInSky& s : span.throughNight(comet, Brightness{5, 4}, 0, 1)) {
        upInTwilight = upInTwilight || (s.up && !s.dark && s.sunAltitude < 0);
        EXPECT_FALSE(s.up && s.dark);
    }
    EXPECT_TRUE(upInTwilight);
    const Visibility v = span.observe(comet, Brightness{5, 4});
    EXPECT_FALSE(v.visible());
    EXPECT_FALSE(v.nights[0].minute);
    EXPECT_EQ(v.darkMinutesUp, 0);
}

// What observe() finds against every whole minute of the span judged one by one.
TEST(ObservingSpan, TheBestMomentIsTheBestOfEveryMinute) {
    struct Comet {
        std::string what;
        Vector3 towards;
        double distance;
        double eccentricity;
    };
    const UtMinute when = minuteAt(2026, 10, 5, 0, 0);
    const std::vector<Comet> comets = {
        {"far, in the north", unit(20, 70), 3, 0.9},
        {"far, near the equator", unit(40, 5), 2, 0.99},
        {"far, in the south", unit(300, -40), 4, 0.7},
        {"low in the south at 48 N", unit(10, -33), 2.5, 0.9},
        {"near the Earth, fast", unit(330, 25), 0.01, 3},
        {"near the Sun", unit(200, -5), 0.8, 0.9999},
    };
    struct Where {
        std::string what;
        ObservingConditions conditions;
    };
    std::vector<Where> places = {{"Munich", from(48.14, 11.58, 520)},
                                 {"Santiago", from(-33.45, -70.67, 570)},
                                 {"Reykjavik", from(64.15, -21.94)}};
    places[2].conditions.sunBelow = -6;
    places[2].conditions.minAltitude = 25;
    for (const Where& place : places) {
        const ObservingSpan span(place.conditions, nightOn(2026, 10, 4), 3);
        for (const Comet& c : comets) {
            const Orbit orbit = cometAt(c.towards, c.distance, when, c.eccentricity);
            const Brightness brightness{8, 4};
            const Visibility v = span.observe(orbit, brightness);
            ASSERT_EQ(v.nights.size(), 3U);
            std::optional<double> best;
            std::optional<std::size_t> bestNight;
            for (std::size_t n = 0; n < 3; ++n) {
                std::optional<double> nightBest;
                for (const CometInSky& s : span.throughNight(orbit, brightness, n, 1)) {
                    if (s.dark && s.up && (!nightBest || *s.seenMagnitude < *nightBest)) {
                        nightBest = s.seenMagnitude;
                    }
                }
                const std::string what =
                    place.what + ", " + c.what + ", night " + std::to_string(n);
                ASSERT_EQ(v.nights[n].minute.has_value(), nightBest.has_value()) << what;
                if (nightBest) {
                    EXPECT_NEAR(*v.nights[n].seenMagnitude, *nightBest, 0.02) << what;
                    if (!best || *nightBest < *best) {
                        best = nightBest;
                        bestNight = n;
                    }
                }
            }
            const std::string what = place.what + ", " + c.what;
            ASSERT_EQ(v.visible(), best.has_value()) << what;
            if (!best) {
                continue;
            }
            EXPECT_NEAR(*v.best->seenMagnitude, *best, 0.02) << what;
            EXPECT_TRUE(v.best->dark && v.best->up) << what;
            const CometInSky again = span.at(orbit, brightness, v.best->minute);
            EXPECT_EQ(again.comet.altitude, v.best->comet.altitude) << what;
            // The dark minutes up of the best night.
            const std::size_t n =
                static_cast<std::size_t>(v.bestNight->day - span.nights()[0].night().day);
            int minutesUp = 0;
            for (const CometInSky& s : span.throughNight(orbit, brightness, n, 1)) {
                minutesUp += s.dark && s.up ? 1 : 0;
            }
            EXPECT_NEAR(v.darkMinutesUp, minutesUp, 6) << what;
            EXPECT_GT(v.darkMinutesUp, 0) << what;
        }
    }
}
