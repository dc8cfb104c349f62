// A plan of the coming nights (varnel-comets plan): every comet and night with a detectable
// minute, ordered by night, then best time, then list order, read as the list streams by.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "cometfile/comet_reader.h"
#include "files/input_chunks.h"
#include "listing_engine/streamed_choice.h"
#include "observing/detectable_nights.h"

namespace varnel {

// One comet's window in one night.
struct PlanRow {
    std::uint64_t position = 0;  // in the list, from 0
    std::string name;            // as listed
    DetectableWindow window;
};

// Where and under what sky, over which nights.
struct PlanRequest {
    Place place;
    SkySettings settings;
    Night first;
    int nights = 1;
    // No minute before it is judged: tonight planned from the current minute.
    UtMinute from = 0;
};

// Where the rows go. `measure`, when set, is handed every row, in any order, before the
// first is taken; `take` is handed them in the plan's order and returns false to stop.
struct PlanOutput {
    std::function<void(const PlanRow&)> measure;
    std::function<bool(const PlanRow&)> take;
};

// What a plan found besides its rows.
struct PlanListed {
    LoadReport report;               // the comet file's; empty for an element list
    std::vector<std::string> notes;  // what the criteria, and the comets not judged, tell
    std::uint64_t rows = 0;
};

// The rows of the comets of `input` (an element list or a comet file, read from its start)
// that `criteria` choose, judged minute by minute on every core. The rows of as many nights
// as fit in a few mebibytes are held, sorted and handed over, then the next nights' (the
// list read again for them), so the memory does not grow with the list. A failure is one
// of reading.
Result<PlanListed> planOverNights(InputChunks& input, bool asComets, const PlanRequest& request,
                                  const CometCriteria& criteria, const PlanOutput& output);

// The most rows held at once, as a test may make it smaller.
inline constexpr std::size_t planRowsHeld = 65536;
Result<PlanListed> planOverNights(InputChunks& input, bool asComets, const PlanRequest& request,
                                  const CometCriteria& criteria, const PlanOutput& output,
                                  std::size_t rowsHeld);

}  // namespace varnel
