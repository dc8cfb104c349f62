// The sky's brightness at a comet, one published formula a function (see sky_brightness.h).
#include "observing/sky_brightness.h"

#include <cmath>
#include <numbers>

namespace varnel {

namespace {

// Turns the heights of the Sun, Moon and comet into sky brightness through small functions that
// keep no state. Twilight is subtracted in magnitudes at the zenith; the result is converted to
// nanolamberts, where skyAt spreads it towards the horizon and moonlight can be added, then
// converted back.
constexpr double degree = std::numbers::pi / 180;
// V of a surface of one nanolambert is 27.78151 - 2.5 log10(1 / 0.263).
constexpr double magnitudeZero = 27.78151;
constexpr double nanolambertsAtZero = 0.263;

}  // namespace

bool isDaylight(double sunAltitude) {
    return sunAltitude >= daylightSunAltitude;
}

double twilightBrightening(double sunAltitude) {
    return sunAltitude <= astronomicalNightSunAltitude ? 0 : twilightFit(sunAltitude);
}

double twilightFit(double sunAltitude) {
    // y runs from 0 at a Sun altitude of -9, where the fit gives 6.13 magnitudes, to 1 at -18.
    const double y = (-sunAltitude - 9) / 9;
    return ((2.0635175 * y + 1.246602) * y - 9.4084495) * y + 6.132725;
}

double zenithSky(double sqm, double sunAltitude) {
    return sqm - twilightBrightening(sunAltitude);
}

double nanolambertsFromMagnitude(double magnitudePerSquareArcsecond) {
    return nanolambertsAtZero * std::pow(10.0, 0.4 * (magnitudeZero - magnitudePerSquareArcsecond));
}

double magnitudeFromNanolamberts(double nanolamberts) {
    return magnitudeZero - 2.5 * std::log10(nanolamberts / nanolambertsAtZero);
}

double skyAirmass(double zenithDistance) {
    const double s = std::sin(zenithDistance * degree);
    return 1 / std::sqrt(1 - 0.96 * s * s);
}

double skyAt(double zenithNanolamberts, double zenithDistance, double extinction) {
    const double x = skyAirmass(zenithDistance);
    // The exponent uses x - 1 because the zenith's brightness already includes one airmass of
    // dimming; at the zenith it comes back unchanged.
    return zenithNanolamberts * x * std::pow(10.0, -0.4 * extinction * (x - 1));
}

double moonIntensity(double phaseAngle) {
    const double a = std::fabs(phaseAngle);
    const double a2 = a * a;
    return std::pow(10.0, -0.4 * (3.84 + 0.026 * a + 4e-9 * a2 * a2));
}

double moonScattering(double separation) {
    if (separation < 10) {
        return 6.2e7 / (separation * separation);
    }
    const double c = std::cos(separation * degree);
    return std::pow(10.0, 5.36) * (1.06 + c * c) + std::pow(10.0, 6.15 - separation / 40);
}

double moonlight(double phaseAngle, double separation, double moonZenithDistance,
                 double zenithDistance, double extinction) {
    // The second line dims the Moon's light on its way in; the third is the share scattered out
    // along the comet's line of sight, zero without extinction and larger towards the horizon.
    return moonScattering(separation) * moonIntensity(phaseAngle) *
           std::pow(10.0, -0.4 * extinction * skyAirmass(moonZenithDistance)) *
           (1 - std::pow(10.0, -0.4 * extinction * skyAirmass(zenithDistance)));
}

}  // namespace varnel
