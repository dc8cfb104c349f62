// list as the input streams by: an element list or a comet file read once, or twice for
// a table aligned to its widest texts, each comet chosen and listed as it comes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "cometfile/comet_reader.h"
#include "ephemeris/sighting.h"
#include "files/input_chunks.h"
#include "listing/listing_printer.h"
#include "listing_engine/streamed_choice.h"

namespace varnel {

// What a streamed listing found besides its rows: the comet file's report (empty for an
// element list) and what the criteria have to tell, from the last pass.
struct StreamedListed {
    LoadReport report;
    std::vector<std::string> notes;
};

// Prints with `printer` (made with cometColumns) the comets of `input`, an element list
// or a comet file read from its start, that `criteria` choose, with the ephemeris columns
// at `moment` if given: measured first when the printer needs it, then the heading, the
// rows and the end. The criteria may not be observing ones (those judge every comet
// first; see wholeListing). A failure is one of reading; nothing is printed when the
// measuring pass fails.
Result<StreamedListed> listStreamed(InputChunks& input, bool asComets, ListingPrinter& printer,
                                    const std::optional<ObservingMoment>& moment,
                                    const CometCriteria& criteria);

}  // namespace varnel
