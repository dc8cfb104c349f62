// The judgement of every minute over nights: what the span finds against each minute
// judged alone, the whole chain at several places, nights, instruments and skies.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "ephemeris/sighting.h"
#include "ephemeris/time_scales.h"
#include "observing/detectable_nights.h"
#include "support/orbit_towards.h"

using namespace varnel;
using varnel::test::perihelionTowards;

namespace {

constexpr double degree = std::numbers::pi / 180;

Vector3 unit(double rightAscension, double declination) {
    return {std::cos(declination * degree) * std::cos(rightAscension * degree),
            std::cos(declination * degree) * std::sin(rightAscension * degree),
            std::sin(declination * degree)};
}

// A comet `distance` AU from the Earth's centre towards (ra, dec) at the minute `when`,
// at its perihelion.
Orbit cometAt(double rightAscension, double declination, double distance, UtMinute when) {
    const double tt = julianDateTtFromUt(julianDateOfMinute(when));
    const Vector3 place =
        ObservingMoment(tt).earth() + distance * unit(rightAscension, declination);
    const double q = norm(place);
    return *Orbit::fromElements(perihelionTowards((1 / q) * place, q, tt, 0.9));
}

// The window of a night found by judging each of its minutes alone.
struct Brute {
    std::optional<UtMinute> from;
    UtMinute until = 0;
    int minutes = 0;
    UtMinute best = 0;
    double margin = -HUGE_VAL;
    MinuteJudgement atBest;
};

Brute judgedMinuteByMinute(const DetectableNights& nights, const Orbit& orbit,
                           const Brightness& brightness, int night) {
    Brute b;
    const NightMinutes m = minutesOf({nights.first().day + night}, nights.place().longitude);
    for (UtMinute minute = m.first; minute < m.end; ++minute) {
        const MinuteJudgement j = nights.at(orbit, brightness, minute);
        if (!j.verdict.detectable) {
            continue;
        }
        if (!b.from) {
            b.from = minute;
        }
        b.until = minute;
        ++b.minutes;
        if (*j.verdict.margin > b.margin) {
            b.margin = *j.verdict.margin;
            b.best = minute;
            b.atBest = j;
        }
    }
    return b;
}

struct ChainCase {
    const char* what;
    Place place;
    CivilDate night;
    double rightAscension;  // of the comet at the night's midnight, degrees
    double declination;
    double distance;  // AU
    double absoluteMagnitude;
    const char* instrument;
    double sky;
    double extinction;
    double reserve;
};

// Nights and places chosen for what they test: a moonless winter night and a full Moon
// in Munich, the Moon near the comet, twilight all night in a northern summer, the
// southern sky, a bright comet low in the evening, a faint one only binoculars show, a
// city sky that hides it.
// clang-format off
const ChainCase chainCases[] = {
    // what                         place                    night          ra   dec    AU    H    instrument sky  k     reserve
    {"Munich, new Moon, eye",       {48.14, 11.58, 520},     {2026, 1, 18},  60,  40,  0.8,  1,   "eye",    21.0, 0.28, 1.0},
    {"Munich, full Moon, eye",      {48.14, 11.58, 520},     {2026, 1, 3},   60,  40,  0.8,  1,   "eye",    21.0, 0.28, 1.0},
    {"Munich, full Moon, 10x50",    {48.14, 11.58, 520},     {2026, 1, 3},   60,  40,  0.8,  3.5, "10x50",  21.0, 0.28, 1.0},
    {"the Moon beside the comet",   {48.14, 11.58, 520},     {2026, 1, 26},  30,  15,  1.0,  6,   "10x50",  20.5, 0.2,  0.5},
    {"Oslo in June twilight",       {59.91, 10.75, 20},      {2026, 6, 10}, 120,  50,  0.5,  4.5, "eye",    21.5, 0.15, 1.0},
    {"Santiago, southern sky",      {-33.45, -70.67, 570},   {2026, 5, 12}, 250, -60,  1.2,  4,   "15x70",  21.8, 0.2,  1.0},
    {"a faint comet, 67x200",       {40.0, -105.0, 1600},    {2026, 10, 8},  20,  30,  2.0,  6.5, "67x200", 21.5, 0.2,  0.0},
    {"a city sky",                  {51.5, -0.12, 20},       {2026, 10, 8},  20,  30,  1.0,  2,   "eye",    18.0, 0.4,  1.0},
    {"Tromso under the midnight Sun", {69.65, 18.96, 10},    {2026, 6, 21}, 120,  60,  0.3, -2,   "eye",    21.0, 0.28, 1.0},
};
// clang-format on

TEST(DetectableNights, TheWindowsAreThoseOfEveryMinuteJudgedAlone) {
    for (const ChainCase& c : chainCases) {
        SkySettings s;
        s.instrument = *parseInstrument(c.instrument);
        s.sky = c.sky;
        s.extinction = c.extinction;
        s.reserve = c.reserve;
        const Night first = *nightOf(c.night);
        const DetectableNights nights(c.place, s, first, 2);
        const UtMinute midnight = minutesOf(first, c.place.longitude).first + minutesPerDay / 2;
        const Orbit orbit = cometAt(c.rightAscension, c.declination, c.distance, midnight);
        const Brightness brightness{c.absoluteMagnitude, 4};
        const auto windows = nights.windows(orbit, brightness);
        EXPECT_EQ(nights.anyDetectable(orbit, brightness), !windows.empty()) << c.what;
        std::size_t w = 0;
        for (int night = 0; night < 2; ++night) {
            const Brute b = judgedMinuteByMinute(nights, orbit, brightness, night);
            if (!b.from) {
                EXPECT_TRUE(w == windows.size() || windows[w].night.day != first.day + night)
                    << c.what << ", night " << night;
                continue;
            }
            ASSERT_LT(w, windows.size()) << c.what << ", night " << night;
            const DetectableWindow& d = windows[w++];
            const std::string what = std::string(c.what) + ", night " + std::to_string(night);
            EXPECT_EQ(d.night.day, first.day + night) << what;
            // The span interpolates the comet's path, the single minute computes it: a
            // minute at the very edge of the reserve may fall either way.
            EXPECT_NEAR(static_cast<double>(d.from), static_cast<double>(*b.from), 1) << what;
            EXPECT_NEAR(static_cast<double>(d.until), static_cast<double>(b.until), 1) << what;
            EXPECT_NEAR(d.minutes, b.minutes, 2) << what;
            EXPECT_NEAR(d.margin, b.margin, 1e-3) << what;
            const MinuteJudgement& j = b.atBest;
            EXPECT_NEAR(static_cast<double>(d.best), static_cast<double>(b.best), 3) << what;
            if (d.best == b.best) {
                EXPECT_NEAR(d.altitude, j.comet.altitude, 1e-3) << what;
                EXPECT_NEAR(d.azimuth, j.comet.azimuth, 1e-3) << what;
                EXPECT_NEAR(d.seenMagnitude, *j.verdict.seenMagnitude, 1e-4) << what;
                EXPECT_NEAR(d.skyBrightness, *j.verdict.skyBrightness, 1e-4) << what;
                EXPECT_NEAR(d.limitingMagnitude, *j.verdict.limitingMagnitude, 1e-4) << what;
                EXPECT_NEAR(d.moonIlluminated, j.moonIlluminated, 1e-9) << what;
                EXPECT_NEAR(d.moonDistance, j.moonDistance, 1e-3) << what;
            }
            EXPECT_GE(d.margin, c.reserve) << what;
            EXPECT_LE(d.from, d.best) << what;
            EXPECT_LE(d.best, d.until) << what;
            EXPECT_LE(d.minutes, d.until - d.from + 1) << what;
        }
        EXPECT_EQ(w, windows.size()) << c.what;
    }
}

TEST(DetectableNights, NothingWithoutTheCometsBrightnessOrADarkEnoughNight) {
    const Place munich{48.14, 11.58, 520};
    const Night first = *nightOf({2026, 1, 18});
    const DetectableNights nights(munich, SkySettings{}, first, 1);
    const UtMinute midnight = minutesOf(first, munich.longitude).first + minutesPerDay / 2;
    const Orbit orbit = cometAt(60, 40, 0.8, midnight);
    EXPECT_FALSE(nights.windows(orbit, Brightness{1, 4}).empty());
    EXPECT_TRUE(nights.windows(orbit, std::nullopt).empty());
    EXPECT_FALSE(nights.anyDetectable(orbit, std::nullopt));
    const MinuteJudgement j = nights.at(orbit, std::nullopt, midnight);
    EXPECT_FALSE(j.verdict.detectable);
    EXPECT_FALSE(j.verdict.margin.has_value());
    EXPECT_TRUE(j.verdict.limitingMagnitude.has_value());
    // The same comet far brighter than the eye's limit is not seen by day.
    const UtMinute noon = minutesOf(first, munich.longitude).first + 30;
    const MinuteJudgement day = nights.at(orbit, Brightness{-10, 4}, noon);
    EXPECT_TRUE(day.verdict.daylight);
    EXPECT_FALSE(day.verdict.detectable);
}

TEST(DetectableNights, ManyCometsOnThreadsAreHandedOverInListOrder) {
    const Place munich{48.14, 11.58, 520};
    const Night first = *nightOf({2026, 1, 18});
    SkySettings binoculars;
    binoculars.instrument = optics(10, 50);
    const DetectableNights nights(munich, binoculars, first, 3, 4);
    EXPECT_EQ(nights.nights(), 3);
    EXPECT_EQ(nights.first(), first);
    const UtMinute midnight = minutesOf(first, munich.longitude).first + minutesPerDay / 2;
    // More comets than one batch holds, every seventh without elements to judge.
    std::vector<CometToJudge> comets;
    comets.reserve(1100);
    for (int i = 0; i < 1100; ++i) {
        comets.push_back(
            {cometAt(10.0 * (i % 36), 80.0 - (i % 17) * 10, 0.5 + 0.01 * (i % 50), midnight),
             Brightness{2.0 + (i % 9), 4}});
    }
    const auto comet = [&](std::size_t i) -> std::optional<CometToJudge> {
        if (i % 7 == 3) {
            return std::nullopt;
        }
        return comets[i];
    };
    std::vector<std::size_t> order;
    std::size_t seen = 0;
    windowsOnThreads(
        nights, comets.size(), comet,
        [&](std::size_t i, std::vector<DetectableWindow>&& windows) {
            order.push_back(i);
            if (i % 7 == 3) {
                EXPECT_TRUE(windows.empty()) << i;
            } else if (i % 97 == 0) {
                // A few against the comet judged alone.
                const auto alone = nights.windows(comets[i].orbit, comets[i].brightness);
                ASSERT_EQ(windows.size(), alone.size()) << i;
                for (std::size_t w = 0; w < alone.size(); ++w) {
                    EXPECT_EQ(windows[w].best, alone[w].best) << i;
                    EXPECT_EQ(windows[w].minutes, alone[w].minutes) << i;
                    EXPECT_EQ(windows[w].margin, alone[w].margin) << i;
                }
            }
            seen += windows.empty() ? 0U : 1U;
        },
        4);
    ASSERT_EQ(order.size(), comets.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        ASSERT_EQ(order[i], i);
    }
    EXPECT_GT(seen, 100U);
    EXPECT_LT(seen, comets.size() - comets.size() / 7);

    // Stopped before it starts: nothing handed over.
    const std::atomic<bool> stop{true};
    std::size_t handed = 0;
    EXPECT_FALSE(windowsOnThreads(
        nights, comets.size(), comet,
        [&](std::size_t, std::vector<DetectableWindow>&&) { ++handed; }, 4, stop));
    EXPECT_EQ(handed, 0U);
}

}  // namespace
