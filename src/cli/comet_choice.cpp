#include "cli/comet_choice.h"

#include <memory>
#include <utility>

#include "cli/command_input.h"
#include "cli/held_comets.h"
#include "cli/observing_options.h"
#include "cometfile/comet_reader.h"
#include "cometfile/file_kind.h"
#include "cometfile/name_codec.h"
#include "elements/import_elements.h"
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
        io.tell("\"" + visibleText(path) +
                "\" holds no comets, so no comet is the same as one of them.");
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

std::optional<int> readCriteria(const Arguments& a, const Io& io, CommandCriteria& into,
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

void tellChoice(const UnjudgedComets& unjudged, const Selector& selector,
                const CommandCriteria& criteria, const Io& io) {
    if (unjudged.count() > 0) {
        io.tell(unjudged.message());
    }
    const auto missing = selector.sameCometsNotFound();
    if (!missing.empty()) {
        io.tell(describeNotInList(missing, criteria.sameCometsPath));
    }
}

ObservedChoice chooseObservedComets(const CometTable& table, const CommandCriteria& c,
                                    const std::optional<ObservingJudge>& judge, const Io& io) {
    Selector selector(c.chosen);
    TableSelection chosen = selectRows(table, selector);
    ObservedChoice result;
    std::vector<std::optional<double>> ranks;
    for (std::int32_t row : chosen.matchingRows) {
        std::optional<CometObservation> o;
        if (judge) {
            const CometTexts comet = table.Item(row)->texts();
            o = judge->observe(comet);
            if (!o->unusable.empty()) {
                chosen.unjudged.add(shownName(comet.name), o->unusable);
            }
            if (!o->matches) {
                continue;
            }
        }
        result.rows.push_back(row);
        ranks.push_back(o ? o->rank : std::nullopt);
        result.observations.push_back(std::move(o));
    }
    if (c.observing.brightest) {
        ObservedChoice kept;
        for (std::size_t i : brightestOf(ranks, *c.observing.brightest)) {
            kept.rows.push_back(result.rows[i]);
            kept.observations.push_back(std::move(result.observations[i]));
        }
        result = std::move(kept);
    }
    tellChoice(chosen.unjudged, selector, c, io);
    return result;
}

StreamedChoice::StreamedChoice(const CommandCriteria& c) : criteria_(c), selector_(c.chosen) {
    if (c.observing.any()) {
        observing_.emplace(c.observing, c.chosen.momentTt);
    }
}

bool StreamedChoice::chosen(const CometTexts& comet) {
    if (!any()) {
        return true;
    }
    const Verdict verdict = selector_.judge(comet);
    CellSet unusable = verdict.unusable;
    bool matches = verdict.matches;
    std::optional<double> rank;
    if (matches && observing_) {
        const CometObservation o = observing_->observe(comet);
        unusable = o.unusable;
        matches = o.matches;
        rank = o.rank;
    }
    if (!matches && !unusable.empty()) {
        unjudged_.add(shownName(comet.name), unusable);
    }
    if (needsRanks()) {
        ranks_.push_back(matches ? rank : std::nullopt);
    }
    return matches;
}

std::vector<std::size_t> StreamedChoice::brightestPositions() const {
    return brightestOf(ranks_, criteria_.observing.brightest.value_or(0));
}

}  // namespace varnel
