/*
 * Turns criteria options into a choice of comets, told on stderr at the end. A command first calls
 * readCriteria, then either chooses from a filled table or passes comets one by one through
 * StreamedChoice. Both ways let the Selector judge first and give the observing criteria only the
 * comets it matched, since preparing and observing them is separate work. Comets lacking usable
 * cells are gathered along the way in an UnjudgedComets, which tellChoice reports once judging is
 * over.
 */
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
    // Decided while the bytes are still here; they are moved away below.
    const bool asComets = looksLikeCometFile(bytes.value());
    auto comets = std::make_shared<CometTable>();
    {
        // Lives only in this block, so what it holds is released before the table is returned.
        HeldComets held(std::move(bytes.value()), asComets);
        held.forEach(
            [&](std::uint64_t, const CometTexts& comet) { comets->Add().setText(comet.name); });
        if (asComets) {
            tellLoadProblem(held.report(), path, io);
        }
    }
    // An empty list is a note, not a failure: the empty table is still returned and the command
    // goes on.
    if (comets->Count() == 0) {
        io.tell("\"" + visibleText(path) +
                "\" holds no comets, so no comet is the same as one of them.");
    }
    return comets;
}

}  // namespace

// Parses only to find errors and drops the results; readCriteria parses again. No value means
// nothing was wrong.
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

