#include "cli/element_listing.h"

#include <string>
#include <utility>
#include <vector>

#include "elements/element_lines.h"
#include "elements/row_from_element_line.h"
#include "listing/listing.h"
#include "parallel/fan_out.h"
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

// The longest start of `text` that ends after a line end and holds at most `most` of
// them (all of `text` when it holds no more), and how many it holds.
std::pair<std::size_t, std::size_t> wholeLinesUpTo(std::string_view text, std::size_t most) {
    const std::size_t all = countLineEndBytes(text);
    if (all <= most) {
        return {text.size(), all};
    }
    std::size_t ends = 0;
    std::size_t at = 0;
    while (ends < most) {
        ends += text[at] == '\n' || text[at] == '\r' ? 1U : 0U;
        ++at;
    }
    return {at, ends};
}

// One thread's share of the text, and what it made of it.
struct Share {
    std::vector<ListingCell> row;
    std::vector<std::string> scratch;
    std::vector<std::size_t> widths;
    std::string lines;
    std::size_t rows = 0;
};

void work(std::string_view text, bool first, const ListingPrinter& printer, bool measuring,
          const std::optional<ObservingMoment>& moment, Share& share) {
    share.lines.clear();
    share.rows = 0;
    ElementLineCursor lines(text);
    while (const auto line = lines.next()) {
        const CometTexts comet = elementTexts(*line, /*trimName=*/false);
        fillListingRow(share.row, comet);
        if (moment) {
            addEphemerisCells(share.row, comet, *moment);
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

Result<void> passOverElementLines(InputChunks& input, ListingPrinter& printer, bool measuring,
                                  const std::optional<ObservingMoment>& moment) {
    std::vector<Share> shares(usableCores());
    const std::size_t batchBytes = shares.size() * bytesPerBatchAndThread;
    const std::size_t batchLines = shares.size() * linesPerBatchAndThread;
    std::string batch;
    std::size_t lines = 0;
    const auto shareOut = [&] {
        const std::vector<std::string_view> pieces = sharesAtLineEnds(
            batch, chunksFor(batch.size(), static_cast<unsigned>(shares.size()), bytesPerThread));
        bool first = printer.printedRows() == 0;
        fanOut(static_cast<unsigned>(pieces.size()), [&](unsigned t) {
            work(pieces[t], first && t == 0, printer, measuring, moment, shares[t]);
        });
        for (std::size_t t = 0; t < pieces.size(); ++t) {
            if (measuring) {
                printer.takeWidths(shares[t].widths);
            } else if (shares[t].rows > 0) {
                if (first && t > 0) {
                    printer.makeFirst(shares[t].lines);  // the shares before held no comet
                }
                first = false;
                printer.printFormatted(shares[t].lines, shares[t].rows);
            }
        }
        batch.clear();
        lines = 0;
        return !printer.failed();
    };
    Result<void> read = forEachElementText(input, [&](std::string_view text) {
        while (!text.empty()) {
            const auto [taken, ends] = wholeLinesUpTo(text, batchLines - lines);
            batch += text.substr(0, taken);
            lines += ends;
            text.remove_prefix(taken);
            if ((lines >= batchLines || batch.size() >= batchBytes) && !shareOut()) {
                return false;
            }
        }
        return true;
    });
    if (!read.ok()) {
        return read;
    }
    if (!batch.empty()) {
        shareOut();
    }
    return {};
}

}  // namespace varnel
