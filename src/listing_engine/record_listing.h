// The streamed listing of a comet file, measured or printed on every core.
#pragma once

#include <optional>

#include "base/failure.h"
#include "cometfile/comet_reader.h"
#include "ephemeris/sighting.h"
#include "files/input_chunks.h"
#include "listing/listing_printer.h"
#include "listing_engine/streamed_choice.h"

namespace varnel {

// One pass over the comets of a comet file for `list`, those `choice` chooses if given:
// measured when `measuring`, printed otherwise, with the ephemeris columns at `moment`
// if given. The records of each piece of the file are shared out between threads, each
// making the lines of its own share, which are then printed in file order: what comes
// out, and what `choice` tells, is what one thread makes. The report says what the file
// held; a failure is one of reading.
Result<LoadReport> passOverCometRecords(InputChunks& input, ListingPrinter& printer, bool measuring,
                                        const std::optional<ObservingMoment>& moment,
                                        StreamedChoice* choice);

}  // namespace varnel
