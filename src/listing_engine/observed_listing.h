// list judged from a place as the input streams by (--observe, the observing criteria, the
// ephemeris from a place): a batch of comets at a time judged on every core, so the memory
// is that of a batch whatever the length of the list.
#pragma once

#include <vector>

#include "base/failure.h"
#include "files/input_chunks.h"
#include "listing/listing_printer.h"
#include "listing_engine/streamed_choice.h"
#include "listing_engine/streamed_listing.h"

namespace varnel {

// The comet's own columns, then with `ephemeris` its six and from a place "Altitude" and
// "Azimuth", then with `observe` those of --observe: what wholeListing makes.
std::vector<ListingColumn> observedColumns(bool ephemeris, bool fromPlace, bool observe);

// Prints with `printer` (made with observedColumns) the comets of `input`, an element list
// or a comet file read from its start, that `criteria` choose, the observing criteria
// among them, in list order: the rows wholeListing makes of the same comets. The list is
// read once, twice for an aligned table, and once more first for --brightest, which
// ranks every comet before choosing; each pass judges its comets afresh. A failure is one
// of reading.
Result<StreamedListed> listObserved(InputChunks& input, bool asComets, ListingPrinter& printer,
                                    const CometCriteria& criteria, bool ephemeris, bool observe);

}  // namespace varnel
