// The ordered merge of what the threads of a listing made.
#include "listing_engine/partial_listing.h"

namespace varnel {

void mergePartial(PartialListing& partial, bool& first, bool formattedAsFirst,
                  ListingPrinter& printer, bool measuring, StreamedChoice* choice) {
    if (choice != nullptr) {
        choice->merge(partial.choice);
    }
    if (measuring) {
        printer.takeWidths(partial.widths);
    } else if (partial.rows > 0) {
        if (first && !formattedAsFirst) {
            printer.makeFirst(partial.lines);  // the pieces before held no comet
        }
        first = false;
        printer.printFormatted(partial.lines, partial.rows);
    }
}

}  // namespace varnel
