// The streamed listing of an element list, measured or printed on every core.
#pragma once

#include <optional>

#include "base/failure.h"
#include "ephemeris/sighting.h"
#include "files/input_chunks.h"
#include "listing/listing_printer.h"
#include "listing_engine/streamed_choice.h"

namespace varnel {

// One pass over the comets of an element list for `list`, those `choice` chooses if
// given: measured when `measuring`, printed otherwise, with the ephemeris columns at
// `moment` if given. The
// decoded text is taken a few mebibytes at a time and cut at line ends into one share a
// thread, each making the lines of its own comets, which are then printed in list order:
// what comes out, and what `choice` tells, is what one thread makes. The next text is
// read and decoded while the threads make the batch before. A failure is one of reading.
Result<void> passOverElementLines(InputChunks& input, ListingPrinter& printer, bool measuring,
                                  const std::optional<ObservingMoment>& moment,
                                  StreamedChoice* choice);

}  // namespace varnel
