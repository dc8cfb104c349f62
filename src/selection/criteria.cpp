#include "selection/criteria.h"

#include "cometfile/name_codec.h"
#include "ephemeris/time_scales.h"
#include "selection/row_numbers.h"
#include "text/utf8.h"

namespace varnel {

namespace {

double startOfDay(const CalendarDate& d) {
    return julianDate(d.year, d.month, d.day).value_or(0);
}

std::string_view shownName(std::string_view name) {
    return trimSpaces(nameWithoutFill(name));
}

}  // namespace

std::string foldCase(std::string_view text) {
    std::string folded;
    folded.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t c = nextCodePoint(text, pos);
        // A-Z, and the Latin-1 capitals from U+00C0 to U+00DE but the multiplication sign.
        if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
            c += 0x20;
        }
        appendUtf8(folded, c);
    }
    return folded;
}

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
        cells = cells | orbitCells | brightnessCells;
    }
    return cells;
}

Selector::Selector(Criteria criteria, double momentTt)
    : criteria_(std::move(criteria)), cellsNeeded_(criteria_.cellsNeeded()) {
    if (criteria_.nameContains) {
        foldedName_ = foldCase(*criteria_.nameContains);
    }
    if (criteria_.perihelionFrom) {
        perihelionFrom_ = startOfDay(*criteria_.perihelionFrom);
    }
    if (criteria_.perihelionTo) {
        perihelionUntil_ = startOfDay(*criteria_.perihelionTo) + 1;
    }
    if (criteria_.needsMoment()) {
        moment_.emplace(momentTt);
    }
    if (criteria_.sameCometsAs) {
        designations_.emplace(*criteria_.sameCometsAs);
    }
}

Verdict Selector::judge(std::string_view name, const CellTexts& cells) {
    Verdict verdict;
    // The designation first, so that every comet of the file the list holds is found,
    // whatever the other criteria say of it.
    const bool sameComet = !designations_ || designations_->matchName(name);
    if (!sameComet || (criteria_.nameContains &&
                       foldCase(shownName(name)).find(foldedName_) == std::string::npos)) {
        return verdict;
    }
    // Only a comet the names leave in is told as unjudged for cells it lacks.
    const RowNumbers n = rowNumbers(cells, cellsNeeded_);
    verdict.unusable = n.unusable;
    if (!n.unusable.empty()) {
        return verdict;
    }
    const double perihelion = n.orbit.perihelionTime;
    if ((criteria_.perihelionFrom && perihelion < perihelionFrom_) ||
        (criteria_.perihelionTo && perihelion >= perihelionUntil_)) {
        return verdict;
    }
    if ((criteria_.maxPerihelionDistance &&
         !(n.orbit.perihelionDistance <= *criteria_.maxPerihelionDistance)) ||
        (criteria_.maxAbsoluteMagnitude &&
         !(n.absoluteMagnitude <= *criteria_.maxAbsoluteMagnitude))) {
        return verdict;
    }
    if (moment_) {
        const auto orbit = Orbit::fromElements(n.orbit);
        if (!orbit) {
            return verdict;  // rowNumbers has refused every value that would lead here
        }
        const Sighting s = moment_->sight(*orbit);
        if (criteria_.minElongation && !(s.elongation >= *criteria_.minElongation)) {
            return verdict;
        }
        if (criteria_.maxEstimatedMagnitude &&
            !(estimatedMagnitude(n.absoluteMagnitude, n.slope, s.sunDistance, s.earthDistance) <=
              *criteria_.maxEstimatedMagnitude)) {
            return verdict;
        }
    }
    verdict.matches = true;
    return verdict;
}

std::vector<std::string> Selector::sameCometsNotFound() const {
    return designations_ ? designations_->notFound() : std::vector<std::string>{};
}

TableSelection selectRows(const CometTable& table, Selector& selector) {
    TableSelection selection;
    std::int32_t number = 0;
    for (const CometRow& row : table) {
        ++number;
        const Verdict verdict = selector.judge(row);
        if (verdict.matches) {
            selection.matchingRows.push_back(number);
        } else if (!verdict.unusable.empty()) {
            selection.unjudged.add(shownName(row.Text()), verdict.unusable);
        }
    }
    return selection;
}

}  // namespace varnel
