// The place a listing was judged from, written in degrees north or south and east or west.
#include "listing/place_text.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace varnel {

std::string placeLine(const Place& place) {
    const double east = place.longitude > 180 ? place.longitude - 360 : place.longitude;
    std::array<char, 128> line{};
    std::snprintf(line.data(), line.size(), "Place: %.4f° %s, %.4f° %s, %g m",
                  std::fabs(place.latitude), place.latitude < 0 ? "S" : "N", std::fabs(east),
                  east < 0 ? "W" : "E", place.height);
    return line.data();
}

}  // namespace varnel
