// Comets read one by one as the list streams by, copied into batches of rows.
#include "listing_engine/comet_batches.h"

#include "streams/comet_streams.h"

namespace varnel {

// One visitor filters, copies and counts the comets of either format, reusing a single batch for
// every `take`. The input must already stand at its start, and `batchSize` be at least 1, since a
// row is written before the count is checked.
Result<LoadReport> forEachCometBatch(InputChunks& input, bool asComets, std::size_t batchSize,
                                     const KeepComet& keep, const TakeBatch& take) {
    CometBatch batch;
    batch.rows.resize(batchSize);
    batch.positions.resize(batchSize);
    bool stopped = false;
    std::uint64_t position = 0;
    const CometVisitor visit = [&](std::int64_t, const CometTexts& comet) {
        // Counted before `keep` decides: if the second of three comets is left out, the batch
        // holds positions 0 and 2.
        const std::uint64_t at = position++;
        if (!keep(at, comet)) {
            return true;
        }
        // A batch is listed, never written: its rows hold the name a listing shows.
        CometTexts listed = comet;
        listed.name = comet.listedName();
        batch.rows[batch.count].assign(listed);
        batch.positions[batch.count] = at;
        if (++batch.count < batchSize) {
            return true;
        }
        stopped = !take(batch);
        // The next comets overwrite these rows, so `take` must be done with them when it returns.
        batch.count = 0;
        return !stopped;
    };
    LoadReport report;
    if (asComets) {
        auto read = forEachCometRecord(input, visit);
        if (!read.ok()) {
            return read.failure();
        }
        report = read.value();
    } else if (auto read = forEachElementComet(input, /*trimNames=*/false, visit); !read.ok()) {
        return read.failure();
    }
    // Of 10 kept comets in batches of 4, the last 2 go out here; a failed read returns earlier,
    // dropping them.
    if (!stopped && batch.count > 0) {
        take(batch);
    }
    return report;
}

Result<std::vector<std::size_t>> prescanEveryComet(InputChunks& input, bool asComets,
                                                   StreamedChoice& choice) {
    if (auto rewound = input.rewind(); !rewound.ok()) {
        return rewound.failure();
    }
    auto prescanned = forEachCometBatch(
        input, asComets, 1,
        [&](std::uint64_t, const CometTexts& c) {
            choice.prescan(c);
            // Keeping none leaves the batch empty, so `take` never runs and one row is enough.
            return false;
        },
        [](CometBatch&) { return true; });
    if (!prescanned.ok()) {
        return prescanned.failure();
    }
    return choice.keptPositions();
}

}  // namespace varnel
