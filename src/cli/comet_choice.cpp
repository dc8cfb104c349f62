// Reading the criteria of a command line, and telling what a choice of comets found.
#include "cli/comet_choice.h"

#include <memory>
#include <utility>

#include "cli/command_input.h"
#include "cli/observing_options.h"
#include "cometfile/comet_reader.h"
#include "elements/import_elements.h"
#include "listing/time_texts.h"
#include "listing_engine/same_comets.h"
#include "numbers/decimal_text.h"
#include "observing/night_sky.h"
#include "text/visible_text.h"

namespace varnel {

namespace {

// The comets of the file `path` for --same-comets-as, held as their designations; what
// the file lacked is told on stderr.
Result<std::shared_ptr<DesignationSet>> readSameCometsOf(const std::string& path, const Io& io) {
    // The file is read through the same opener as a command's main input, so "-" works here as
    // well; readCriteria makes sure that the two do not both claim the standard input.
    auto opened = openInput(path);
    if (!opened.ok()) {
        return opened.failure();
    }
    auto same = readSameComets(*opened.value());
    if (!same.ok()) {
        return same.failure();
    }
    if (same.value().report) {
        tellLoadProblem(*same.value().report, path, io);
    }
    // An empty file is a note and not a failure: the empty set is still returned, and the choice
    // goes on with it.
    if (same.value().count == 0) {
        io.tell(quotedText(path) + " holds no comets, so no comet is the same as one of them.");
    }
    return same.value().designations;
}

}  // namespace

// Parses the options just for their errors and drops the result; readCriteria parses them again
// later. No file is opened here, and no flag of the command is passed on as needing a place, so
// this can run before the rest of the line is judged.
std::optional<int> refuseMalformedCriteria(const Arguments& a, const Io& io) {
    const CriteriaFromOptions parsed = criteriaFromOptions(a.options);
    if (!parsed.error.empty()) {
        return io.usage(parsed.error);
    }
    const ObservingFromOptions observing = observingFromOptions(a, {});
    if (!observing.error.empty()) {
        return io.usage(observing.error);
    }
    return std::nullopt;
}

// Works from the cheapest check to the dearest: the form of the values, then a clash over the
// standard input, then the reading of the --same-comets-as file. When a status is returned, `into`
// may be partly filled and should not be used.
std::optional<int> readCriteria(const Arguments& a, const Io& io, CometCriteria& into,
                                std::string_view input, std::string_view placeFlag) {
    CriteriaFromOptions parsed = criteriaFromOptions(a.options);
    if (!parsed.error.empty()) {
        return io.usage(parsed.error);
    }
    ObservingFromOptions observing = observingFromOptions(a, placeFlag);
    if (!observing.error.empty()) {
        return io.usage(observing.error);
    }
    CriteriaOptions& options = parsed.options;
    into.chosen = std::move(options.chosen);
    into.observing = observing.criteria;
    // True when a criterion of either kind was given; tellWhyNothing and the conversion's closing
    // count depend on it.
    into.any = options.any || into.observing.any();
    // An option not given compares unequal to "-", and a command without an input of its own
    // leaves `input` empty, so fetch may take --same-comets-as from the standard input.
    if (options.sameCometsAs == "-" && input == "-") {
        return io.usage("the standard input can be read only once; give --same-comets-as a file.");
    }
    if (options.sameCometsAs) {
        into.sameCometsPath = *options.sameCometsAs;
        // A file that cannot be read ends with the status for a failure, not the one for usage,
        // since the line itself was well formed.
        auto comets = readSameCometsOf(into.sameCometsPath, io);
        if (!comets.ok()) {
            return io.fail(comets.failure().description);
        }
        into.chosen.criteria.sameCometsAs = std::move(comets.value());
    }
    return std::nullopt;
}

void readTable(const std::string& bytes, bool asComets, const std::string& path, CometTable& table,
               const Io& io) {
    // An element list leaves here with nothing told; the load report exists for comet files alone.
    if (!asComets) {
        importElementText(bytes, table);
        return;
    }
    const LoadReport report = loadCometFile(bytes, table);
    tellLoadProblem(report, path, io);
}

void tellWhyNothing(const CometCriteria& criteria, bool nothing, const Io& io) {
    if (!nothing) {
        return;
    }
    const ObservingCriteria& o = criteria.observing;
    // Darkness is tested before the general message because it is the more telling reason: without
    // it no comet could have met the observing criteria. The return below keeps the answer to one
    // line.
    if (o.conditions && !anyDarkness(*o.conditions, o.firstNight, o.nights)) {
        const std::string from = dateText(dateOf(o.firstNight));
        char sun[32];
        // One night reads "in the night of DATE", three read "in the 3 nights from DATE". The
        // limit shown is the one in force, whether or not the user gave it.
        io.tell("It is not dark at the place in " +
                (o.nights == 1 ? "the night of " + from
                               : "the " + std::to_string(o.nights) + " nights from " + from) +
                ": the Sun does not go below " +
                std::string(sun, writeGeneralText(sun, o.conditions->sunBelow, 6)) +
                "° (--sun-below).");
        return;
    }
    if (criteria.any) {
        io.tell("No comet of the list meets the criteria.");
    }
}

void tellChoice(const StreamedChoice& choice, const Io& io) {
    for (const std::string& note : choice.notes()) {
        io.tell(note);
    }
}

}  // namespace varnel
