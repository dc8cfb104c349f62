#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "cli/comet_choice.h"
#include "listing/listing_printer.h"

namespace varnel {

// What one thread made of its share of the comets of a listing: their widths measured
// or their lines formatted, and what judging them found.
struct ListedShare {
    std::vector<ListingCell> row;
    std::vector<std::string> scratch;
    std::vector<std::size_t> widths;
    std::string lines;
    std::size_t rows = 0;  // the comets chosen
    StreamedChoice::Share choice;
};

// Takes what a thread made of its share, the shares taken in list order: what its
// judging found into `choice`, if given, then its widths when `measuring`, else its
// lines, printed. `first` says that no comet was printed before the share, and is
// cleared once one is; `formattedAsFirst` that the share was formatted as the start of
// the listing if `first`.
void takeShare(ListedShare& share, bool& first, bool formattedAsFirst, ListingPrinter& printer,
               bool measuring, StreamedChoice* choice);

}  // namespace varnel
