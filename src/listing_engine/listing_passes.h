// The passes of a listing over its input, shared by every streamed listing: the table
// measures every row before it prints any, the other formats print at once.
#pragma once

#include <utility>

#include "base/failure.h"
#include "listing/listing_printer.h"

namespace varnel {

// Runs `pass(true)` to measure when the printer aligns its columns, then `pass(false)`
// between the printer's begin and end. What failed is returned; the printer is ended
// whatever the printing pass met, so that what it printed is whole.
template <typename Pass>
Result<void> measureThenPrint(ListingPrinter& printer, Pass&& pass) {
    if (printer.needsMeasuring()) {
        if (Result<void> measured = pass(true); !measured.ok()) {
            return measured;
        }
    }
    printer.begin();
    Result<void> printed = std::forward<Pass>(pass)(false);
    printer.end();
    return printed;
}

}  // namespace varnel
