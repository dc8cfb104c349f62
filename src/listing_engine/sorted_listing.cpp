// The sorted order of held comets, and the rows made again in it.
#include "listing_engine/sorted_listing.h"

#include "listing/sorted_order.h"
#include "listing_engine/listing_passes.h"
#include "table/columns.h"

namespace varnel {

std::vector<std::uint64_t> sortedPositions(HeldComets& held,
                                           const std::vector<ListingColumn>& columns,
                                           std::size_t column, bool reverse,
                                           const ObservingMoment& moment, StreamedChoice& choice) {
    std::vector<ListingCell> row;
    SortedOrder order(columns[column].kind, reverse);
    // Grown by doubling, the order would hold up to half again as much at its largest.
    order.reserve(held.mostComets());
    // The ephemeris of a comet is worked out again at printing; for the key it is
    // needed only when it is what the sort is by.
    const bool keyNeedsEphemeris = column >= column::count;
    held.forEach([&](std::uint64_t position, const CometTexts& comet) {
        if (choice.chosen(comet)) {
            fillListingRow(row, comet);
            if (keyNeedsEphemeris) {
                addEphemerisCells(row, comet, moment);
            }
            order.add(row[column], position);
        }
    });
    return order.take();
}

void passOverHeldComets(const HeldComets& held, const std::vector<std::uint64_t>& positions,
                        ListingPrinter& printer, bool measuring,
                        const std::optional<ObservingMoment>& moment) {
    std::vector<ListingCell> row;
    for (const std::uint64_t position : positions) {
        held.at(position, [&](const CometTexts& comet) {
            fillListingRow(row, comet);
            if (moment) {
                addEphemerisCells(row, comet, *moment);
            }
        });
        if (measuring) {
            printer.measure(row);
        } else {
            printer.print(row);
        }
        if (printer.failed()) {
            return;
        }
    }
}

void printHeldComets(const HeldComets& held, const std::vector<std::uint64_t>& positions,
                     ListingPrinter& printer, const std::optional<ObservingMoment>& moment) {
    (void)measureThenPrint(printer, [&](bool measuring) {
        passOverHeldComets(held, positions, printer, measuring, moment);
        return Result<void>{};
    });
}

}  // namespace varnel