// No value means success. After a status is returned, `into` may be partly filled and is not to be
// used.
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
    // A command that passes no input of its own may still read --same-comets-as from "-".
    if (options.sameCometsAs == "-" && input == "-") {
        return io.usage("the standard input can be read only once; give --same-comets-as a file.");
    }
    if (options.sameCometsAs) {
        into.sameCometsPath = *options.sameCometsAs;
        auto comets = readSameComets(into.sameCometsPath, io);
        if (!comets.ok()) {
            // An unreadable file ends with the failed status, 1, where a malformed option gives
            // the usage status, 2.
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

// The skies are computed only when the criteria carry conditions; otherwise the judge holds a null
// pointer in their place.
ObservingJudge observingJudge(const CommandCriteria& c) {
    const ObservingCriteria& o = c.observing;
    return {o, c.chosen.momentTt,
            o.conditions ? spanOnThreads(*o.conditions, o.firstNight, o.nights, usableCores())
                         : nullptr};
}

ObservedChoice chooseObservedComets(const CometTable& table, const CommandCriteria& c,
                                    const std::optional<ObservingJudge>& judge, const Io& io) {
    Selector selector(c.chosen);
    TableSelection chosen = selectRows(table, selector);
    ObservedChoice result;
    if (!judge) {
        result.rows = std::move(chosen.matchingRows);
        // Empty observations keep both vectors the same length, so index i means the same comet in
        // each.
        result.observations.resize(result.rows.size());
        tellChoice(chosen.unjudged, selector, c, io);
        return result;
    }
    const std::vector<std::int32_t>& rows = chosen.matchingRows;
    std::vector<CometObservation> observations = observeEach(
        rows.size(), [&](std::size_t i) { return prepareComet(table.Item(rows[i])->texts()); },
        *judge, usableCores());
    // The indexes kept count within `rows`, not within the table: with rows {2, 5, 9}, keeping 0
    // and 2 gives table rows 2 and 9. Unjudged comets are passed along too, so telling waits until
    // this is done.
    for (const std::size_t i : keptByObserving(
             observations, c.observing, [&](std::size_t i) { return table.Item(rows[i])->Text(); },
             chosen.unjudged)) {
        result.rows.push_back(rows[i]);
        result.observations.emplace_back(std::move(observations[i]));
    }
    tellChoice(chosen.unjudged, selector, c, io);
    return result;
}

namespace {

// A comet the criteria could not judge is told, at the end, with the cells it lacks.
bool takeVerdict(const Verdict& verdict, std::string_view name, UnjudgedComets& unjudged) {
    // A comet that fails with no unusable cells was judged and simply does not meet the criteria,
    // so nothing is noted.
    if (!verdict.matches && !verdict.unusable.empty()) {
        unjudged.add(shownName(name), verdict.unusable);
    }
    return verdict.matches;
}

// How many comets are weighed before the observing criteria judge them on every core:
// enough to keep every core busy to the end, few enough to hold in little memory.
constexpr std::size_t weighedAtOnce = 4096;

}  // namespace

// Keeps a reference to `c`, which must outlive this object. The judge exists exactly when
// weighsFirst() is true, and weigh() and keptPositions() depend on it.
StreamedChoice::StreamedChoice(const CommandCriteria& c) : criteria_(c), selector_(c.chosen) {
    if (c.observing.any()) {
        observing_.emplace(observingJudge(c));
    }
}

bool StreamedChoice::chosen(const CometTexts& comet) {
    return !any() || takeVerdict(selector_.judge(comet), comet.name, unjudged_);
}

// Changes nothing but `share`. The designations found stay there until take() passes them to the
// selector, so tell() must come after every share is taken.
bool StreamedChoice::chosen(const CometTexts& comet, Share& share) const {
    return !any() ||
           takeVerdict(selector_.judge(comet, share.designationsFound), comet.name, share.unjudged);
}

void StreamedChoice::take(Share& share) {
    unjudged_.take(share.unjudged);
    selector_.markFound(share.designationsFound);
    // Emptied so that the same share can serve again without being counted twice.
    share = {};
}

void StreamedChoice::weigh(const CometTexts& comet) {
    // Counts every comet, matched or not, since the second pass finds comets by this number. If
    // only the second and third of three match, their positions are 1 and 2.
    const std::size_t position = weighedCount_++;
    const Verdict verdict = selector_.judge(comet);
    if (verdict.matches) {
        weighed_.push_back({position, std::string(comet.name), {}, prepareComet(comet)});
    } else if (!verdict.unusable.empty()) {
        // Queued without a comet rather than noted at once, so that its message keeps its place
        // among those of the observing criteria.
        weighed_.push_back({position, std::string(comet.name), verdict.unusable, std::nullopt});
    }
    if (weighed_.size() >= weighedAtOnce) {
        judgeWeighed();
    }
}

void StreamedChoice::judgeWeighed() {
    // These point into weighed_, which must not change until the observations are made.
    std::vector<const PreparedComet*> judged;
    for (const Weighed& w : weighed_) {
        if (w.comet) {
            judged.push_back(&*w.comet);
        }
    }
    const std::vector<CometObservation> observations = observeEach(
        judged.size(), [&](std::size_t i) { return *judged[i]; }, *observing_, usableCores());
    // Moves on only for entries that have a comet. With a judged, an unjudgeable and another
    // judged comet queued, observations 0 and 1 belong to the first and third.
    std::size_t next = 0;
    // In list order, as each comet would have been told judged alone.
    for (const Weighed& w : weighed_) {
        if (!w.comet) {
            unjudged_.add(shownName(w.name), w.unusable);
            continue;
        }
        const CometObservation& o = observations[next++];
        if (o.matches) {
            matched_.push_back(w.position);
            // Pushed together with the position, so ranks_[i] is the rank of the comet at
            // matched_[i].
            ranks_.push_back(o.rank);
        } else if (!o.unusable.empty()) {
            unjudged_.add(shownName(w.name), o.unusable);
        }
    }
    weighed_.clear();
}

std::vector<std::size_t> StreamedChoice::keptPositions() {
    // Judges the last, partly filled batch: if 5000 comets were queued, weigh() has judged 4096
    // and 904 remain. Call this only after the whole list is weighed.
    judgeWeighed();
    if (!criteria_.observing.brightest) {
        return matched_;
    }
    std::vector<std::size_t> kept;
    // brightestOf gives indexes into ranks_, turned back into list positions here: with matched_
    // {3, 8, 20}, indexes 0 and 2 give 3 and 20.
    for (const std::size_t i : brightestOf(ranks_, *criteria_.observing.brightest)) {
        kept.push_back(matched_[i]);
    }
    return kept;
}

}  // namespace varnel
