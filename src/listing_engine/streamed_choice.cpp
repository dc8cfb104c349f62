// The streamed judgement of comets by every criterion, with what it tells at the end.
#include "listing_engine/streamed_choice.h"

#include <memory>
#include <utility>

#include "cometfile/name_codec.h"
#include "parallel/fan_out.h"
#include "selection/observed_selection.h"
#include "selection/selection_messages.h"

namespace varnel {

std::vector<std::string> choiceNotes(const UnjudgedComets& unjudged, const Selector& selector,
                                     const CometCriteria& criteria) {
    std::vector<std::string> notes;
    if (unjudged.count() > 0) {
        notes.push_back(unjudged.message());
    }
    // However many they are, a few are named and the rest counted.
    const auto missing = selector.sameCometsNotFound(namedNotInList);
    if (!missing.empty()) {
        notes.push_back(describeNotInList(missing, criteria.sameCometsPath,
                                          selector.sameCometsNotFoundCount()));
    }
    return notes;
}

ObservingJudge observingJudge(const CometCriteria& c) {
    const ObservingCriteria& o = c.observing;
    return {o, c.chosen.momentTt,
            o.conditions ? spanOnThreads(*o.conditions, o.firstNight, o.nights, usableCores())
                         : nullptr};
}

namespace {

// A comet the criteria could not judge is told, at the end, with the cells it lacks.
bool takeVerdict(const Verdict& verdict, std::string_view name, UnjudgedComets& unjudged) {
    if (!verdict.matches && !verdict.unusable.empty()) {
        unjudged.add(shownName(name), verdict.unusable);
    }
    return verdict.matches;
}

// How many comets the prescan holds before the observing criteria judge them on every
// core: enough to keep every core busy to the end, few enough to hold in little memory.
constexpr std::size_t prescannedAtOnce = 4096;

}  // namespace

StreamedChoice::StreamedChoice(const CometCriteria& c) : criteria_(c), selector_(c.chosen) {
    if (c.observing.any()) {
        observing_.emplace(observingJudge(c));
    }
}

bool StreamedChoice::chosen(const CometTexts& comet) {
    return !any() || takeVerdict(selector_.judge(comet), comet.listedName(), unjudged_);
}

bool StreamedChoice::chosen(const CometTexts& comet, Partial& partial) const {
    return !any() || takeVerdict(selector_.judge(comet, partial.designationsFound),
                                 comet.listedName(), partial.unjudged);
}

void StreamedChoice::merge(Partial& partial) {
    unjudged_.take(partial.unjudged);
    selector_.markFound(partial.designationsFound);
    partial = {};
}

void StreamedChoice::prescan(const CometTexts& comet) {
    const std::size_t position = prescannedCount_++;
    const Verdict verdict = selector_.judge(comet);
    if (verdict.matches) {
        prescanned_.push_back({position, std::string(comet.listedName()), {}, prepareComet(comet)});
    } else if (!verdict.unusable.empty()) {
        prescanned_.push_back(
            {position, std::string(comet.listedName()), verdict.unusable, std::nullopt});
    }
    if (prescanned_.size() >= prescannedAtOnce) {
        judgePrescanned();
    }
}

void StreamedChoice::judgePrescanned() {
    std::vector<const PreparedComet*> judged;
    for (const Prescanned& p : prescanned_) {
        if (p.comet) {
            judged.push_back(&*p.comet);
        }
    }
    const std::vector<CometObservation> observations = observeEach(
        judged.size(), [&](std::size_t i) { return *judged[i]; }, *observing_, usableCores());
    std::size_t next = 0;
    // In list order, as each comet would have been told judged alone.
    for (const Prescanned& p : prescanned_) {
        if (!p.comet) {
            unjudged_.add(shownName(p.name), p.unusable);
            continue;
        }
        const CometObservation& o = observations[next++];
        if (o.matches) {
            matched_.push_back(p.position);
            ranks_.push_back(o.rank);
        } else if (!o.unusable.empty()) {
            unjudged_.add(shownName(p.name), o.unusable);
        }
    }
    prescanned_.clear();
}

std::vector<std::size_t> StreamedChoice::keptPositions() {
    judgePrescanned();
    if (!criteria_.observing.brightest) {
        return matched_;
    }
    std::vector<std::size_t> kept;
    for (const std::size_t i : brightestOf(ranks_, *criteria_.observing.brightest)) {
        kept.push_back(matched_[i]);
    }
    return kept;
}

Result<CometFilter> conversionFilter(StreamedChoice& choice, InputChunks& input, bool trimNames) {
    if (!choice.needsPrescan()) {
        // Without criteria every comet is written, and the list may be converted on every
        // core.
        return choice.any() ? CometFilter([&choice](const CometTexts& comet) {
            return choice.chosen(comet);
        })
                            : CometFilter();
    }
    if (auto prescanned = forEachElementComet(input, trimNames,
                                              [&](std::int64_t, const CometTexts& c) {
                                                  choice.prescan(c);
                                                  return true;
                                              });
        !prescanned.ok()) {
        return prescanned.failure();
    }
    if (auto rewound = input.rewind(); !rewound.ok()) {
        return rewound.failure();
    }
    // The positions stay where the cursor sees them, however the filter is copied.
    const auto kept = std::make_shared<const std::vector<std::size_t>>(choice.keptPositions());
    return CometFilter([kept, cursor = KeptCursor(*kept), position = std::uint64_t{0}](
                           const CometTexts&) mutable { return cursor.keeps(position++); });
}

}  // namespace varnel
