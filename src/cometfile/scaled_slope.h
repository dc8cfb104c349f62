// The magnitude slope as a record stores it, floor(2.5 × slope), and the slope it shows
// back: one scaling for the encoder, the reader and the rows' numbers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "numbers/number_text.h"

namespace varnel {

// floor(2.5 * slope) of a number already read, and of a cell read already, whose problem
// it keeps.
Converted<double> scaledSlopeOf(double slope);
Converted<double> scaledSlopeOf(const Converted<double>& slope);

// The same of a cell text, read as parseReal reads it.
Converted<double> parseScaledSlope(std::string_view text);

// The slope a stored slopeScaled stands for, and as text.
inline double slopeOfScaled(double slopeScaled) {
    return slopeScaled / 2.5;
}
std::string slopeText(double slopeScaled);
// The same text at `out`, which has room for numberTextRoom characters; its length.
std::size_t writeSlopeText(double slopeScaled, char* out);

}  // namespace varnel
