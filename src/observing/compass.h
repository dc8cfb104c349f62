// The sixteen points of the compass for an azimuth: the word a direction of the sky (see
// Horizontal in local_sky.h) is told by beside its degrees.
#pragma once

#include <string_view>

namespace varnel {

// "N", "NNE", ... "NNW" for an azimuth in degrees from north through east, any number of
// turns either way; each point covers 11.25 degrees either side of its own, a direction
// halfway between two taking the one clockwise of it.
std::string_view compassPoint(double azimuth);

}  // namespace varnel
