// The airmass and the extinction it costs a comet's light.
#pragma once

namespace varnel {

// The atmosphere's extinction in magnitudes per airmass, a fair figure for a clear
// night at a low site in the visual band.
inline constexpr double extinctionPerAirmass = 0.28;

// The airmass at an altitude in degrees (Kasten and Young, 1989): about 1 at the zenith,
// 38 at the horizon. Meant for altitudes from 0 to 90.
double airmass(double altitude);

// How bright a comet of estimated magnitude `estimated` looks at `altitude` degrees:
// fainter by the extinction of its airmass.
double seenMagnitude(double estimated, double altitude);
// The same with the extinction `extinction` magnitudes per airmass.
double seenMagnitude(double estimated, double altitude, double extinction);

}  // namespace varnel
