#include "cli/comet_choice.h"

#include <memory>
#include <utility>

#include "cli/command_input.h"
#include "cli/held_comets.h"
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
        io.err << "varnel-comets: \"" << visibleText(path)
               << "\" holds no comets, so no comet is the same as one of them.\n";
    }
    return comets;
}

}  // namespace

std::optional<int> refuseMalformedCriteria(const Arguments& a, const Io& io) {
    const CriteriaFromOptions parsed = criteriaFromOptions(a.options);
    if (!parsed.error.empty()) {
        return io.usage(parsed.error);
    }
    return std::nullopt;
}

std::optional<int> readCriteria(const Arguments& a, const Io& io, CommandCriteria& into,
                                std::string_view input) {
    CriteriaFromOptions parsed = criteriaFromOptions(a.options);
    if (!parsed.error.empty()) {
        return io.usage(parsed.error);
    }
    CriteriaOptions& options = parsed.options;
    into.chosen = std::move(options.chosen);
    into.any = options.any;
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
        io.err << "varnel-comets: " << unjudged.message() << '\n';
    }
    const auto missing = selector.sameCometsNotFound();
    if (!missing.empty()) {
        io.err << "varnel-comets: " << describeNotInList(missing, criteria.sameCometsPath) << '\n';
    }
}

std::vector<std::int32_t> chooseComets(const CometTable& table, const CommandCriteria& c,
                                       const Io& io) {
    Selector selector(c.chosen);
    const TableSelection chosen = selectRows(table, selector);
    tellChoice(chosen.unjudged, selector, c, io);
    return chosen.matchingRows;
}

bool StreamedChoice::chosen(const CometTexts& comet) {
    if (!any()) {
        return true;
    }
    const Verdict verdict = selector_.judge(comet);
    if (!verdict.matches && !verdict.unusable.empty()) {
        unjudged_.add(shownName(comet.name), verdict.unusable);
    }
    return verdict.matches;
}

}  // namespace varnel
