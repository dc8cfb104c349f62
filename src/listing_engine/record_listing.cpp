// The streamed listing of a comet file: its records shared out between every core, the
// next records read meanwhile.
#include "listing_engine/record_listing.h"

#include <string>
#include <vector>

#include "listing/listing.h"
#include "listing_engine/partial_listing.h"
#include "parallel/fan_out.h"
#include "parallel/pipeline.h"

namespace varnel {

namespace {

// Below this many records a piece is not worth a thread.
constexpr std::size_t recordsPerThread = 2048;
// How many records each thread is given at once: their lines are held until printed.
constexpr std::size_t recordsPerBatchAndThread = 2048;
// The pieces each thread's part of a batch is cut into.
constexpr unsigned piecesPerThread = 4;

// A piece of the records of a batch, and what a thread made of it.
struct RecordPiece : PartialListing {
    std::size_t first = 0;
    std::size_t end = 0;
};

void work(const std::vector<RecordBuffer>& records, bool first, const ListingPrinter& printer,
          bool measuring, const std::optional<ObservingMoment>& moment,
          const StreamedChoice* choice, RecordPiece& piece) {
    piece.lines.clear();
    piece.rows = 0;
    for (std::size_t i = piece.first; i < piece.end; ++i) {
        const RecordTexts texts(records[i]);
        if (choice != nullptr && !choice->chosen(texts.texts(), piece.choice)) {
            continue;
        }
        fillListingRow(piece.row, texts.texts());
        if (moment) {
            addEphemerisCells(piece.row, recordNumbers(records[i]), *moment);
        }
        takeRow(piece, printer, measuring, first);
    }
}

// The records read for one batch and what the threads made of them.
struct RecordBatch {
    std::vector<RecordBuffer> records;
    std::vector<RecordPiece> partials;
    std::size_t pieces = 0;
    bool first = false;  // no comet was printed before it
};

void makeBatch(RecordBatch& b, const ListingPrinter& printer, bool measuring,
               const std::optional<ObservingMoment>& moment, const StreamedChoice* choice) {
    const unsigned used =
        chunksFor(b.records.size(), static_cast<unsigned>(b.partials.size() / piecesPerThread),
                  recordsPerThread);
    b.pieces = used > 1 ? used * piecesPerThread : 1;
    for (std::size_t p = 0; p < b.pieces; ++p) {
        b.partials[p].first = b.records.size() * p / b.pieces;
        b.partials[p].end = b.records.size() * (p + 1) / b.pieces;
    }
    // Each thread takes the next piece once it has made one, so that a thread the system
    // keeps waiting holds the batch up by a piece, not by a whole share of it.
    parallelFor(b.pieces, used, [&](std::size_t p) {
        work(b.records, b.first && p == 0, printer, measuring, moment, choice, b.partials[p]);
    });
}

// Prints what the threads made of `b`, in file order, and empties it for the next
// records; false once the stream has failed.
bool printBatch(RecordBatch& b, ListingPrinter& printer, bool measuring, StreamedChoice* choice) {
    bool first = b.first;
    for (std::size_t p = 0; p < b.pieces; ++p) {
        mergePartial(b.partials[p], first, p == 0, printer, measuring, choice);
    }
    b.records.clear();
    b.pieces = 0;
    return !printer.failed();
}

}  // namespace

Result<LoadReport> passOverCometRecords(InputChunks& input, ListingPrinter& printer, bool measuring,
                                        const std::optional<ObservingMoment>& moment,
                                        StreamedChoice* choice) {
    CometFileScanner scanner;
    const unsigned cores = usableCores();
    // A batch is formatted as the listing's start when no comet was printed before it.
    DoubleBufferedPipeline<RecordBatch> batches(
        cores > 1, [&](RecordBatch& b) { b.first = printer.printedRows() == 0; },
        [&](RecordBatch& b) { makeBatch(b, printer, measuring, moment, choice); },
        [&](RecordBatch& b) { return printBatch(b, printer, measuring, choice); });
    for (RecordBatch& b : batches.both()) {
        b.partials.resize(cores * piecesPerThread);
    }
    // The records of several pieces are shared out at once: a mebibyte holds fewer than
    // ten thousand, too few to keep every core busy.
    const std::size_t batch = cores * recordsPerBatchAndThread;
    const Result<void> read = forEachPiece(input, [&](std::string_view piece) {
        std::vector<RecordBuffer>& records = batches.filling().records;
        scanner.feed(piece, [&](const RecordBuffer& r) { records.push_back(r); });
        return records.size() < batch || batches.swapBuffers();
    });
    if (!batches.consumeInFlight()) {
        return read.ok() ? Result<LoadReport>(scanner.finish()) : read.failure();
    }
    if (!read.ok()) {
        return read.failure();
    }
    if (!batches.filling().records.empty() && !printer.failed()) {
        batches.flush();
    }
    return scanner.finish();
}

}  // namespace varnel
