// varnel-comets list: streamed, sorted in memory, or read whole when judged from a place.
#include "cli/list_command.h"

#include <cerrno>
#include <memory>
#include <new>
#include <optional>

#include "cli/arguments.h"
#include "cli/comet_choice.h"
#include "cli/command_input.h"
#include "cli/observing_options.h"
#include "cli/option_needs.h"
#include "cli/span_options.h"
#include "files/file_messages.h"
#include "listing/listing.h"
#include "listing/listing_printer.h"
#include "listing_engine/observed_listing.h"
#include "listing_engine/sorted_listing.h"
#include "listing_engine/span_listing.h"
#include "listing_engine/streamed_listing.h"
#include "listing_engine/whole_listing.h"
#include "platform/local_clock.h"
#include "streams/list_input.h"
#include "text/separated.h"
#include "text/visible_text.h"

namespace varnel {

namespace {

// What list adds to the comets' own columns.
struct ListColumns {
    bool ephemeris = false;
    bool observe = false;
    std::optional<std::string> sortHeading;
    bool reverse = false;
    PrinterSetUp printed;
};

// The usage error of a --sort HEADING that names no column of `listing`, the same
// sentence whether list sorts a held file or a listing it made whole.
std::string unknownSortHeading(const std::vector<ListingColumn>& columns,
                               std::string_view heading) {
    // A column of another listing of list's is named with the options that print it.
    const std::pair<std::vector<ListingColumn>, const char*> others[] = {
        {cometColumns(true), "--ephemeris"},
        {observedColumns(true, true, false), "--ephemeris with --place"},
        {observedColumns(false, true, true), "--observe with --place"},
    };
    for (const auto& [otherColumns, options] : others) {
        if (columnHeaded(otherColumns, heading)) {
            return "--sort " + quotedText(heading) + " sorts by a column this listing does not " +
                   "print; " + options + " prints it.";
        }
    }
    return "--sort takes a heading of the listing: " + headingList(columns) + "; " +
           quotedText(heading) + " is none of them.";
}

struct SortedListRequest {
    std::string path;
    std::string kind;  // "comets", "elements", or empty to recognise the file
    ListFormat format = ListFormat::table;
    std::string sortHeading;
    bool ephemeris = false;
    bool reverse = false;
    PrinterSetUp printed;
};

int sortAndPrint(const SortedListRequest& r, const CometCriteria& criteria, const Io& io) {
    const std::vector<ListingColumn> columns = cometColumns(r.ephemeris);
    const auto column = columnHeaded(columns, r.sortHeading);
    if (!column) {
        return io.usage(unknownSortHeading(columns, r.sortHeading));
    }
    auto bytes = readInput(r.path);
    if (!bytes.ok()) {
        return io.fail(bytes.failure().description);
    }
    const auto asComets = readsAsCometFile(bytes.value(), r.kind, subjectOf(r.path));
    if (!asComets.ok()) {
        return io.fail(asComets.failure().description);
    }
    HeldComets comets(std::move(bytes.value()), asComets.value());
    const ObservingMoment moment(criteria.chosen.momentTt);
    StreamedChoice choice(criteria);
    const std::vector<std::uint64_t> sorted =
        sortedPositions(comets, columns, *column, r.reverse, moment, choice);
    if (comets.asComets()) {
        tellLoadProblem(comets.report(), r.path, io);
    }
    tellChoice(choice, io);
    tellWhyNothing(criteria, sorted.empty(), io);

    ListingPrinter printer(columns, r.format, io.out, io.outIsTerminal);
    if (const std::string wrong = r.printed.apply(printer); !wrong.empty()) {
        return io.usage(wrong);
    }
    // A full disk or a file size limit is met at a write, inside the listing or at its
    // end; errno still holds the cause when the stream reports it.
    errno = 0;
    printHeldComets(comets, sorted, printer, r.ephemeris ? std::optional(moment) : std::nullopt);
    if (!io.out) {
        return io.fail(file_messages::cannotWriteStandardOutput("The list", errno).description);
    }
    return exit_status::ok;
}

// list --sort: the comets of the file that meet the criteria, in the order of one of
// the listing's columns, the file held in memory. When memory runs out, it says so and
// returns the exit status of a failure.
int listSorted(const SortedListRequest& request, const CometCriteria& criteria, const Io& io) {
    try {
        return sortAndPrint(request, criteria, io);
    } catch (const std::bad_alloc&) {
        return io.fail(
            "There is not enough memory to sort the comets of " +
            (request.path == "-" ? std::string("the standard input") : quotedText(request.path)) +
            ". Without --sort, list reads a file of any size in little memory.");
    }
}

// The comets read into a table first: for sorting, which needs every row, and for what
// is judged from a place, whose --brightest ranks every comet before choosing.
int listWhole(const std::string& path, const std::string& kind, ListFormat format,
              const ListColumns& wanted, const CometCriteria& criteria, const Io& io) {
    auto bytes = readInput(path);
    if (!bytes.ok()) {
        return io.fail(bytes.failure().description);
    }
    const auto asComets = readsAsCometFile(bytes.value(), kind, subjectOf(path));
    if (!asComets.ok()) {
        return io.fail(asComets.failure().description);
    }
    CometTable table;
    readTable(bytes.value(), asComets.value(), path, table, io);
    WholeListing whole = wholeListing(table, criteria, wanted.ephemeris, wanted.observe);
    for (const std::string& note : whole.notes) {
        io.tell(note);
    }
    tellWhyNothing(criteria, whole.listing.rows.empty(), io);
    Listing& listing = whole.listing;
    if (wanted.sortHeading) {
        const auto column = columnHeaded(listing.columns, *wanted.sortHeading);
        if (!column) {
            return io.usage(unknownSortHeading(listing.columns, *wanted.sortHeading));
        }
        sortListing(listing, *column, wanted.reverse);
    }
    // A full disk or a file size limit is met at a flush, inside the listing or at
    // its end; errno still holds the cause when the stream reports it.
    errno = 0;
    ListingPrinter printer(listing.columns, format, io.out, io.outIsTerminal);
    if (const std::string wrong = wanted.printed.apply(printer); !wrong.empty()) {
        return io.usage(wrong);
    }
    printRows(printer, listing.rows);
    io.out.flush();
    if (!io.out) {
        return io.fail(file_messages::cannotWriteStandardOutput("The list", errno).description);
    }
    return exit_status::ok;
}

// A listing printed with columns `columns` as the list at `path` streams by: `list(input,
// asComets, printer)` runs the engine over it and returns what it found (a report of the
// comet file read, and the notes to tell) or a failure of reading. Why no row was printed
// is told as tellWhyNothing tells it.
template <typename List>
int listStreaming(const std::string& path, const std::string& kind,
                  std::vector<ListingColumn> columns, ListFormat format, const ListColumns& wanted,
                  const CometCriteria& criteria, const Io& io, List&& list) {
    auto opened = openList(path, kind);
    if (!opened.ok()) {
        return io.fail(opened.failure().description);
    }
    const bool asComets = opened.value().asComets;
    ListingPrinter printer(std::move(columns), format, io.out, io.outIsTerminal);
    if (const std::string wrong = wanted.printed.apply(printer); !wrong.empty()) {
        return io.usage(wrong);
    }
    // A full disk or a file size limit is met at a write, inside the listing or at its
    // end; errno still holds the cause when the stream reports it.
    errno = 0;
    const auto listed = list(*opened.value().input, asComets, printer);
    if (!listed.ok()) {
        return io.fail(listed.failure().description);
    }
    if (asComets) {
        tellLoadProblem(listed.value().report, path, io);
    }
    for (const std::string& note : listed.value().notes) {
        io.tell(note);
    }
    tellWhyNothing(criteria, printer.printedRows() == 0, io);
    if (!io.out) {
        return io.fail(file_messages::cannotWriteStandardOutput("The list", errno).description);
    }
    return exit_status::ok;
}

}  // namespace

std::string PrinterSetUp::apply(ListingPrinter& printer) const {
    printer.setTitle(title);
    if (localTime) {
        printer.showLocalTime(localClockOffset);
    }
    if (!columns) {
        return {};
    }
    std::vector<std::string> headings;
    for (const std::string_view heading : separatedFields(*columns, ',')) {
        headings.emplace_back(trimSpaces(heading));
    }
    // A refused choice leaves the printer's columns as they were, to be named.
    if (const auto unknown = printer.choose(headings)) {
        return "--columns takes headings of the listing, separated by commas: " +
               headingList(printer.columns()) + "; " + quotedText(*unknown) + " is none of them.";
    }
    return {};
}

int runList(const std::vector<std::string>& args, const Io& io) {
    const Arguments a = parseArguments(
        args, 1, withCriteria({"--format", "--as", "--sort", "--until", "--every", "--columns"}),
        withObservingFlags({"--ephemeris", "--reverse", "--observe", "--local-time"}));
    if (a.help) {
        return io.help();
    }
    if (!a.error.empty()) {
        return io.usage(a.error);
    }
    const auto format = listFormatNamed(optionValue(a, "--format").value_or("table"));
    if (!format) {
        return io.usage("the format must be table, tsv, csv or json.");
    }
    const std::string kind = optionValue(a, "--as").value_or("");
    if (!kind.empty() && kind != "comets" && kind != "elements") {
        return io.usage("--as takes comets or elements.");
    }
    const auto sortHeading = optionValue(a, "--sort");
    if (hasFlag(a, "--reverse") && !sortHeading) {
        return io.usage("--reverse turns the order of --sort round; give --sort HEADING too.");
    }
    if (auto status = refuseMalformedCriteria(a, io)) {
        return *status;
    }
    std::vector<OptionNeed> needs = observingNeeds(
        {"--observe", "--visible", "--detectable", "--seen-brighter-than", "--brightest"},
        {"--brighter-than", "--min-elongation", "--ephemeris", "--until", "--brightest"});
    needs.push_back({"--local-time", {"--observe", "--until"}, "a column of times"});
    if (const std::string unmet = unmetNeed(a, needs); !unmet.empty()) {
        return io.usage(unmet);
    }
    const SpanFromOptions span =
        spanFromOptions(a, hasFlag(a, "--ephemeris"), hasFlag(a, "--observe") || sortHeading);
    if (!span.error.empty()) {
        return io.usage(span.error);
    }
    if (a.positional.size() != 1) {
        return io.usage("list takes one file.");
    }
    const std::string& path = a.positional[0];
    CometCriteria criteria;
    if (auto status = readCriteria(a, io, criteria, path, "--observe")) {
        return *status;
    }
    const std::string title = tellPlaceUsed(criteria.observing, *format == ListFormat::table, io);
    const ListColumns wanted{hasFlag(a, "--ephemeris"),
                             hasFlag(a, "--observe"),
                             sortHeading,
                             hasFlag(a, "--reverse"),
                             {title, optionValue(a, "--columns"), hasFlag(a, "--local-time")}};
    if (span.moments) {
        // The ephemeris over a span.
        const std::optional<ObservingConditions>& from = criteria.observing.conditions;
        return listStreaming(
            path, kind, spanColumns(from.has_value()), *format, wanted, criteria, io,
            [&](InputChunks& input, bool asComets, ListingPrinter& printer) -> Result<SpanListed> {
                if (!asComets) {
                    if (auto refused = refuseAsElementListText(input, subjectOf(path))) {
                        return *refused;
                    }
                }
                return listOverSpan(input, asComets, printer, *span.moments, from, criteria);
            });
    }
    const bool fromPlace = wanted.observe || criteria.observing.any() ||
                           (wanted.ephemeris && criteria.observing.conditions);
    // Sorted from a place, every comet is judged and held before any is listed.
    if (fromPlace && sortHeading) {
        return listWhole(path, kind, *format, wanted, criteria, io);
    }
    if (sortHeading) {
        return listSorted({path, kind, *format, *sortHeading, hasFlag(a, "--ephemeris"),
                           hasFlag(a, "--reverse"), wanted.printed},
                          criteria, io);
    }
    if (fromPlace) {
        // Judged from a place as the list streams by, a batch of comets at a time.
        return listStreaming(
            path, kind,
            observedColumns(wanted.ephemeris, criteria.observing.conditions.has_value(),
                            wanted.observe),
            *format, wanted, criteria, io,
            [&](InputChunks& input, bool asComets, ListingPrinter& printer) {
                return listObserved(input, asComets, printer, criteria, wanted.ephemeris,
                                    wanted.observe);
            });
    }
    const bool ephemeris = hasFlag(a, "--ephemeris");
    const auto at =
        ephemeris ? std::optional(ObservingMoment(criteria.chosen.momentTt)) : std::nullopt;
    return listStreaming(path, kind, cometColumns(ephemeris), *format, wanted, criteria, io,
                         [&](InputChunks& input, bool asComets, ListingPrinter& printer) {
                             return listStreamed(input, asComets, printer, at, criteria);
                         });
}

}  // namespace varnel
