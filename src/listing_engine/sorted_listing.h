// list --sort over comets held in memory: the sorted order made from each comet's key
// and position alone, and the rows made again, in that order, when they are printed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "ephemeris/sighting.h"
#include "listing/listing.h"
#include "listing/listing_printer.h"
#include "listing_engine/held_comets.h"
#include "listing_engine/streamed_choice.h"

namespace varnel {

// The positions of the comets of `held` that `choice` chooses, in the order of the
// column `column` of `columns` (reversed when `reverse`); the ephemeris at `moment` is
// worked out only when the column is one of its own. What `choice` could not judge, and
// what the file held, are then to be told.
std::vector<std::uint64_t> sortedPositions(HeldComets& held,
                                           const std::vector<ListingColumn>& columns,
                                           std::size_t column, bool reverse,
                                           const ObservingMoment& moment, StreamedChoice& choice);

// One pass over the comets of `held` at `positions`, in that order: measured when
// `measuring`, printed otherwise, with the ephemeris columns at `moment` if given. It
// stops once the printer's stream has failed.
void passOverHeldComets(const HeldComets& held, const std::vector<std::uint64_t>& positions,
                        ListingPrinter& printer, bool measuring,
                        const std::optional<ObservingMoment>& moment);

// The whole listing of the comets of `held` at `positions`, in that order: measured first
// when `printer` needs it, then from the heading to the end.
void printHeldComets(const HeldComets& held, const std::vector<std::uint64_t>& positions,
                     ListingPrinter& printer, const std::optional<ObservingMoment>& moment);

}  // namespace varnel
