/*
 * Merges one thread's share into the listing's totals or output, relying on the caller to pass
 * shares in list order.
 */
#include "cli/listed_share.h"

namespace varnel {

void takeShare(ListedShare& share, bool& first, bool formattedAsFirst, ListingPrinter& printer,
               bool measuring, StreamedChoice* choice) {
    if (choice != nullptr) {
        // Taken even when the share has no rows, as judging may have found something there.
        choice->take(share.choice);
    }
    if (measuring) {
        printer.takeWidths(share.widths);
    } else if (share.rows > 0) {
        if (first && !formattedAsFirst) {
            printer.makeFirst(share.lines);  // the shares before held no comet
        }
        first = false;
        printer.printFormatted(share.lines, share.rows);
    }
}

}  // namespace varnel
