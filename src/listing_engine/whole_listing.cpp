// The whole listing: the choice over a table and the columns added on every core.
#include "listing_engine/whole_listing.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "listing_engine/observed_listing.h"
#include "observing/sky_at_moment.h"
#include "parallel/fan_out.h"
#include "selection/observed_selection.h"
#include "selection/prepared_comets.h"

namespace varnel {

namespace {

// The rows of `table` that meet the criteria, with what the observing criteria learnt
// of each chosen comet, in the same order (nothing for a comet they did not look at).
struct ObservedChoice {
    std::vector<std::int32_t> rows;
    std::vector<std::optional<CometObservation>> observations;
    std::vector<std::string> notes;
};

ObservedChoice chooseObservedComets(const CometTable& table, const CometCriteria& c,
                                    const std::optional<ObservingJudge>& judge) {
    Selector selector(c.chosen);
    TableSelection chosen = selectRows(table, selector);
    ObservedChoice result;
    if (!judge) {
        result.rows = std::move(chosen.matchingRows);
        result.observations.resize(result.rows.size());
        result.notes = choiceNotes(chosen.unjudged, selector, c);
        return result;
    }
    const std::vector<std::int32_t>& rows = chosen.matchingRows;
    std::vector<CometObservation> observations = observeEach(
        rows.size(), [&](std::size_t i) { return prepareComet(table.Item(rows[i])->texts()); },
        *judge, usableCores());
    for (const std::size_t i : keptByObserving(
             observations, c.observing, [&](std::size_t i) { return table.Item(rows[i])->Text(); },
             chosen.unjudged)) {
        result.rows.push_back(rows[i]);
        result.observations.emplace_back(std::move(observations[i]));
    }
    result.notes = choiceNotes(chosen.unjudged, selector, c);
    return result;
}

// Below this many rows a thread costs more than it saves.
constexpr std::size_t rowsPerThread = 2048;

// The ephemeris cells of the comets of `shown`, and from a place where they stand, the
// rows shared out between every core.
void addEphemerisCellsOnThreads(Listing& listing, const CometTable& shown,
                                const CometCriteria& criteria) {
    const double momentTt = criteria.chosen.momentTt;
    const std::optional<ObservingConditions>& conditions = criteria.observing.conditions;
    std::optional<SkyAtMoment> sky;
    if (conditions) {
        sky.emplace(conditions->place, momentTt);
    }
    const ObservingMoment moment(momentTt);
    forEachChunk(listing.rows.size(), usableCores(), rowsPerThread,
                 [&](std::size_t first, std::size_t last) {
                     for (std::size_t i = first; i < last; ++i) {
                         const CometTexts comet =
                             shown.Item(static_cast<std::int32_t>(i + 1))->texts();
                         addEphemerisCells(listing.rows[i], comet, moment);
                         if (sky) {
                             const PreparedComet prepared = prepareComet(comet);
                             addPlaceCells(listing.rows[i],
                                           prepared.orbit ? std::optional(sky->of(*prepared.orbit))
                                                          : std::nullopt);
                         }
                     }
                 });
}

// The cells of --observe; the comets the criteria have not judged already are judged
// here, on every core.
void addObservedCells(Listing& listing, const CometTable& shown,
                      const std::optional<ObservingJudge>& judge,
                      std::vector<std::optional<CometObservation>>& observations) {
    if (judge) {
        std::vector<std::int32_t> unjudged;
        for (std::size_t i = 0; i < observations.size(); ++i) {
            if (!observations[i]) {
                unjudged.push_back(static_cast<std::int32_t>(i + 1));
            }
        }
        std::vector<CometObservation> judged = observeEach(
            unjudged.size(),
            [&](std::size_t i) { return prepareComet(shown.Item(unjudged[i])->texts()); }, *judge,
            usableCores());
        for (std::size_t i = 0; i < unjudged.size(); ++i) {
            observations[static_cast<std::size_t>(unjudged[i] - 1)] = std::move(judged[i]);
        }
    }
    for (std::size_t i = 0; i < listing.rows.size(); ++i) {
        const std::optional<CometObservation>& o = observations[i];
        addObservingCells(listing.rows[i], o ? o->visibility : std::nullopt,
                          o ? o->skyAtBest : std::nullopt);
    }
}

}  // namespace

WholeListing wholeListing(const CometTable& table, const CometCriteria& criteria, bool ephemeris,
                          bool observe) {
    const ObservingCriteria& observing = criteria.observing;
    std::optional<ObservingJudge> judge;
    if (observing.any() || (observe && observing.conditions)) {
        judge.emplace(observingJudge(criteria));
    }
    ObservedChoice chosen;
    if (criteria.any) {
        chosen = chooseObservedComets(table, criteria, judge);
    } else {
        for (std::int32_t i = 1; i <= table.Count(); ++i) {
            chosen.rows.push_back(i);
            chosen.observations.emplace_back();
        }
    }
    CometTable shown;
    for (std::int32_t i : chosen.rows) {
        shown.Add() = *table.Item(i);
    }
    WholeListing whole{listingOf(shown), std::move(chosen.notes)};
    // The columns of the same listing streamed; the cells are added to match.
    whole.listing.columns = observedColumns(ephemeris, observing.conditions.has_value(), observe);
    if (ephemeris) {
        addEphemerisCellsOnThreads(whole.listing, shown, criteria);
    }
    if (observe) {
        addObservedCells(whole.listing, shown, judge, chosen.observations);
    }
    return whole;
}

}  // namespace varnel
