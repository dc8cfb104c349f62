// The magnitude slope scaled for a record, and back.
#include "cometfile/scaled_slope.h"

#include <cmath>

namespace varnel {

Converted<double> scaledSlopeOf(double slope) {
    const double scaled = std::floor(2.5 * slope);
    if (!std::isfinite(scaled)) {
        return {0.0, NumberProblem::outOfRange};
    }
    return {scaled, std::nullopt};
}

Converted<double> scaledSlopeOf(const Converted<double>& slope) {
    return slope.problem ? slope : scaledSlopeOf(slope.value);
}

Converted<double> parseScaledSlope(std::string_view text) {
    return scaledSlopeOf(parseReal(text));
}

std::string slopeText(double slopeScaled) {
    return realText(slopeOfScaled(slopeScaled));
}

std::size_t writeSlopeText(double slopeScaled, char* out) {
    return writeRealText(slopeOfScaled(slopeScaled), out);
}

}  // namespace varnel
