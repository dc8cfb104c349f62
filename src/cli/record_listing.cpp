#include "cli/record_listing.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "cli/batch_in_flight.h"
#include "cli/listed_share.h"
#include "listing/listing.h"
#include "parallel/fan_out.h"

namespace varnel {

namespace {

// Below this many records a piece is not worth a thread.
constexpr std::size_t recordsPerThread = 2048;
// How many records each thread is given at once: their lines are held until printed.
constexpr std::size_t recordsPerBatchAndThread = 2048;
// The pieces each thread's part of a batch is cut into.
constexpr unsigned piecesPerThread = 4;

// One thread's share of a piece, and what it made of it.
struct Share : ListedShare {
    std::size_t first = 0;
    std::size_t end = 0;
};

void work(const std::vector<RecordBuffer>& records, bool first, const ListingPrinter& printer,
          bool measuring, const std::optional<ObservingMoment>& moment,
          const StreamedChoice* choice, Share& share) {
    share.lines.clear();
    share.rows = 0;
    for (std::size_t i = share.first; i < share.end; ++i) {
        const RecordTexts texts(records[i]);
        if (choice != nullptr && !choice->chosen(texts.texts(), share.choice)) {
            continue;
        }
        fillListingRow(share.row, texts.texts());
        if (moment) {
            addEphemerisCells(share.row, recordNumbers(records[i]), *moment);
        }
        if (measuring) {
            printer.measureInto(share.row, share.widths, share.scratch);
        } else {
            printer.formatRow(share.row, first && share.rows == 0, share.lines, share.scratch);
        }
        ++share.rows;
    }
}

// The records read for one batch and what the threads made of them.
struct RecordBatch {
    std::vector<RecordBuffer> records;
    std::vector<Share> shares;
    std::size_t pieces = 0;
    bool first = false;  // no comet was printed before it
};

void makeBatch(RecordBatch& b, const ListingPrinter& printer, bool measuring,
               const std::optional<ObservingMoment>& moment, const StreamedChoice* choice) {
    const unsigned used =
        chunksFor(b.records.size(), static_cast<unsigned>(b.shares.size() / piecesPerThread),
                  recordsPerThread);
    b.pieces = used > 1 ? used * piecesPerThread : 1;
    for (std::size_t p = 0; p < b.pieces; ++p) {
        b.shares[p].first = b.records.size() * p / b.pieces;
        b.shares[p].end = b.records.size() * (p + 1) / b.pieces;
    }
    // Each thread takes the next piece once it has made one, so that a thread the system
    // keeps waiting holds the batch up by a piece, not by a whole share of it.
    std::atomic<std::size_t> next{0};
    fanOut(used, [&](unsigned) {
        for (std::size_t p = next++; p < b.pieces; p = next++) {
            work(b.records, b.first && p == 0, printer, measuring, moment, choice, b.shares[p]);
        }
    });
}

// Prints what the threads made of `b`, in file order, and empties it for the next
// records; false once the stream has failed.
bool printBatch(RecordBatch& b, ListingPrinter& printer, bool measuring, StreamedChoice* choice) {
    bool first = b.first;
    for (std::size_t p = 0; p < b.pieces; ++p) {
        takeShare(b.shares[p], first, p == 0, printer, measuring, choice);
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
    BatchesByTurns<RecordBatch> batches(
        printer, cores > 1,
        [&](RecordBatch& b) { makeBatch(b, printer, measuring, moment, choice); },
        [&](RecordBatch& b) { return printBatch(b, printer, measuring, choice); });
    for (RecordBatch& b : batches.both()) {
        b.shares.resize(cores * piecesPerThread);
    }
    // The records of several pieces are shared out at once: a mebibyte holds fewer than
    // ten thousand, too few to keep every core busy.
    const std::size_t batch = cores * recordsPerBatchAndThread;
    const Result<void> read = forEachPiece(input, [&](std::string_view piece) {
        std::vector<RecordBuffer>& records = batches.filling().records;
        scanner.feed(piece, [&](const RecordBuffer& r) { records.push_back(r); });
        return records.size() < batch || batches.handOver();
    });
    if (!batches.printInFlight()) {
        return read.ok() ? Result<LoadReport>(scanner.finish()) : read.failure();
    }
    if (!read.ok()) {
        return read.failure();
    }
    batches.finishLast(!batches.filling().records.empty());
    return scanner.finish();
}

}  // namespace varnel
