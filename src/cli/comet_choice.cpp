// Reading the criteria of a command line, and telling what a choice of comets found.
#include "cli/comet_choice.h"

#include <memory>
#include <utility>

#include "cli/command_input.h"
#include "cli/observing_options.h"
#include "cometfile/comet_reader.h"
#include "cometfile/file_kind.h"
#include "cometfile/name_codec.h"
#include "elements/import_elements.h"
#include "listing_engine/held_comets.h"
#include "parallel/fan_out.h"
#include "selection/observed_selection.h"
#include "text/utf8.h"
#include "text/visible_text.h"

namespace varnel {

namespace {

// The comets of a comet file, or of an element list, for --same-comets-as: their names
// alone, which are all that tells one comet from another.
Result<std::shared_ptr<CometTable>> readSameComets(const std::string& path, const Io& io) {
    auto bytes = readInput(path);
    if (!bytes.ok()) {
        return bytes.failure();
    }
    const bool asComets = looksLikeCometFile(bytes.value());
    auto comets = std::make_shared<CometTable>();
    {
        HeldComets held(std::move(bytes.value()), asComets);
        held.forEach(
            [&](std::uint64_t, const CometTexts& comet) { comets->Add().setText(comet.name); });
        if (asComets) {
            tellLoadProblem(held.report(), path, io);
        }
    }
    if (comets->Count() == 0) {
        io.tell(quotedText(path) + " holds no comets, so no comet is the same as one of them.");
    }
    return comets;
}

}  // namespace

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
    into.any = options.any || into.observing.any();
    if (options.sameCometsAs == "-" && input == "-") {
        return io.usage("the standard input can be read only once; give --same-comets-as a file.");
    }
    if (options.sameCometsAs) {
        into.sameCometsPath = *options.sameCometsAs;
        auto comets = readSameComets(into.sameCometsPath, io);
        if (!comets.ok()) {
            return io.fail(comets.failure().description);
        }
        into.chosen.criteria.sameCometsAs = std::move(comets.value());
    }
    return std::nullopt;
}

void readTable(const std::string& bytes, bool asComets, const std::string& path, CometTable& table,
               const Io& io) {
    if (!asComets) {
        importElementText(bytes, table);
        return;
    }
    const LoadReport report = loadCometFile(bytes, table);
    tellLoadProblem(report, path, io);
}

void tellChoice(const StreamedChoice& choice, const Io& io) {
    for (const std::string& note : choice.notes()) {
        io.tell(note);
    }
}

}  // namespace varnel
