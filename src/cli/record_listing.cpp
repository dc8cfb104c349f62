#include "cli/record_listing.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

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

}  // namespace

Result<LoadReport> passOverCometRecords(InputChunks& input, ListingPrinter& printer, bool measuring,
                                        const std::optional<ObservingMoment>& moment,
                                        StreamedChoice* choice) {
    CometFileScanner scanner;
    std::vector<RecordBuffer> records;
    const unsigned cores = usableCores();
    std::vector<Share> shares(cores * piecesPerThread);
    // The records of several pieces are shared out at once: a mebibyte holds fewer than
    // ten thousand, too few to keep every core busy.
    const std::size_t batch = cores * recordsPerBatchAndThread;
    const auto shareOut = [&] {
        const unsigned used = chunksFor(records.size(), cores, recordsPerThread);
        const std::size_t pieces = used > 1 ? used * piecesPerThread : 1;
        for (std::size_t p = 0; p < pieces; ++p) {
            shares[p].first = records.size() * p / pieces;
            shares[p].end = records.size() * (p + 1) / pieces;
        }
        bool first = printer.printedRows() == 0;
        // Each thread takes the next piece once it has made one, so that a thread the
        // system keeps waiting holds the batch up by a piece, not by a whole share of it.
        std::atomic<std::size_t> next{0};
        fanOut(used, [&](unsigned) {
            for (std::size_t p = next++; p < pieces; p = next++) {
                work(records, first && p == 0, printer, measuring, moment, choice, shares[p]);
            }
        });
        for (std::size_t p = 0; p < pieces; ++p) {
            takeShare(shares[p], first, p == 0, printer, measuring, choice);
        }
        records.clear();
        return !printer.failed();
    };
    const Result<void> read = forEachPiece(input, [&](std::string_view piece) {
        scanner.feed(piece, [&](const RecordBuffer& r) { records.push_back(r); });
        return records.size() < batch || shareOut();
    });
    if (!read.ok()) {
        return read.failure();
    }
    if (!records.empty()) {
        shareOut();
    }
    return scanner.finish();
}

}  // namespace varnel
