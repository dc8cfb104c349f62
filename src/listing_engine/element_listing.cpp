// The streamed listing of an element list: decoded text cut at line ends and made into
// lines on every core, the next text read meanwhile.
#include "listing_engine/element_listing.h"

#include <string>
#include <utility>
#include <vector>

#include "elements/element_lines.h"
#include "elements/row_from_element_line.h"
#include "listing/listing.h"
#include "listing_engine/partial_listing.h"
#include "parallel/fan_out.h"
#include "parallel/pipeline.h"
#include "streams/comet_streams.h"

namespace varnel {

namespace {

// Below this much text a share is not worth a thread.
constexpr std::size_t bytesPerThread = 256 * 1024;
// How much text each thread is given at once, and how many lines at most: a line of a
// few bytes may make a row of hundreds (json), and what the threads make is held until
// it is printed.
constexpr std::size_t bytesPerBatchAndThread = 1024 * 1024;
constexpr std::size_t linesPerBatchAndThread = 2048;
// The pieces each thread's part of a batch is cut into.
constexpr unsigned piecesPerThread = 4;

// The longest start of `text` that ends after a line end and holds at most `most` of
// them (all of `text` when it holds no more), and how many it holds.
std::pair<std::size_t, std::size_t> wholeLinesUpTo(std::string_view text, std::size_t most) {
    const std::size_t all = countLineEndBytes(text);
    if (all <= most) {
        return {text.size(), all};
    }
    // Whole blocks are counted at once, so that only the block of the cut goes byte by
    // byte: this runs on the reading thread, which every other thread waits on.
    constexpr std::size_t block = 4096;
    std::size_t ends = 0;
    std::size_t at = 0;
    while (at + block <= text.size()) {
        const std::size_t inBlock = countLineEndBytes(text.substr(at, block));
        if (ends + inBlock >= most) {
            break;
        }
        ends += inBlock;
        at += block;
    }
    while (ends < most) {
        ends += text[at] == '\n' || text[at] == '\r' ? 1U : 0U;
        ++at;
    }
    return {at, ends};
}

void work(std::string_view text, bool first, const ListingPrinter& printer, bool measuring,
          const std::optional<ObservingMoment>& moment, const StreamedChoice* choice,
          PartialListing& partial) {
    partial.lines.clear();
    partial.rows = 0;
    ElementLineCursor lines(text);
    while (const auto line = lines.next()) {
        const CometTexts comet = elementTexts(*line, /*trimName=*/false);
        if (choice != nullptr && !choice->chosen(comet, partial.choice)) {
            continue;
        }
        fillListingRow(partial.row, comet);
        if (moment) {
            addEphemerisCells(partial.row, comet, *moment);
        }
        takeRow(partial, printer, measuring, first);
    }
}

// A batch of decoded text and what the threads made of it.
struct Batch {
    std::string text;
    std::size_t lines = 0;
    std::vector<PartialListing> partials;
    std::size_t pieces = 0;
    bool first = false;  // no comet was printed before it
};

void makeBatch(Batch& b, const ListingPrinter& printer, bool measuring,
               const std::optional<ObservingMoment>& moment, const StreamedChoice* choice) {
    const unsigned threads = chunksFor(
        b.text.size(), static_cast<unsigned>(b.partials.size() / piecesPerThread), bytesPerThread);
    const std::vector<std::string_view> pieces =
        chunksAtLineEnds(b.text, threads > 1 ? threads * piecesPerThread : 1);
    b.pieces = pieces.size();
    // Each thread takes the next piece once it has made one, so that a thread the system
    // keeps waiting holds the batch up by a piece, not by a whole share of it.
    parallelFor(pieces.size(), threads, [&](std::size_t p) {
        work(pieces[p], b.first && p == 0, printer, measuring, moment, choice, b.partials[p]);
    });
}

// Prints what the threads made of `b`, in list order, and empties it for the next text;
// false once the stream has failed.
bool printBatch(Batch& b, ListingPrinter& printer, bool measuring, StreamedChoice* choice) {
    bool first = b.first;
    for (std::size_t t = 0; t < b.pieces; ++t) {
        mergePartial(b.partials[t], first, t == 0, printer, measuring, choice);
    }
    b.text.clear();
    b.lines = 0;
    b.pieces = 0;
    return !printer.failed();
}

}  // namespace

Result<void> passOverElementLines(InputChunks& input, ListingPrinter& printer, bool measuring,
                                  const std::optional<ObservingMoment>& moment,
                                  StreamedChoice* choice) {
    const unsigned cores = usableCores();
    // Every core makes lines, the reading thread's too: it waits more than it reads,
    // and keeping a core for it left the ephemeris, where making is most of the cost,
    // slower than making by turns.
    const unsigned makers = cores;
    // The next text is read while the batch before is made, with the ephemeris too now
    // that its numbers are written in place: the reading it hides is worth more than
    // the reader's turns on a core cost the makers.
    const bool overlap = cores > 1;
    // A batch is formatted as the listing's start when no comet was printed before it.
    DoubleBufferedPipeline<Batch> batches(
        overlap, [&](Batch& b) { b.first = printer.printedRows() == 0; },
        [&](Batch& b) { makeBatch(b, printer, measuring, moment, choice); },
        [&](Batch& b) { return printBatch(b, printer, measuring, choice); });
    for (Batch& b : batches.both()) {
        b.partials.resize(makers * piecesPerThread);
    }
    const std::size_t batchBytes = makers * bytesPerBatchAndThread;
    const std::size_t batchLines = makers * linesPerBatchAndThread;
    Result<void> read = forEachElementText(input, [&](std::string_view text) {
        while (!text.empty()) {
            Batch& b = batches.filling();
            const auto [taken, ends] = wholeLinesUpTo(text, batchLines - b.lines);
            b.text += text.substr(0, taken);
            b.lines += ends;
            text.remove_prefix(taken);
            if ((b.lines >= batchLines || b.text.size() >= batchBytes) && !batches.swapBuffers()) {
                return false;
            }
        }
        return true;
    });
    if (!batches.consumeInFlight() || !read.ok()) {
        return read;
    }
    if (!batches.filling().text.empty() && !printer.failed()) {
        batches.flush();
    }
    return {};
}

}  // namespace varnel
