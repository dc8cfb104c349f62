// ObservingCriteria: the conditions on how a comet is seen from a place over a span of nights.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "ephemeris/sighting.h"
#include "observing/detectable_nights.h"
#include "observing/observing_span.h"
#include "selection/prepared_comets.h"
#include "table/cell_set.h"

namespace varnel {

// The criteria of seeing comets from a place over a span of nights, and --brightest.
struct ObservingCriteria {
    // The place and its limits; nothing when no place is given.
    std::optional<ObservingConditions> conditions;
    Night firstNight;  // as given, or the one firstNightAt names for the moment of running
    int nights = 1;
    // Up at some dark moment of the span.
    bool visible = false;
    // The seen magnitude at the best moment at most this; implies `visible`.
    std::optional<double> maxSeenMagnitude;
    // After every other criterion, the N comets of the least seen magnitude at their best
    // moments with a place, else of the least estimated magnitude at the moment of
    // observation; ties in list order, the kept comets in list order.
    std::optional<std::size_t> brightest;
    // Detectable at some minute of the span (detectable_nights.h) under `sky`, whose
    // minAltitude is the conditions' own.
    bool detectable = false;
    SkySettings sky;

    bool judgesEachComet() const { return visible || maxSeenMagnitude.has_value() || detectable; }
    bool any() const { return judgesEachComet() || brightest.has_value(); }
};

// Makes `c` judge from `conditions` over its nights from `night`, or without one from the
// rest of tonight: what is past of it cannot be observed, so the span starts at the
// current minute. The sky's minimum altitude is the conditions' own.
void seeFrom(ObservingCriteria& c, ObservingConditions conditions, std::optional<Night> night);

// What the observing criteria learn of one comet.
struct CometObservation {
    // With a place and usable orbit cells: the comet over the span.
    std::optional<Visibility> visibility;
    // What --brightest keeps the least of: the seen magnitude at the best moment, or
    // without a place the estimated magnitude; nothing for a comet never up in darkness
    // or whose cells do not give it.
    std::optional<double> rank;
    // From a place, at the best moment of `visibility`: the sky there, the limiting
    // magnitude and the margin under the criteria's sky settings.
    std::optional<SkyVerdict> skyAtBest;
    // Whether --visible, --seen-brighter-than and --detectable hold.
    bool matches = true;
    // Cells a criterion needed that are unusable; the comet then does not match.
    CellSet unusable;
};

// The observing criteria made ready for many comets: the nights' skies are computed once,
// here. Judging a comet changes nothing, so comets may be judged on several threads.
class ObservingJudge {
  public:
    // `momentTt` (time_scales.h) serves --brightest without a place.
    ObservingJudge(const ObservingCriteria& criteria, double momentTt);
    // The same with the span of nights computed already (for the criteria's place, limits
    // and nights), as one edit after another of other criteria can share it.
    ObservingJudge(const ObservingCriteria& criteria, double momentTt,
                   std::shared_ptr<const ObservingSpan> span);

    const ObservingCriteria& criteria() const { return criteria_; }
    // With a place, the span of nights.
    const ObservingSpan* span() const { return span_.get(); }

    CometObservation observe(const PreparedComet& comet) const;
    CometObservation observe(const CometTexts& texts) const { return observe(prepareComet(texts)); }

  private:
    ObservingCriteria criteria_;
    CellSet cellsNeeded_;
    std::shared_ptr<const ObservingSpan> span_;
    std::shared_ptr<const DetectableNights> detectable_;
    std::optional<ObservingMoment> moment_;
};

// The positions, in list order, of the `count` least of `ranks` (one per comet in list
// order), the earlier of equal ranks first; a comet without a rank is never kept.
std::vector<std::size_t> brightestOf(const std::vector<std::optional<double>>& ranks,
                                     std::size_t count);

// "48.14,11.58" or "48.14,11.58,520": latitude and longitude in degrees, north and east
// positive, and the height in metres (0 unless given). Nothing for another form; the
// values' ranges are valueOutOfRange's to judge.
std::optional<Place> parsePlace(std::string_view text);

}  // namespace varnel
