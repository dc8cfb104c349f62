#include "cli/record_listing.h"

#include <sched.h>

#include <algorithm>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "cli/listing.h"

namespace varnel {

namespace {

// Below this many records a piece is not worth a thread.
constexpr std::size_t recordsPerThread = 2048;

// One thread's share of a piece, and what it made of it.
struct Share {
    std::size_t first = 0;
    std::size_t end = 0;
    std::vector<ListingCell> row;
    std::vector<std::string> scratch;
    std::vector<std::size_t> widths;
    std::string lines;
};

void work(const std::vector<RecordBuffer>& records, std::size_t printedBefore,
          const ListingPrinter& printer, bool measuring,
          const std::optional<ObservingMoment>& moment, Share& share) {
    share.lines.clear();
    for (std::size_t i = share.first; i < share.end; ++i) {
        const RecordTexts texts(records[i]);
        fillListingRow(share.row, texts.texts());
        if (moment) {
            addEphemerisCells(share.row, texts.texts().cells, *moment);
        }
        if (measuring) {
            printer.measureInto(share.row, share.widths, share.scratch);
        } else {
            printer.formatRow(share.row, printedBefore + i == 0, share.lines, share.scratch);
        }
    }
}

// The cores this process may run on (taskset and containers give fewer than the
// machine has), four at most.
std::size_t threadCount() {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    const int usable = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 1;
    return static_cast<std::size_t>(std::clamp(usable, 1, 4));
}

}  // namespace

Result<LoadReport> passOverCometRecords(InputChunks& input, ListingPrinter& printer, bool measuring,
                                        const std::optional<ObservingMoment>& moment) {
    CometFileScanner scanner;
    std::vector<RecordBuffer> records;
    std::vector<Share> shares(threadCount());
    const auto failure = forEachPiece(input, [&](std::string_view piece) {
        records.clear();
        scanner.feed(piece, [&](const RecordBuffer& r) { records.push_back(r); });
        const std::size_t used =
            std::clamp<std::size_t>(records.size() / recordsPerThread, 1, shares.size());
        for (std::size_t t = 0; t < used; ++t) {
            shares[t].first = records.size() * t / used;
            shares[t].end = records.size() * (t + 1) / used;
        }
        const std::size_t printedBefore = printer.printedRows();
        std::vector<std::thread> helpers;
        std::size_t started = 1;
        for (; started < used; ++started) {
            try {
                helpers.emplace_back(work, std::cref(records), printedBefore, std::cref(printer),
                                     measuring, std::cref(moment), std::ref(shares[started]));
            } catch (const std::system_error&) {
                break;  // no thread to be had: this one does the rest
            }
        }
        for (std::size_t t = 0; t < used; ++t) {
            if (t == 0 || t >= started) {
                work(records, printedBefore, printer, measuring, moment, shares[t]);
            }
        }
        for (std::thread& helper : helpers) {
            helper.join();
        }
        for (std::size_t t = 0; t < used; ++t) {
            if (measuring) {
                printer.takeWidths(shares[t].widths);
            } else {
                printer.printFormatted(shares[t].lines, shares[t].end - shares[t].first);
            }
        }
        return !printer.failed();
    });
    if (failure) {
        return *failure;
    }
    return scanner.finish();
}

}  // namespace varnel
