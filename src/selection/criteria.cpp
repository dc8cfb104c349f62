// The criteria over rows: which cells each needs, and the verdict on a comet.
#include "selection/criteria.h"

#include <algorithm>

#include "cometfile/name_codec.h"
#include "ephemeris/time_scales.h"
#include "parallel/fan_out.h"
#include "rows/row_numbers.h"
#include "text/case_folding.h"
#include "text/utf8.h"

namespace varnel {

namespace {

// Julian dates change at noon, so a calendar day begins at a half: 2000-01-01 at 0 h is 2451544.5.
double startOfDay(const CalendarMoment& d) {
    return julianDate(d.year, d.month, d.day).value_or(0);
}

}  // namespace

// The name and designation criteria add no cells, so a comet with unreadable numbers can still be
// chosen by name alone.
CellSet Criteria::cellsNeeded() const {
    CellSet cells;
    if (perihelionFrom || perihelionTo) {
        cells = cells | perihelionDateCells;
    }
    if (maxPerihelionDistance) {
        cells = cells | perihelionDistanceCells;
    }
    if (maxAbsoluteMagnitude) {
        cells = cells | absoluteMagnitudeCells;
    }
    if (minElongation) {
        cells = cells | orbitCells;
    }
    if (maxEstimatedMagnitude) {
        // The estimated magnitude depends on the distances from Sun and Earth, hence the whole
        // orbit besides Magnitude and Slope.
        cells = cells | orbitCells | brightnessCells;
    }
    return cells;
}

// `criteria` is moved from here, so cellsNeeded_ is worked out from criteria_. That holds because
// criteria_ is declared before cellsNeeded_ and members are initialised in that order.
Selector::Selector(Criteria criteria, double momentTt)
    : criteria_(std::move(criteria)), cellsNeeded_(criteria_.cellsNeeded()) {
    if (criteria_.nameContains) {
        foldedName_ = foldCase(*criteria_.nameContains);
    }
    if (criteria_.perihelionFrom) {
        perihelionFrom_ = startOfDay(*criteria_.perihelionFrom);
    }
    if (criteria_.perihelionTo) {
        // The end is the start of the following day and is itself excluded, so the last day counts
        // in full. With 2000-01-01 as both ends, the range runs from 2451544.5 up to, but not
        // including, 2451545.5.
        perihelionUntil_ = startOfDay(*criteria_.perihelionTo) + 1;
    }
    // judgeNumbers takes the presence of moment_ as the sign that an orbit is needed, so it must
    // stay empty when no criterion asks for it.
    if (criteria_.needsMoment()) {
        moment_.emplace(momentTt);
    }
    if (criteria_.sameCometsAs) {
        designations_.emplace(criteria_.sameCometsAs);
    }
}

// Without a designation criterion every name passes. With one, a match also marks the file's comet
// as found, which is why this is not const and must not run on several threads at once.
bool Selector::matchesDesignation(std::string_view name) {
    return !designations_ || designations_->matchName(name);
}

// Both sides are folded, the wanted text once in the constructor. An empty wanted text is found in
// every name.
bool Selector::nameContainsText(std::string_view name) const {
    return !criteria_.nameContains ||
           foldCase(shownName(name)).find(foldedName_) != std::string::npos;
}

Verdict Selector::judge(const CometTexts& comet) {
    // The designation first, so that every comet of the file the list holds is found,
    // whatever the other criteria say of it.
    if (!matchesDesignation(comet.name)) {
        // An empty verdict neither matches nor names unusable cells, so takeVerdict drops the
        // comet without reporting it.
        return {};
    }
    return judgeNameAndCells(comet);
}

Verdict Selector::judge(const CometTexts& comet, std::vector<std::size_t>& found) const {
    if (designations_) {
        const std::optional<std::size_t> index = designations_->find(comet.name);
        if (!index) {
            return {};
        }
        // Noted before the name and cells are judged, to agree with the marking overload. Two rows
        // with the same designation add the same index twice.
        found.push_back(*index);
    }
    return judgeNameAndCells(comet);
}

// This changes shared state, so call it from one thread once the judging that filled `found` is
// over. Without designations `found` stays empty and the optional is not touched.
void Selector::markFound(const std::vector<std::size_t>& found) {
    for (const std::size_t comet : found) {
        designations_->markFound(comet);
    }
}

Verdict Selector::judgeNameAndCells(const CometTexts& comet) const {
    if (!nameContainsText(comet.listedName())) {
        return {};
    }
    // Only a comet the names leave in is told as unjudged for cells it lacks.
    const RowNumbers n = rowNumbers(comet, cellsNeeded_);
    return judgeNumbers(comparedValues(n), n.unusable, &n.orbit);
}

Verdict Selector::judge(std::string_view name, const PreparedComet& comet) {
    if (!matchesDesignation(name)) {
        return {};
    }
    return judgeBesidesDesignation(name, comet);
}

Verdict Selector::judgeBesidesDesignation(std::string_view name, const PreparedComet& comet) const {
    if (!nameContainsText(name)) {
        return {};
    }
    // A prepared comet may carry marks for cells these criteria do not read; only the needed ones
    // may keep it from being judged. No elements are passed, so a moment criterion relies on the
    // orbit prepared with the comet.
    return judgeNumbers(comet, comet.unusable & cellsNeeded_, nullptr);
}

Verdict Selector::judgeNumbers(const PreparedComet& n, CellSet unusable,
                               const OrbitalElements* elements) const {
    Verdict verdict;
    verdict.unusable = unusable;
    // Unusable cells end the judgement before any comparison, as the numbers made from them mean
    // nothing.
    if (!unusable.empty()) {
        return verdict;
    }
    if ((criteria_.perihelionFrom && n.perihelionTime < perihelionFrom_) ||
        (criteria_.perihelionTo && n.perihelionTime >= perihelionUntil_)) {
        return verdict;
    }
    // The comparisons are written as "not at most", so a NaN fails the criterion instead of
    // slipping through. A value equal to the limit passes.
    if ((criteria_.maxPerihelionDistance &&
         !(n.perihelionDistance <= *criteria_.maxPerihelionDistance)) ||
        (criteria_.maxAbsoluteMagnitude &&
         !(n.absoluteMagnitude <= *criteria_.maxAbsoluteMagnitude))) {
        return verdict;
    }
    // The costly part comes last, for comets that passed the plain comparisons.
    if (moment_) {
        // `made` lives outside the inner block because `orbit` may point into it until the end of
        // this one.
        std::optional<Orbit> made;
        if (!n.orbit && elements != nullptr) {
            made = Orbit::fromElements(*elements);
        }
        const Orbit* orbit = n.orbit ? &*n.orbit : made ? &*made : nullptr;
        if (orbit == nullptr) {
            return verdict;  // rowNumbers has refused every value that would lead here
        }
        // Only the figures asked for: the direction in the sky is not.
        const SeenPosition seen = moment_->seen(*orbit);
        if (criteria_.minElongation && !(moment_->elongation(seen) >= *criteria_.minElongation)) {
            return verdict;
        }
        if (criteria_.maxEstimatedMagnitude &&
            !(estimatedMagnitude(n.absoluteMagnitude, n.slope, norm(seen.fromSun),
                                 norm(seen.fromEarth)) <= *criteria_.maxEstimatedMagnitude)) {
            return verdict;
        }
    }
    verdict.matches = true;
    return verdict;
}

// The answer rests on the marks made so far, so ask only after the last row is judged and
// markFound has been called for each collected list.
std::vector<std::string> Selector::sameCometsNotFound(std::size_t atMost) const {
    return designations_ ? designations_->notFound(atMost) : std::vector<std::string>{};
}

std::size_t Selector::sameCometsNotFoundCount() const {
    return designations_ ? designations_->notFoundCount() : 0;
}

namespace {

// A comet that was judged and simply failed leaves no trace; only one that could not be judged is
// reported.
void takeVerdict(TableSelection& selection, std::int32_t number, const CometRow& row,
                 const Verdict& verdict) {
    if (verdict.matches) {
        selection.matchingRows.push_back(number);
    } else if (!verdict.unusable.empty()) {
        selection.unjudged.add(shownName(row.Text()), verdict.unusable);
    }
}

// Below this many comets a thread costs more than it saves.
constexpr std::size_t cometsPerThread = 2048;

}  // namespace

TableSelection selectRows(const CometTable& table, Selector& selector) {
    TableSelection selection;
    std::int32_t number = 0;
    for (const CometRow& row : table) {
        // Incremented before use, so the first row is number 1.
        takeVerdict(selection, ++number, row, selector.judge(row));
    }
    return selection;
}

TableSelection selectRows(const CometTable& table, const std::vector<PreparedComet>& comets,
                          Selector& selector, unsigned threads) {
    const std::size_t count = std::min(comets.size(), static_cast<std::size_t>(table.Count()));
    // The designations in row order on this thread; then, on several, the rest of the
    // judgement of each comet that has passed them, each into its own place.
    std::vector<char> judged(count, 1);
    // Matching marks comets as found, so it is done here in sequence, before any thread starts.
    if (selector.hasDesignations()) {
        auto row = table.begin();
        for (std::size_t i = 0; i < count; ++i, ++row) {
            judged[i] = selector.matchesDesignation(row->Text()) ? 1 : 0;
        }
    }
    // Rows refused by designation keep this default verdict and so are neither chosen nor
    // reported.
    std::vector<Verdict> verdicts(count);
    const Selector& shared = selector;
    // The chunks share the selector only through a const reference, and each writes just the
    // verdicts of its own range, so no lock is needed.
    forEachChunk(count, threads, cometsPerThread, [&](std::size_t first, std::size_t last) {
        auto row = table.begin() + static_cast<std::ptrdiff_t>(first);
        for (std::size_t i = first; i < last; ++i, ++row) {
            if (judged[i] != 0) {
                verdicts[i] = shared.judgeBesidesDesignation(row->Text(), comets[i]);
            }
        }
    });
    // Gathered on this thread in row order, which keeps the result the same however many threads
    // did the judging.
    TableSelection selection;
    auto row = table.begin();
    for (std::size_t i = 0; i < count; ++i, ++row) {
        takeVerdict(selection, static_cast<std::int32_t>(i + 1), *row, verdicts[i]);
    }
    return selection;
}

}  // namespace varnel
