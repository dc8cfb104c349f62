// The headings of the columns a listing can add after a comet's own cells, written once:
// the listing, the window's visibility lines, the completion and the documents use them.
#pragma once

#include <array>
#include <string_view>

#include "table/columns.h"

namespace varnel::heading {

// Where the comet is at the moment of --ephemeris.
inline constexpr std::string_view sunDistance = "Sun distance";
inline constexpr std::string_view earthDistance = "Earth distance";
inline constexpr std::string_view elongation = "Elongation";
inline constexpr std::string_view rightAscension = "Right ascension";
inline constexpr std::string_view declination = "Declination";
inline constexpr std::string_view estimatedMagnitude = "Estimated magnitude";
inline constexpr std::array ephemeris = {sunDistance,    earthDistance, elongation,
                                         rightAscension, declination,   estimatedMagnitude};

// Where it stands in the sky of the place at that moment.
inline constexpr std::string_view altitude = "Altitude";
inline constexpr std::string_view azimuth = "Azimuth";
inline constexpr std::array place = {altitude, azimuth};

// The first column of an ephemeris over a span (list --until), before the comet's own
// cells; such a listing is never sorted.
inline constexpr std::string_view moment = "Moment";

// Its best moment over the nights from the place.
inline constexpr std::string_view bestNight = "Best night";
inline constexpr std::string_view bestTime = "Best time";
inline constexpr std::string_view bestAltitude = "Best altitude";
inline constexpr std::string_view bestAzimuth = "Best azimuth";
inline constexpr std::string_view seenMagnitude = "Seen magnitude";
inline constexpr std::string_view darkMinutesUp = "Dark minutes up";
inline constexpr std::string_view moonIlluminated = "Moon illuminated";
inline constexpr std::string_view moonAltitude = "Moon altitude";
inline constexpr std::string_view moonDistance = "Moon distance";
// How well it can really be seen then: the sky at the comet (mag/arcsec²), the faintest
// star seen there with the instrument, and by how much the comet beats it.
inline constexpr std::string_view skyBrightness = "Sky brightness";
inline constexpr std::string_view limitingMagnitude = "Limiting magnitude";
inline constexpr std::string_view margin = "Margin";
inline constexpr std::array observing = {
    bestNight,       bestTime,     bestAltitude, bestAzimuth,   seenMagnitude,     darkMinutesUp,
    moonIlluminated, moonAltitude, moonDistance, skyBrightness, limitingMagnitude, margin};

// A plan's row: a comet's detectable window in one night, and its figures at the best
// minute (altitude, azimuth, the seen magnitude, the sky, the limit, the margin and the
// Moon, under the headings above).
inline constexpr std::string_view night = "Night";
inline constexpr std::string_view from = "From";
inline constexpr std::string_view until = "Until";
inline constexpr std::string_view detectableMinutes = "Detectable minutes";

}  // namespace varnel::heading
