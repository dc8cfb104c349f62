// The place a listing was judged from, written in degrees north or south and east or west.
#include "listing/place_text.h"

#include <cmath>

#include "numbers/decimal_text.h"

namespace varnel {

namespace {

std::string fixedText(double value, int decimals) {
    char text[32];
    return {text, writeFixedText(text, value, decimals)};
}

}  // namespace

std::string placeLine(const Place& place) {
    const double east = westOrEastLongitude(place.longitude);
    char height[32];
    return "Place: " + fixedText(std::fabs(place.latitude), 4) + "° " +
           (place.latitude < 0 ? "S" : "N") + ", " + fixedText(std::fabs(east), 4) + "° " +
           (east < 0 ? "W" : "E") + ", " +
           std::string(height, writeGeneralText(height, place.height, 6)) + " m";
}

}  // namespace varnel
