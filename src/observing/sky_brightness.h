// The brightness of the night sky where a comet stands: daylight, the twilight at the
// zenith, the site's own sky, the atmosphere's glow towards the horizon, and moonlight.
#pragma once

namespace varnel {

// Every step below is one published formula, kept apart so that each can be checked at
// the figures its authors give. Angles are degrees; surface brightness comes in two units:
//  - V magnitudes per square arcsecond ("mag/arcsec²"), what a sky quality meter reads:
//    larger is darker, 21 a suburb's moonless night, 22 a dark country site;
//  - nanolamberts (nL), linear, so that the glow of the sky and of the Moon can be added.

// With the Sun's centre this high or higher nothing faint is seen: daylight.
inline constexpr double daylightSunAltitude = -0.9;
// Below this the Sun no longer brightens the sky.
inline constexpr double astronomicalNightSunAltitude = -18;
// The Moon lights the sky while its centre is higher than this.
inline constexpr double moonSetAltitude = -0.8;

// (Not "daylight": the C library has a global of that name.)
// Whether a Sun at `sunAltitude` (its centre, degrees) makes it day: h >= -0.9.
bool isDaylight(double sunAltitude);

// How much the twilight brightens the zenith over the moonless night, in magnitudes per
// square arcsecond, for the Sun's centre at `sunAltitude` degrees: the fit of
// Thorstensen to the twilight measures of Meinel and Meinel, between -18 and -0.9
// degrees; 0 from -18 down. About 3.21 at -12, 1.03 at -15. Meant for night
// (sunAltitude < -0.9).
double twilightBrightening(double sunAltitude);
// The fit itself, y = (-h - 9) / 9, T = ((2.0635175 y + 1.246602) y - 9.4084495) y +
// 6.132725, wherever it is taken: 0.03 at -18, where twilightBrightening cuts it to 0.
double twilightFit(double sunAltitude);

// The zenith's sky, mag/arcsec²: the site's moonless night sky `sqm` at the zenith, less
// the twilight's brightening.
double zenithSky(double sqm, double sunAltitude);

// Between mag/arcsec² and nanolamberts: B = 0.263 * 10^(0.4 (27.78151 - V)).
double nanolambertsFromMagnitude(double magnitudePerSquareArcsecond);
double magnitudeFromNanolamberts(double nanolamberts);

// The relative airmass that Krisciunas and Schaefer use for the sky's glow, at zenith
// distance `zenithDistance` degrees: X = (1 - 0.96 sin² z)^-0.5, 1 at the zenith, 5 at
// the horizon.
double skyAirmass(double zenithDistance);

// The night sky (with its twilight) at zenith distance `zenithDistance`, nL, from the
// zenith's `zenithNanolamberts`, with the extinction `extinction` (mag per airmass): the
// glow of a longer path through the air, dimmed by that air (Krisciunas and Schaefer
// 1991): B_zen X 10^(-0.4 k (X - 1)).
double skyAt(double zenithNanolamberts, double zenithDistance, double extinction);

// The Moon's brightness outside the atmosphere, in the units f(rho) below makes nL of, at
// its phase angle `phaseAngle` degrees (0 full, 180 new): I* = 10^(-0.4 (3.84 + 0.026 |a|
// + 4e-9 a^4)).
double moonIntensity(double phaseAngle);

// How strongly the air scatters light `separation` degrees off the Moon's direction, f(rho):
// Rayleigh and Mie scattering beyond 10 degrees, 6.2e7 / rho² nearer (at 0 infinite).
double moonScattering(double separation);

// The Moon's light scattered into the sky at the comet, nL: the Moon at phase angle
// `phaseAngle` and zenith distance `moonZenithDistance`, `separation` degrees from the
// comet at zenith distance `zenithDistance`, the extinction `extinction`. Meant for a Moon
// above moonSetAltitude; the caller adds nothing for one below it.
double moonlight(double phaseAngle, double separation, double moonZenithDistance,
                 double zenithDistance, double extinction);

}  // namespace varnel
