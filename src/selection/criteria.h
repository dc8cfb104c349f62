// Criteria and Selector: the conditions that choose comets, judged row by row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ephemeris/sighting.h"
#include "ephemeris/time_scales.h"
#include "selection/designation.h"
#include "selection/prepared_comets.h"
#include "selection/selection_messages.h"
#include "table/cell_set.h"
#include "table/comet_table.h"

namespace varnel {

// What a comet must be to be chosen; a comet matches when every criterion given holds.
struct Criteria {
    // Its name contains this text, ignoring case, the name taken without its
    // surrounding spaces and NUL fill.
    std::optional<std::string> nameContains;
    // Its perihelion falls on one of the days from `perihelionFrom` to `perihelionTo`,
    // both included, whatever the hour: only their dates count.
    std::optional<CalendarMoment> perihelionFrom;
    std::optional<CalendarMoment> perihelionTo;
    std::optional<double> maxPerihelionDistance;  // q, AU
    std::optional<double> maxAbsoluteMagnitude;   // the Magnitude cell, H
    // At the moment of observation: the estimated magnitude is at most this, and the
    // solar elongation, in degrees, at least this.
    std::optional<double> maxEstimatedMagnitude;
    std::optional<double> minElongation;
    // Its designation is that of a comet of this comet file (see designation.h).
    std::shared_ptr<const DesignationSet> sameCometsAs;

    // Whether a criterion needs the moment of observation.
    bool needsMoment() const { return maxEstimatedMagnitude || minElongation; }
    // The cells the criteria read.
    CellSet cellsNeeded() const;
};

// Criteria with the moment of observation they are judged at, as a TT Julian date
// (time_scales.h); the moment counts only when a criterion needs it.
struct ChosenCriteria {
    Criteria criteria;
    double momentTt = 0;
};

// The judgement of one comet.
struct Verdict {
    bool matches = false;
    // Cells a criterion needed that are unusable (see row_numbers.h); the comet then
    // does not match.
    CellSet unusable;
};

// Criteria made ready for many comets at one moment: the Earth's position is computed
// once, here. Judging a comet needs only its row, so a list can be judged as it streams
// by, one row at a time, without a table.
class Selector {
  public:
    // `momentTt`, a TT Julian date (time_scales.h), is used only when the criteria
    // need it.
    Selector(Criteria criteria, double momentTt);
    explicit Selector(ChosenCriteria chosen)
        : Selector(std::move(chosen.criteria), chosen.momentTt) {}

    // A comet by its name text and cells, as a table row or a streaming line has them.
    Verdict judge(const CometTexts& comet);
    Verdict judge(const CometRow& row) { return judge(row.texts()); }
    // The same judgement, changing nothing, for comets judged on several threads: the
    // comets of the file of designations found are added to `found` instead of marked,
    // and marked later by markFound, in any order.
    Verdict judge(const CometTexts& comet, std::vector<std::size_t>& found) const;
    void markFound(const std::vector<std::size_t>& found);
    // The same judgement of a comet whose cells were prepared beforehand.
    Verdict judge(std::string_view name, const PreparedComet& comet);

    // The parts of a judgement, for judging many comets at once: the designation, which
    // marks the file's comet as found, one comet after the other; then the rest, which
    // changes nothing and so may run on several threads together.
    bool hasDesignations() const { return designations_.has_value(); }
    bool matchesDesignation(std::string_view name);
    Verdict judgeBesidesDesignation(std::string_view name, const PreparedComet& comet) const;

    // With `sameCometsAs`: the names, as that file holds them, of its comets that no
    // judged row had the designation of (the first `atMost`), and how many they are.
    std::vector<std::string> sameCometsNotFound(
        std::size_t atMost = static_cast<std::size_t>(-1)) const;
    std::size_t sameCometsNotFoundCount() const;

  private:
    bool nameContainsText(std::string_view name) const;
    Verdict judgeNameAndCells(const CometTexts& comet) const;
    // The criteria on numbers, of a comet whose unusable cells among those needed are
    // `unusable`; without `comet.orbit` the orbit is made from `elements` when needed.
    Verdict judgeNumbers(const PreparedComet& comet, CellSet unusable,
                         const OrbitalElements* elements) const;

    Criteria criteria_;
    std::string foldedName_;
    double perihelionFrom_ = 0;  // TT Julian dates, the end excluded
    double perihelionUntil_ = 0;
    std::optional<ObservingMoment> moment_;
    std::optional<CometFileDesignations> designations_;
    CellSet cellsNeeded_;
};

// What the criteria chose among a table's rows.
struct TableSelection {
    std::vector<std::int32_t> matchingRows;  // row numbers, from 1, in table order
    UnjudgedComets unjudged;
};

TableSelection selectRows(const CometTable& table, Selector& selector);

// The same selection from the table's prepared comets (one per row, in row order), judged
// on up to `threads` threads. What it chooses and tells does not depend on `threads`.
TableSelection selectRows(const CometTable& table, const std::vector<PreparedComet>& comets,
                          Selector& selector, unsigned threads);

}  // namespace varnel
