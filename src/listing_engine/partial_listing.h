// What one thread makes of its piece of a listing, and its merge into the listing in list
// order: the map and the ordered reduce of the parallel listings.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "listing/listing_printer.h"
#include "listing_engine/streamed_choice.h"

namespace varnel {

// What one thread made of its piece of the comets of a listing: their widths measured
// or their lines formatted, and what judging them found.
struct PartialListing {
    std::vector<ListingCell> row;
    std::vector<std::string> scratch;
    std::vector<std::size_t> widths;
    std::string lines;
    std::size_t rows = 0;  // the comets chosen
    StreamedChoice::Partial choice;
};

// The piece's row, as it now stands, taken in: measured when `measuring`, else formatted
// after the lines before it (as the listing's first when `first` and it is the piece's
// first), and counted. For the thread that makes the piece.
void takeRow(PartialListing& partial, const ListingPrinter& printer, bool measuring, bool first);

// Merges what a thread made of its piece, the pieces merged in list order: what its
// judging found into `choice`, if given, then its widths when `measuring`, else its
// lines, printed. `first` says that no comet was printed before the piece, and is
// cleared once one is; `formattedAsFirst` that the piece was formatted as the start of
// the listing if `first`.
void mergePartial(PartialListing& partial, bool& first, bool formattedAsFirst,
                  ListingPrinter& printer, bool measuring, StreamedChoice* choice);

}  // namespace varnel
