// The ordered merge of what the threads of a listing made.
#include "listing_engine/partial_listing.h"

namespace varnel {

void takeRow(PartialListing& partial, const ListingPrinter& printer, bool measuring, bool first) {
    if (measuring) {
        printer.measureInto(partial.row, partial.widths, partial.scratch);
    } else {
        printer.formatRow(partial.row, first && partial.rows == 0, partial.lines, partial.scratch);
    }
    ++partial.rows;
}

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
