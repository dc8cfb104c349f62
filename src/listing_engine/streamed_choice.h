// The criteria a listing or a conversion chooses comets by, and their judgement of comets
// as the input streams by, on several threads at once or in two passes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "files/input_chunks.h"
#include "selection/criteria.h"
#include "selection/observing_criteria.h"
#include "streams/comet_streams.h"

namespace varnel {

// Every criterion given: those judged comet by comet, with the comets of --same-comets-as
// already read, and those judged from a place.
struct CometCriteria {
    ChosenCriteria chosen;
    ObservingCriteria observing;
    bool any = false;  // whether any criterion was given
    std::string sameCometsPath;
};

// What a choice has to tell at its end, whether it judged a table or a stream: the comets
// that could not be judged, and those of --same-comets-as that the list lacks.
std::vector<std::string> choiceNotes(const UnjudgedComets& unjudged, const Selector& selector,
                                     const CometCriteria& criteria);

// The judge of the observing criteria of `c`, the nights' skies computed on every core.
ObservingJudge observingJudge(const CometCriteria& c);

// The criteria applied to comets as they stream by, told at the end as the table path
// tells them.
//
// The observing criteria judge many comets at once on every core, and --brightest needs
// every comet's rank first: with them (needsPrescan()) the list is gone through twice, the
// first time handing prescan() each comet, after which keptPositions() names the comets
// chosen by their place in the list.
class StreamedChoice {
  public:
    explicit StreamedChoice(const CometCriteria& c);

    bool any() const { return criteria_.any; }
    // Whether `comet` meets the criteria besides the observing ones.
    bool chosen(const CometTexts& comet);
    std::vector<std::string> notes() const { return choiceNotes(unjudged_, selector_, criteria_); }

    // The judgement of chosen() in parts that several threads may do at once, each with
    // a partial result of its own; these are then merged in list order, so that what is
    // told is what chosen() would tell.
    struct Partial {
        UnjudgedComets unjudged;
        std::vector<std::size_t> designationsFound;
    };
    bool chosen(const CometTexts& comet, Partial& partial) const;
    void merge(Partial& partial);

    bool needsPrescan() const { return criteria_.observing.any(); }
    void prescan(const CometTexts& comet);
    // The positions, from 0 in list order, of the comets chosen, in list order.
    std::vector<std::size_t> keptPositions();

  private:
    // A comet seen by the prescan and not yet judged by the observing criteria; without
    // `comet` one the other criteria could not judge.
    struct Prescanned {
        std::size_t position = 0;
        std::string name;
        CellSet unusable;
        std::optional<PreparedComet> comet;
    };
    void judgePrescanned();

    const CometCriteria& criteria_;
    Selector selector_;
    std::optional<ObservingJudge> observing_;
    UnjudgedComets unjudged_;
    std::vector<Prescanned> prescanned_;
    std::size_t prescannedCount_ = 0;
    std::vector<std::size_t> matched_;          // positions of the comets every criterion chose
    std::vector<std::optional<double>> ranks_;  // of the matched, for --brightest
};

// The comets a prescan kept, asked of one by one as a pass over the list meets them.
class KeptCursor {
  public:
    explicit KeptCursor(const std::vector<std::size_t>& kept) : kept_(kept) {}

    // Whether the comet at `position` was kept; positions are asked in list order.
    bool keeps(std::uint64_t position) {
        const bool kept = next_ < kept_.size() && kept_[next_] == position;
        next_ += kept ? 1 : 0;
        return kept;
    }

  private:
    const std::vector<std::size_t>& kept_;
    std::size_t next_ = 0;
};

// The filter of a conversion that writes what `choice` chooses of the element list in
// `input`, none (every comet) without criteria. With the observing criteria every comet
// is prescanned first, many judged at once, and those kept are found again by their place
// in the list, `input` then rewound for the writing; otherwise each comet is judged as it
// is written. A failure is one of reading.
Result<CometFilter> conversionFilter(StreamedChoice& choice, InputChunks& input, bool trimNames);

}  // namespace varnel
