// varnel-comets plan: its options, and its rows printed as a listing or written as a calendar.
#include "cli/plan_command.h"

#include <cerrno>
#include <optional>
#include <string>

#include "calendar/calendar_writer.h"
#include "cli/arguments.h"
#include "cli/comet_choice.h"
#include "cli/command_input.h"
#include "cli/list_command.h"
#include "cli/observing_options.h"
#include "ephemeris/time_scales.h"
#include "files/file_messages.h"
#include "listing/listing_printer.h"
#include "listing/plan_columns.h"
#include "listing_engine/plan_outputs.h"
#include "observing/nights.h"

namespace varnel {

int runPlan(const std::vector<std::string>& args, const Io& io) {
    const Arguments a = parseArguments(args, 1, withCriteria({"--format", "--as", "--columns"}),
                                       withObservingFlags({"--local-time"}));
    // Help is looked at before the error, so a line that has both gets the help.
    if (a.help) {
        return io.help();
    }
    if (!a.error.empty()) {
        return io.usage(a.error);
    }
    // ics, the calendar, or one of the listing's formats.
    const std::string formatName = optionValue(a, "--format").value_or("table");
    const bool ics = formatName == "ics";
    // ics is no ListFormat, so table stands in to fill the optional; the test below then refuses
    // unknown names only. Later uses of *format are kept from the calendar by `ics`.
    const auto format = ics ? std::optional(ListFormat::table) : listFormatNamed(formatName);
    if (!format) {
        return io.usage("--format takes table, tsv, csv, json or ics.");
    }
    if (ics && hasFlag(a, "--local-time")) {
        return io.usage(
            "--local-time has no effect on an iCalendar file: its times are UT, which every "
            "calendar shows in its own time zone.");
    }
    // An empty kind, given or not, leaves the file to be recognised by openList.
    const std::string kind = optionValue(a, "--as").value_or("");
    if (!kind.empty() && kind != "comets" && kind != "elements") {
        return io.usage("--as takes comets or elements.");
    }
    if (!optionValue(a, "--place")) {
        return io.usage("plan needs --place LAT,LON[,HEIGHT], the place to see the comets from.");
    }
    if (auto status = refuseMalformedCriteria(a, io)) {
        return *status;
    }
    // Has to come before the path is taken: positional[0] exists only once the count is known to
    // be one.
    if (a.positional.size() != 1) {
        return io.usage("plan takes one file.");
    }
    const std::string& path = a.positional[0];
    CometCriteria criteria;
    if (auto status = readCriteria(a, io, criteria, path)) {
        return *status;
    }
    // The request is made from criteria that readCriteria has filled, so it can't move above that
    // call.
    const PlanRequest request = planRequestOf(criteria.observing);
    const std::string title =
        tellPlaceUsed(criteria.observing, !ics && *format == ListFormat::table, io);

    auto opened = openList(path, kind);
    if (!opened.ok()) {
        return io.fail(opened.failure().description);
    }
    // A reference into what `opened` holds, so `opened` has to live until the planning is over.
    InputChunks& input = *opened.value().input;
    const bool asComets = opened.value().asComets;
    // A full disk or a file size limit is met at a write; errno still holds the cause when
    // the stream reports it.
    errno = 0;
    // Declared before the branches so that calendar and listing share the checks below; each
    // branch assigns it.
    Result<PlanListed> planned = PlanListed{};
    if (ics) {
        // The minute the calendar is made is its events' DTSTAMP.
        const CalendarWriter calendar(minuteAt(julianDateUtNow()));
        io.out << calendar.opening();
        planned = planOverNights(input, asComets, request, criteria,
                                 planCalendarOutput(io.out, calendar, request));
        // Written even when the planning failed, so the calendar is closed before the failure is
        // told below.
        io.out << calendar.close();
        // Brings out a write error still waiting in the buffer, so that the test of io.out at the
        // end sees it.
        io.out.flush();
    } else {
        ListingPrinter printer(planColumns(), *format, io.out, io.outIsTerminal);
        const PrinterSetUp setUp{title, optionValue(a, "--columns"), hasFlag(a, "--local-time")};
        // A refused set-up ends the command here, before the planning and before the printer is
        // begun.
        if (const std::string wrong = setUp.apply(printer); !wrong.empty()) {
            return io.usage(wrong);
        }
        bool begun = false;
        planned =
            planOverNights(input, asComets, request, criteria, planListingOutput(printer, begun));
        // Without this, a plan that never began the printer would reach end() with no begin()
        // before it.
        if (!begun) {
            printer.begin();
        }
        printer.end();
    }
    // Tested only after the output is ended, since rows may already have been written when the
    // planning fails. The notes and the row count below are read from a successful result only.
    if (!planned.ok()) {
        return io.fail(planned.failure().description);
    }
    if (asComets) {
        tellLoadProblem(planned.value().report, path, io);
    }
    for (const std::string& note : planned.value().notes) {
        io.tell(note);
    }
    tellWhyNothing(criteria, planned.value().rows == 0, io);
    // The last check, so the messages above are told even when the output failed; a finished plan
    // that couldn't be written still ends as a failure.
    if (!io.out) {
        return io.fail(file_messages::cannotWriteStandardOutput("The plan", errno).description);
    }
    return exit_status::ok;
}

}  // namespace varnel
