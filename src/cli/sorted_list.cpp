/*
 * Sorts by keys and positions while the comets stay in memory. A first pass gives the order the
 * key and position of each chosen comet; the sorted positions then drive a measuring pass, if the
 * printer needs one, and the printing pass. The passes share one row buffer, filled again for each
 * comet. Failures to read or write are reported through Io where they occur, while running out of
 * memory unwinds to listSorted.
 */
#include "cli/sorted_list.h"

#include <cerrno>
#include <new>

#include "cli/command_input.h"
#include "cli/held_comets.h"
#include "cometfile/file_kind.h"
#include "files/file_messages.h"
#include "listing/sorted_order.h"
#include "text/visible_text.h"

namespace varnel {

namespace {

std::string notEnoughMemory(const std::string& path) {
    return "There is not enough memory to sort the comets of " +
           (path == "-" ? std::string("the standard input") : quotedText(path)) +
           ". Without --sort, list reads a file of any size in little memory.";
}

}  // namespace

std::string unknownSortHeading(const Listing& listing, std::string_view heading) {
    return "--sort takes a heading of the listing: " + headingList(listing) + "; \"" +
           visibleText(heading) + "\" is none of them.";
}

namespace {

int sortAndPrint(const SortedListRequest& r, const CommandCriteria& criteria, const Io& io) {
    Listing heads;
    heads.columns = cometColumns(r.ephemeris);
    // Looked up before the input is read, so a mistyped heading is refused without loading the
    // file.
    const auto column = columnHeaded(heads, r.sortHeading);
    if (!column) {
        return io.usage(unknownSortHeading(heads, r.sortHeading));
    }
    auto bytes = readInput(r.path);
    if (!bytes.ok()) {
        return io.fail(bytes.failure().description);
    }
    // A kind given by the user wins over recognition. This must come before the bytes are moved
    // away on the next line.
    const bool asComets = r.kind.empty() ? looksLikeCometFile(bytes.value()) : r.kind == "comets";
    HeldComets comets(std::move(bytes.value()), asComets);
    const ObservingMoment moment(criteria.chosen.momentTt);
    std::vector<ListingCell> row;
    // The ephemeris of a comet is worked out again at printing; for the key it is
    // needed only when it is what the sort is by.
    auto fill = [&](const CometTexts& comet, bool withEphemeris) {
        fillListingRow(row, comet);
        if (withEphemeris) {
            addEphemerisCells(row, comet, moment);
        }
    };

    StreamedChoice choice(criteria);
    SortedOrder order(heads.columns[*column].kind, r.reverse);
    // Columns from column::count on hold the ephemeris, and their cells are in the row only if
    // fill was asked for them.
    const bool keyNeedsEphemeris = *column >= column::count;
    comets.forEach([&](std::uint64_t position, const CometTexts& comet) {
        if (choice.chosen(comet)) {
            fill(comet, keyNeedsEphemeris);
            order.add(row[*column], position);
        }
    });
    if (comets.asComets()) {
        tellLoadProblem(comets.report(), r.path, io);
    }
    choice.tell(io);
    const std::vector<std::uint64_t> sorted = order.take();

    ListingPrinter printer(heads.columns, r.format, io.out, io.outIsTerminal);
    // The row passed to `use` is the shared buffer, good only until the next comet is filled in.
    // The loop ends early once the output has failed.
    auto eachRow = [&](auto&& use) {
        for (const std::uint64_t position : sorted) {
            comets.at(position, [&](const CometTexts& comet) { fill(comet, r.ephemeris); });
            use(row);
            if (!io.out) {
                return;
            }
        }
    };
    // Column widths have to be known before the first line goes out, hence a whole pass ahead of
    // begin().
    if (printer.needsMeasuring()) {
        eachRow([&](const std::vector<ListingCell>& cells) { printer.measure(cells); });
    }
    // A full disk or a file size limit is met at a write, inside the listing or at its
    // end; errno still holds the cause when the stream reports it.
    errno = 0;
    printer.begin();
    eachRow([&](const std::vector<ListingCell>& cells) { printer.print(cells); });
    printer.end();
    if (!io.out) {
        return io.fail(file_messages::cannotWriteStandardOutput("The list", errno).description);
    }
    return exit_status::ok;
}

}  // namespace

int listSorted(const SortedListRequest& request, const CommandCriteria& criteria, const Io& io) {
    try {
        return sortAndPrint(request, criteria, io);
    } catch (const std::bad_alloc&) {
        // Unwinding has already freed the held file and the sort keys here, which leaves room to
        // build the message.
        return io.fail(notEnoughMemory(request.path));
    }
}

}  // namespace varnel
