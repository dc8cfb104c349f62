// The ephemeris over a span of moments (list --ephemeris --on T --until T2 --every S): each
// comet at each moment, comet by comet, the moment first, made on every core.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "cometfile/comet_reader.h"
#include "files/input_chunks.h"
#include "listing/listing_printer.h"
#include "listing/span_moments.h"
#include "listing_engine/streamed_choice.h"
#include "observing/night_sky.h"

namespace varnel {

// The columns: "Moment", the comet's own and the ephemeris, and from a place "Altitude"
// and "Azimuth".
std::vector<ListingColumn> spanColumns(bool fromPlace);

// What a listing over a span found besides its rows: the comet file's report (empty for
// an element list) and what the criteria have to tell.
struct SpanListed {
    LoadReport report;
    std::vector<std::string> notes;
};

// Prints with `printer` (made with spanColumns) the comets of `input`, an element list or
// a comet file read from its start, that `criteria` choose at their moment, each at every
// moment of `moments`, seen from `from` when given: the heading, the rows and the end.
// The input is read as it streams by, once more for an aligned table and once more for
// the observing criteria, which prescan every comet. A failure is one of reading.
Result<SpanListed> listOverSpan(InputChunks& input, bool asComets, ListingPrinter& printer,
                                const SpanMoments& moments,
                                const std::optional<ObservingConditions>& from,
                                const CometCriteria& criteria);

}  // namespace varnel
