// The comets of a list read in batches of rows of their own, for the work that judges or
// expands each comet at length (a span of moments, nights judged minute by minute) and
// shares a batch out between every core: the memory is that of a batch, whatever the list;
// and the prescan that tells which comets such a pass keeps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "base/failure.h"
#include "cometfile/comet_reader.h"
#include "files/input_chunks.h"
#include "listing_engine/streamed_choice.h"
#include "table/comet_table.h"

namespace varnel {

// A batch of comets in list order, and where each stands in the list (from 0). Each row's
// name is the one a listing shows (CometTexts::listedName).
struct CometBatch {
    std::vector<CometRow> rows;
    std::vector<std::uint64_t> positions;
    std::size_t count = 0;  // rows[0, count) hold this batch; the rest keep their memory
};

// Hands `take` every comet `keep` keeps, `batchSize` at a time (the last batch fewer),
// read from an element list or a comet file from its start; `take` returns false to stop.
// The report is the comet file's (empty for an element list); a failure is one of reading.
using KeepComet = std::function<bool(std::uint64_t position, const CometTexts& comet)>;
using TakeBatch = std::function<bool(CometBatch& batch)>;
Result<LoadReport> forEachCometBatch(InputChunks& input, bool asComets, std::size_t batchSize,
                                     const KeepComet& keep, const TakeBatch& take);

// Every comet of the list, from its start, handed to `choice` to prescan: the positions
// of those it keeps, in list order. A failure is one of reading.
Result<std::vector<std::size_t>> prescanEveryComet(InputChunks& input, bool asComets,
                                                   StreamedChoice& choice);

}  // namespace varnel
