// The streamed listing judged from a place: batches of comets judged on every core and
// printed in list order.
#include "listing_engine/observed_listing.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "listing_engine/comet_batches.h"
#include "listing_engine/listing_passes.h"
#include "observing/sky_at_moment.h"
#include "parallel/cores.h"
#include "selection/observed_selection.h"
#include "selection/prepared_comets.h"

namespace varnel {

namespace {

// Enough comets to keep every core busy between batches, few enough to hold: what is
// learnt of a comet holds each night's best moment, some 50 bytes a night.
std::size_t cometsPerBatch(int nights) {
    return std::clamp<std::size_t>(131072 / static_cast<std::size_t>(std::max(nights, 1)), 256,
                                   4096);
}

}  // namespace

std::vector<ListingColumn> observedColumns(bool ephemeris, bool fromPlace, bool observe) {
    std::vector<ListingColumn> columns = cometColumns(ephemeris);
    if (ephemeris && fromPlace) {
        const std::vector<ListingColumn> place = placeColumns();
        columns.insert(columns.end(), place.begin(), place.end());
    }
    if (observe) {
        const std::vector<ListingColumn> seen = observingColumns();
        columns.insert(columns.end(), seen.begin(), seen.end());
    }
    return columns;
}

Result<StreamedListed> listObserved(InputChunks& input, bool asComets, ListingPrinter& printer,
                                    const CometCriteria& criteria, bool ephemeris, bool observe) {
    const ObservingCriteria& observing = criteria.observing;
    const std::optional<ObservingConditions>& from = observing.conditions;
    std::optional<ObservingJudge> judge;
    if (observing.any() || (observe && from)) {
        judge.emplace(observingJudge(criteria));
    }
    const ObservingMoment moment(criteria.chosen.momentTt);
    std::optional<SkyAtMoment> sky;
    if (ephemeris && from) {
        sky.emplace(from->place, criteria.chosen.momentTt);
    }
    // --brightest ranks every comet first; the kept are then known by their place.
    const bool prescans = observing.brightest.has_value();
    std::optional<StreamedChoice> choice;
    std::vector<std::size_t> kept;
    if (prescans) {
        choice.emplace(criteria);
        auto prescanned = prescanEveryComet(input, asComets, *choice);
        if (!prescanned.ok()) {
            return prescanned.failure();
        }
        kept = std::move(prescanned.value());
    }
    // Without --brightest each comet is judged as it comes; the verdicts of the criteria
    // alone, --brightest left out.
    ObservingCriteria eachComet = observing;
    eachComet.brightest.reset();

    StreamedListed listed;
    UnjudgedComets unjudged;
    const auto pass = [&](bool measuring) -> Result<void> {
        if (auto rewound = input.rewind(); !rewound.ok()) {
            return rewound;
        }
        if (!prescans && criteria.any) {
            choice.emplace(criteria);
        }
        unjudged = {};
        KeptCursor cursor(kept);
        const KeepComet keep = [&](std::uint64_t position, const CometTexts& comet) {
            if (prescans) {
                return cursor.keeps(position);
            }
            return !choice || choice->chosen(comet);
        };
        std::vector<ListingCell> row;
        std::vector<CometObservation> observations;
        const auto take = [&](CometBatch& batch) {
            observations.clear();
            if (judge) {
                observations = observeEach(
                    batch.count, [&](std::size_t i) { return prepareComet(batch.rows[i].texts()); },
                    *judge, usableCores());
            }
            std::vector<std::size_t> shown;
            if (judge && !prescans) {
                shown = keptByObserving(
                    observations, eachComet, [&](std::size_t i) { return batch.rows[i].Text(); },
                    unjudged);
            } else {
                for (std::size_t i = 0; i < batch.count; ++i) {
                    shown.push_back(i);
                }
            }
            for (const std::size_t i : shown) {
                const CometTexts comet = batch.rows[i].texts();
                fillListingRow(row, comet);
                if (ephemeris) {
                    addEphemerisCells(row, comet, moment);
                    if (sky) {
                        const PreparedComet p = prepareComet(comet);
                        addPlaceCells(row,
                                      p.orbit ? std::optional(sky->of(*p.orbit)) : std::nullopt);
                    }
                }
                if (observe) {
                    const CometObservation* o = judge ? &observations[i] : nullptr;
                    addObservingCells(row, o ? o->visibility : std::nullopt,
                                      o ? o->skyAtBest : std::nullopt);
                }
                if (measuring) {
                    printer.measure(row);
                } else {
                    printer.print(row);
                }
            }
            return !printer.failed();
        };
        auto read =
            forEachCometBatch(input, asComets, cometsPerBatch(observing.nights), keep, take);
        if (!read.ok()) {
            return read.failure();
        }
        listed.report = read.value();
        return {};
    };
    if (const Result<void> printed = measureThenPrint(printer, pass); !printed.ok()) {
        return printed.failure();
    }
    // The comets the observing criteria could not judge are told with those the others
    // could not, after them, as the choice over a table tells them.
    if (choice) {
        StreamedChoice::Partial observed;
        observed.unjudged = std::move(unjudged);
        choice->merge(observed);
        listed.notes = choice->notes();
    } else if (unjudged.count() > 0) {
        listed.notes.push_back(unjudged.message());
    }
    return listed;
}

}  // namespace varnel
