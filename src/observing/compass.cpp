// The sixteen points of the compass for an azimuth.
#include "observing/compass.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace varnel {

std::string_view compassPoint(double azimuth) {
    static constexpr std::array<std::string_view, 16> points = {
        "N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
        "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
    const double sector = std::floor(std::fmod(std::fmod(azimuth, 360) + 360, 360) / 22.5 + 0.5);
    return points[static_cast<std::size_t>(sector) % points.size()];
}

}  // namespace varnel
