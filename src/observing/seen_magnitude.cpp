// The airmass and the comet's magnitude dimmed by it.
#include "observing/seen_magnitude.h"

#include <cmath>
#include <numbers>

namespace varnel {

double airmass(double altitude) {
    const double sine = std::sin(altitude * std::numbers::pi / 180);
    // The second term keeps the divisor above zero at altitude 0, where the sine vanishes.
    return 1 / (sine + 0.50572 * std::pow(altitude + 6.07995, -1.6364));
}

double seenMagnitude(double estimated, double altitude) {
    return seenMagnitude(estimated, altitude, extinctionPerAirmass);
}

double seenMagnitude(double estimated, double altitude, double extinction) {
    return estimated + extinction * airmass(altitude);
}

}  // namespace varnel
