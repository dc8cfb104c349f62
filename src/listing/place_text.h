// The line above a listing's heading that names the place it was judged from.
#pragma once

#include <string>

#include "observing/place.h"

namespace varnel {

// "Place: 48.1400° N, 11.5800° E, 520 m": the place as it was read, a longitude past 180
// counted westwards.
std::string placeLine(const Place& place);

}  // namespace varnel
