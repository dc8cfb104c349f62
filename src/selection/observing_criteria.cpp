// The observing criteria judged for a comet: its sky from a place over the chosen nights.
#include "selection/observing_criteria.h"

#include <algorithm>
#include <numeric>

#include "ephemeris/time_scales.h"
#include "numbers/number_text.h"
#include "observing/observing_span.h"
#include "parallel/cores.h"
#include "text/separated.h"

namespace varnel {

void seeFrom(ObservingCriteria& c, ObservingConditions conditions, std::optional<Night> night) {
    if (!night) {
        // One reading of the clock serves both the starting minute and the choice of night, so the
        // two cannot fall on different sides of a change of night. When a night is given, `from`
        // stays as the caller set it.
        const double now = julianDateUtNow();
        conditions.from = minuteAt(now);
        night = firstNightAt(conditions, now);
    }
    c.conditions = conditions;
    c.sky = skyFor(conditions, c.sky);
    c.firstNight = *night;
}

ObservingJudge::ObservingJudge(const ObservingCriteria& criteria, double momentTt)
    : ObservingJudge(criteria, momentTt,
                     criteria.conditions
                         ? std::make_shared<const ObservingSpan>(
                               *criteria.conditions, criteria.firstNight, criteria.nights)
                         : nullptr) {}

ObservingJudge::ObservingJudge(const ObservingCriteria& criteria, double momentTt,
                               std::shared_ptr<const ObservingSpan> span)
    : criteria_(criteria) {
    // A span handed in without a place is dropped, so observe() can take a non-null span_ as
    // meaning there is a place. The single moment is made only for `brightest` without a place.
    if (criteria_.conditions) {
        span_ = std::move(span);
    } else if (criteria_.brightest) {
        moment_.emplace(momentTt);
    }
    // Being up depends on the orbit alone, so a comet without a usable magnitude can still be
    // judged by `visible`. The criteria below compare brightness too and replace this set with a
    // larger one.
    if (criteria_.visible && criteria_.conditions) {
        cellsNeeded_ = orbitCells;
    }
    if (criteria_.maxSeenMagnitude || criteria_.brightest || criteria_.detectable) {
        cellsNeeded_ = orbitCells | brightnessCells;
    }
    if (criteria_.conditions) {
        // The place's limits are the one source of the sky's: its altitude and its air.
        criteria_.sky = skyFor(*criteria_.conditions, criteria_.sky);
    }
    // This comes after the sky settings are settled above, because the detectable nights are
    // computed from them.
    if (criteria_.detectable && criteria_.conditions) {
        detectable_ = std::make_shared<const DetectableNights>(
            criteria_.conditions->place, criteria_.sky, criteria_.firstNight, criteria_.nights,
            usableCores(), criteria_.conditions->from);
    }
}

CometObservation ObservingJudge::observe(const PreparedComet& comet) const {
    CometObservation o;
    // Only cells that a criterion needs count against the comet. Brightness is tested apart from
    // that: with `visible` alone, a comet with an unreadable slope is observed without a
    // brightness and may still match.
    o.unusable = comet.unusable & cellsNeeded_;
    const bool bright = (comet.unusable & brightnessCells).empty();
    std::optional<Brightness> brightness;
    if (bright) {
        brightness = Brightness{comet.absoluteMagnitude, comet.slope};
    }
    if (comet.orbit && span_) {
        o.visibility = span_->observe(*comet.orbit, brightness);
        // A comet with no best moment in the span gets no rank, and so brightestOf passes it over.
        if (o.visibility->best && o.visibility->bestNight) {
            o.rank = o.visibility->best->seenMagnitude;
            o.skyAtBest = skyAtBest(*span_, *o.visibility, criteria_.sky, *comet.orbit, brightness);
        }
    } else if (comet.orbit && moment_ && brightness) {
        const Sighting s = moment_->sight(*comet.orbit);
        o.rank = estimatedMagnitude(brightness->absoluteMagnitude, brightness->slope, s.sunDistance,
                                    s.earthDistance);
    }
    // An unusable needed cell settles the matter before any criterion is compared. The rank is
    // cleared as well, so that the comet cannot enter the brightest, while its visibility stays
    // for the caller.
    if (!o.unusable.empty()) {
        o.matches = false;
        o.rank.reset();
        return o;
    }
    const bool visible = o.visibility && o.visibility->visible();
    if ((criteria_.visible || criteria_.maxSeenMagnitude) && !visible) {
        o.matches = false;
    }
    // Without a place detectable_ is null, and then no comet meets this criterion.
    if (criteria_.detectable &&
        !(detectable_ && comet.orbit && detectable_->anyDetectable(*comet.orbit, brightness))) {
        o.matches = false;
    }
    // The magnitude is dereferenced only after the return above has taken every comet without
    // usable brightness cells, which this criterion needs. The negated comparison also turns away
    // a NaN: with a limit of 6.0, 6.0 passes, while 6.1 and NaN do not.
    if (criteria_.maxSeenMagnitude && visible &&
        !(*o.visibility->best->seenMagnitude <= *criteria_.maxSeenMagnitude)) {
        o.matches = false;
    }
    return o;
}

// Ranks {5.0, none, 3.0, 5.0} with a count of 2 give the positions {0, 2, 3}, sorted by rank {2,
// 0, 3}, cut to {2, 0} and returned as {0, 2}.
std::vector<std::size_t> brightestOf(const std::vector<std::optional<double>>& ranks,
                                     std::size_t count) {
    std::vector<std::size_t> ranked;
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        if (ranks[i]) {
            ranked.push_back(i);
        }
    }
    // Taking the smaller number means the resize below can only shorten the list; a count of 10
    // with three ranked comets keeps three.
    const std::size_t kept = std::min(count, ranked.size());
    // A stable order of the ranks keeps the earlier of equals first.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [&](std::size_t a, std::size_t b) { return *ranks[a] < *ranks[b]; });
    ranked.resize(kept);
    // The ranking has done its work in the cut; the survivors go back to list order.
    std::sort(ranked.begin(), ranked.end());
    return ranked;
}

// One field that is not a number rejects the whole text, as does a count of fields other than two
// or three.
std::optional<Place> parsePlace(std::string_view text) {
    const std::vector<std::string_view> fields = separatedFields(text, ',');
    if (fields.size() < 2 || fields.size() > 3) {
        return std::nullopt;
    }
    std::vector<double> values;
    for (const std::string_view field : fields) {
        const Converted<double> value = parseReal(field);
        if (value.problem) {
            return std::nullopt;
        }
        values.push_back(value.value);
    }
    return Place{values[0], values[1], values.size() == 3 ? values[2] : 0.0};
}

}  // namespace varnel
