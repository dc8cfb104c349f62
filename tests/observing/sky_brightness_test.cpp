// The sky's brightness, the instrument and the threshold, each step at the figures its
// authors publish, and the chain of one minute.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "observing/instrument.h"
#include "observing/sky_brightness.h"
#include "observing/sky_settings.h"

using namespace varnel;

namespace {

TEST(SkyBrightness, DaylightEndsWithTheSunsCentreBelowNineTenthsOfADegree) {
    EXPECT_TRUE(isDaylight(10));
    EXPECT_TRUE(isDaylight(-0.9));
    EXPECT_FALSE(isDaylight(-0.91));
    EXPECT_FALSE(isDaylight(-30));
}

TEST(SkyBrightness, TwilightBrighteningAtThePublishedSunAltitudes) {
    struct Case {
        double sunAltitude;
        double brightening;
        double tolerance;
    };
    const Case cases[] = {
        {-12, 3.21, 0.005},
        {-15, 1.03, 0.005},
        {-18, 0.03, 0.005},     // the fit's end
        {-9, 6.132725, 1e-12},  // y = 0
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(twilightFit(c.sunAltitude), c.brightening, c.tolerance)
            << "Sun at " << c.sunAltitude;
        EXPECT_EQ(twilightBrightening(c.sunAltitude),
                  c.sunAltitude <= -18 ? 0 : twilightFit(c.sunAltitude))
            << "Sun at " << c.sunAltitude;
    }
    // No twilight from -18 down, where the fit would leave 0.03.
    EXPECT_EQ(twilightBrightening(-18), 0);
    EXPECT_EQ(twilightBrightening(-40), 0);
    EXPECT_GT(twilightBrightening(-17.999), 0.029);
    // Brighter all the way up from astronomical night to daylight.
    for (double h = -17.9; h < -1; h += 0.1) {
        EXPECT_GT(twilightBrightening(h + 0.1), twilightBrightening(h)) << h;
    }
    EXPECT_DOUBLE_EQ(zenithSky(21.0, -12), 21.0 - twilightBrightening(-12));
}

TEST(SkyBrightness, NanolambertsAndMagnitudesPerSquareArcsecond) {
    // 27.78151 mag/arcsec² is 0.263 nL; 2.5 magnitudes brighter, ten times that.
    EXPECT_DOUBLE_EQ(nanolambertsFromMagnitude(27.78151), 0.263);
    EXPECT_NEAR(nanolambertsFromMagnitude(25.28151), 2.63, 1e-12);
    EXPECT_NEAR(nanolambertsFromMagnitude(21.0), 135.7, 0.05);
    for (const double v : {16.0, 19.855, 21.0, 22.5}) {
        EXPECT_NEAR(magnitudeFromNanolamberts(nanolambertsFromMagnitude(v)), v, 1e-12);
    }
}

TEST(SkyBrightness, TheSkyGlowsTowardsTheHorizonAndDimsInThickAir) {
    EXPECT_DOUBLE_EQ(skyAirmass(0), 1);
    EXPECT_NEAR(skyAirmass(90), 5, 1e-12);
    EXPECT_NEAR(skyAirmass(60), 1 / std::sqrt(1 - 0.96 * 0.75), 1e-12);
    // At the zenith the zenith's own sky.
    EXPECT_DOUBLE_EQ(skyAt(100, 0, 0.28), 100);
    // At 60 degrees from it: X = 1.890, brighter by X, dimmed by 10^(-0.4 k (X - 1)).
    const double x = skyAirmass(60);
    EXPECT_NEAR(skyAt(100, 60, 0.28), 100 * x * std::pow(10, -0.4 * 0.28 * (x - 1)), 1e-9);
    EXPECT_NEAR(skyAt(100, 60, 0.28), 150.23, 0.005);
}

TEST(SkyBrightness, MoonlightAtThePublishedCheckFigure) {
    // Z = 20, Zm = 70, rho = 50, alpha = 45, k = 0.15: 19.855 mag/arcsec² of moonlight.
    const double b = moonlight(45, 50, 70, 20, 0.15);
    EXPECT_NEAR(magnitudeFromNanolamberts(b), 19.855, 0.0005);
    EXPECT_NEAR(b, 389.5, 0.1);
}

TEST(SkyBrightness, TheMoonsTermsApart) {
    struct Case {
        double phaseAngle;
        double intensity;  // 10^(-0.4 (3.84 + 0.026 |a| + 4e-9 a^4))
    };
    const Case cases[] = {
        {0, std::pow(10, -0.4 * 3.84)},
        {90, std::pow(10, -0.4 * (3.84 + 2.34 + 4e-9 * 65610000))},
        {-90, std::pow(10, -0.4 * (3.84 + 2.34 + 4e-9 * 65610000))},
        {180, std::pow(10, -0.4 * (3.84 + 4.68 + 4e-9 * 1049760000))},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(moonIntensity(c.phaseAngle), c.intensity, c.intensity * 1e-12) << c.phaseAngle;
    }
    // Scattering: Rayleigh and Mie from 10 degrees on, the aureole nearer (the model's
    // two parts do not meet: at 10 degrees the far one is twice the near one).
    EXPECT_NEAR(moonScattering(90), std::pow(10, 5.36) * 1.06 + std::pow(10, 6.15 - 2.25), 1e-6);
    const double c10 = std::cos(10 * std::numbers::pi / 180);
    EXPECT_NEAR(moonScattering(10), std::pow(10, 5.36) * (1.06 + c10 * c10) + std::pow(10, 5.9),
                1e-6);
    EXPECT_NEAR(moonScattering(5), 6.2e7 / 25, 1e-6);
    EXPECT_NEAR(moonScattering(9.99), 6.2e7 / (9.99 * 9.99), 1e-6);
    EXPECT_GT(moonScattering(20), moonScattering(40));
    // No moonlight through air that scatters nothing.
    EXPECT_EQ(moonlight(45, 50, 70, 20, 0), 0);
}

TEST(Instrument, ParsedAsTheEyeOrInBinocularNotation) {
    struct Case {
        const char* text;
        bool valid;
        double magnification;
        double aperture;
    };
    const Case cases[] = {
        {"eye", true, 1, 7},         {"10x50", true, 10, 50},  {"67x200", true, 67, 200},
        {"7X35", true, 7, 35},       {"1x5", true, 1, 5},      {"1000x2000", true, 1000, 2000},
        {"15.5x80", true, 15.5, 80}, {"0.5x50", false, 0, 0},  {"1001x200", false, 0, 0},
        {"10x4", false, 0, 0},       {"10x2001", false, 0, 0}, {"10x", false, 0, 0},
        {"x50", false, 0, 0},        {"10x50x3", false, 0, 0}, {"-10x50", false, 0, 0},
        {"+10x50", false, 0, 0},     {"10 x 50", false, 0, 0}, {"infx50", false, 0, 0},
        {"Eye", false, 0, 0},        {"", false, 0, 0},        {"binoculars", false, 0, 0},
    };
    for (const Case& c : cases) {
        const auto i = parseInstrument(c.text);
        ASSERT_EQ(i.has_value(), c.valid) << c.text;
        if (!i) {
            continue;
        }
        EXPECT_EQ(i->magnification, c.magnification) << c.text;
        EXPECT_EQ(i->aperture, c.aperture) << c.text;
        const bool eye = std::string(c.text) == "eye";
        EXPECT_EQ(i->eye, eye) << c.text;
        EXPECT_EQ(i->transmission, eye ? 1 : 0.8) << c.text;
        EXPECT_EQ(parseInstrument(instrumentText(*i)), i) << c.text;
    }
    EXPECT_EQ(instrumentText(nakedEye()), "eye");
    EXPECT_EQ(instrumentText(optics(10, 50)), "10x50");
    EXPECT_EQ(instrumentText(optics(15.5, 80)), "15.5x80");
}

TEST(Instrument, GainAndBackgroundFollowTheExitPupil) {
    struct Case {
        Instrument instrument;
        double gain;        // 5 log10(min(D, 7M) / 7) + 2.5 log10 t
        double background;  // t min(1, (D / M / 7)²)
    };
    const Case cases[] = {
        {nakedEye(), 0, 1},
        {optics(10, 50), 5 * std::log10(50.0 / 7) + 2.5 * std::log10(0.8), 0.8 * 25.0 / 49},
        {optics(67, 200), 5 * std::log10(200.0 / 7) + 2.5 * std::log10(0.8),
         0.8 * (200.0 / 67 / 7) * (200.0 / 67 / 7)},
        // An exit pupil of 10 mm: the eye takes in only 7 M of the aperture, and the sky
        // is no brighter than through bare glass.
        {optics(5, 50), 5 * std::log10(35.0 / 7) + 2.5 * std::log10(0.8), 0.8},
    };
    for (const Case& c : cases) {
        const std::string name = instrumentText(c.instrument);
        EXPECT_NEAR(instrumentGain(c.instrument), c.gain, 1e-12) << name;
        EXPECT_NEAR(backgroundFactor(c.instrument), c.background, 1e-12) << name;
        EXPECT_NEAR(backgroundInEyepiece(100, c.instrument), 100 * c.background, 1e-10) << name;
    }
}

TEST(Instrument, ThresholdLimitAtThePublishedFigures) {
    struct Case {
        Instrument instrument;
        double sqm;
        double limit;
    };
    const Case cases[] = {
        {nakedEye(), 21.6, 6.4},
        {optics(10, 50), 21.0, 10.6},
        {optics(67, 200), 21.0, 14.1},
    };
    for (const Case& c : cases) {
        const double b = nanolambertsFromMagnitude(c.sqm);
        const double limit =
            thresholdLimit(backgroundInEyepiece(b, c.instrument), instrumentGain(c.instrument));
        EXPECT_NEAR(limit, c.limit, 0.05) << instrumentText(c.instrument) << " at " << c.sqm;
    }
    // The constants of the rods up to 1500 nL, the cones' above: the limit drops there.
    EXPECT_NEAR(
        thresholdLimit(1500, 0),
        -16.57 - 2.5 * std::log10(1.5849e-10 * std::pow(1 + std::sqrt(1.2589e-2 * 1500), 2)),
        1e-12);
    EXPECT_NEAR(
        thresholdLimit(1500.001, 0),
        -16.57 - 2.5 * std::log10(4.4668e-9 * std::pow(1 + std::sqrt(1.2589e-6 * 1500.001), 2)),
        1e-12);
    EXPECT_GT(thresholdLimit(1500, 0), thresholdLimit(1500.001, 0));
    EXPECT_NEAR(thresholdLimit(100, 2.5) - thresholdLimit(100, 0), 2.5, 1e-12);
    // Fainter stars under a darker sky.
    EXPECT_GT(thresholdLimit(50, 0), thresholdLimit(500, 0));
}

TEST(SkySettings, MarginAndWhatIsDetectable) {
    EXPECT_DOUBLE_EQ(margin(10.6, 8.1), 2.5);
    EXPECT_TRUE(detectable(true, false, 1.0, 1.0));
    EXPECT_FALSE(detectable(true, false, 0.999, 1.0));
    EXPECT_FALSE(detectable(false, false, 3, 1.0));
    EXPECT_FALSE(detectable(true, true, 3, 1.0));
    EXPECT_TRUE(detectable(true, false, -1.5, -2));
    const SkySettings defaults;
    EXPECT_EQ(defaults.sky, 21.0);
    EXPECT_EQ(defaults.extinction, 0.28);
    EXPECT_EQ(defaults.instrument, nakedEye());
    EXPECT_EQ(defaults.reserve, 1.0);
}

// The chain of one minute against the steps written out by hand.
TEST(SkySettings, OneMinuteJudgedStepByStep) {
    struct Case {
        const char* what;
        MinuteGeometry geometry;
        double estimated;
        SkySettings settings;
    };
    SkySettings binoculars;
    binoculars.instrument = optics(10, 50);
    binoculars.sky = 20.0;
    SkySettings clearCountry;
    clearCountry.sky = 22.0;
    clearCountry.extinction = 0.15;
    clearCountry.reserve = 0.5;
    const Case cases[] = {
        {"dark, no Moon, high", {-30, 60, -20, 30, 100}, 4.5, SkySettings{}},
        {"twilight, low, eye", {-10, 15, -20, 30, 100}, 3.0, SkySettings{}},
        {"the Moon 40 degrees off", {-25, 45, 30, 60, 40}, 7.5, binoculars},
        {"the Moon 5 degrees off", {-25, 45, 40, 20, 5}, 7.5, binoculars},
        {"country sky, Moon just risen", {-20, 70, -0.5, 120, 80}, 6.5, clearCountry},
    };
    for (const Case& c : cases) {
        const MinuteGeometry& g = c.geometry;
        const SkySettings& s = c.settings;
        const double z = 90 - g.cometAltitude;
        double b =
            skyAt(nanolambertsFromMagnitude(zenithSky(s.sky, g.sunAltitude)), z, s.extinction);
        if (g.moonAltitude > -0.8) {
            b += moonlight(g.moonPhaseAngle, g.moonDistance, 90 - g.moonAltitude, z, s.extinction);
        }
        const double limit =
            thresholdLimit(backgroundInEyepiece(b, s.instrument), instrumentGain(s.instrument));
        const double seen = c.estimated + s.extinction * airmass(g.cometAltitude);
        const SkyVerdict v = judgeMinute(g, c.estimated, s);
        ASSERT_TRUE(v.margin.has_value()) << c.what;
        EXPECT_NEAR(*v.skyBrightness, magnitudeFromNanolamberts(b), 1e-12) << c.what;
        EXPECT_NEAR(*v.limitingMagnitude, limit, 1e-12) << c.what;
        EXPECT_NEAR(*v.seenMagnitude, seen, 1e-12) << c.what;
        EXPECT_NEAR(*v.margin, limit - seen, 1e-12) << c.what;
        EXPECT_EQ(v.detectable, limit - seen >= s.reserve) << c.what;
        EXPECT_TRUE(v.up) << c.what;
    }
    // The figures that decide: a magnitude-4.5 comet 60 degrees up on a dark suburban
    // night is seen with the eye (limit 6.05), a magnitude-3 one 15 degrees up with the
    // Sun at -10 is not (3.94), and 10x50 binoculars under a sky of 20 show a comet of
    // 7.5 40 degrees from the Moon (9.34), not 5 degrees from it (8.19).
    EXPECT_TRUE(judgeMinute(cases[0].geometry, 4.5, SkySettings{}).detectable);
    EXPECT_FALSE(judgeMinute(cases[1].geometry, 3.0, SkySettings{}).detectable);
    EXPECT_TRUE(judgeMinute(cases[2].geometry, 7.5, binoculars).detectable);
    EXPECT_FALSE(judgeMinute(cases[3].geometry, 7.5, binoculars).detectable);
    EXPECT_NEAR(*judgeMinute(cases[0].geometry, 0, SkySettings{}).limitingMagnitude, 6.053, 0.001);
    EXPECT_NEAR(*judgeMinute(cases[3].geometry, 0, binoculars).limitingMagnitude, 8.185, 0.001);
}

TEST(SkySettings, NothingInDaylightOrBelowTheHorizon) {
    const SkyVerdict day = judgeMinute({-0.5, 40, -20, 30, 100}, -5, SkySettings{});
    EXPECT_TRUE(day.daylight);
    EXPECT_FALSE(day.detectable);
    EXPECT_FALSE(day.margin.has_value());
    const SkyVerdict below = judgeMinute({-30, -3, -20, 30, 100}, -5, SkySettings{});
    EXPECT_FALSE(below.up);
    EXPECT_FALSE(below.detectable);
    EXPECT_FALSE(below.limitingMagnitude.has_value());
    // Up at the horizon but under the least altitude: judged, not detectable.
    const SkyVerdict low = judgeMinute({-30, 5, -20, 30, 100}, -5, SkySettings{});
    EXPECT_FALSE(low.up);
    EXPECT_TRUE(low.margin.has_value());
    EXPECT_FALSE(low.detectable);
}

}  // namespace
