// A listing's number cells: rounded for the aligned table or exact for tsv, csv and json;
// its own file because every number of every listing is written here.
#pragma once

#include <cstddef>
#include <string>

#include "listing/listing.h"

namespace varnel {

// How a number cell reads: rounded for the aligned table, or with the digits that tsv,
// csv and json carry (distances to ten significant digits, angles to six decimals,
// magnitudes to three).
enum class NumberReading { shown, exact };

// Appends the text of `value` as a cell of a `kind` column, and says whether it has
// one. A value that is not finite has none, and neither has a declination beyond
// ±90° in the table's degrees, minutes and seconds: the cell is left empty (null in
// json). A value of 10^15 or more, whose fixed form would only add digits a double
// does not hold, is written in exponent form with the fewest digits that read back as
// the same value ("1e+99", "1.7976931348623157e+308").
// Every number of a listing is written here, into room that no value can overrun.
bool appendCellNumber(std::string& out, double value, ColumnKind kind, NumberReading reading);

// The same written at `out`, which has room for cellNumberRoom characters: the end of
// the text, `out` itself when there is none.
inline constexpr std::size_t cellNumberRoom = 32;
char* writeCellNumber(char* out, double value, ColumnKind kind, NumberReading reading);

}  // namespace varnel
