// The columns and cells of what `list` prints, with or without the ephemeris.
#include "listing/listing.h"

#include <algorithm>

#include "cometfile/name_codec.h"
#include "listing/sorted_order.h"
#include "listing/time_texts.h"
#include "rows/comet_ephemeris.h"
#include "table/columns.h"
#include "table/headings.h"
#include "text/case_folding.h"
#include "text/utf8.h"
#include "text/visible_text.h"

namespace varnel {

namespace {

// Has to equal the number of columns cometColumns appends and the number of cells
// addEphemerisCells fills by offset; listingOf also uses it to size its reservation.
constexpr std::size_t ephemerisColumnCount = 6;
// Used only for the room listingOf reserves, so it has to follow placeColumns and the two cells
// addPlaceCells pushes.
constexpr std::size_t placeColumnCount = 2;
constexpr CellSet everyCell = orbitCells | brightnessCells;

}  // namespace

std::vector<ListingColumn> cometColumns(bool withEphemeris) {
    std::vector<ListingColumn> columns;
    for (std::size_t k = 0; k < column::count; ++k) {
        // A column's position is its cell's index in the row, which fillListingRow relies on. The
        // name alone is not marked numbersInJson, so a name made of digits stays a string in json
        // and stands to the left in the table, while the other cells stand to the right.
        columns.push_back({cellHeading(static_cast<int>(k)), ColumnKind::text,
                           k != static_cast<std::size_t>(column::name)});
    }
    if (withEphemeris) {
        // The order here is the order of the offsets first to first + 5 in addEphemerisCells; a
        // change to one needs the same change in the other.
        columns.insert(columns.end(),
                       {{std::string(heading::sunDistance), ColumnKind::distance},
                        {std::string(heading::earthDistance), ColumnKind::distance},
                        {std::string(heading::elongation), ColumnKind::elongation},
                        {std::string(heading::rightAscension), ColumnKind::rightAscension},
                        {std::string(heading::declination), ColumnKind::declination},
                        {std::string(heading::estimatedMagnitude), ColumnKind::magnitude}});
    }
    return columns;
}

void fillListingRow(std::vector<ListingCell>& row, const CometTexts& comet) {
    // Cuts a reused row back to the comet's own cells, dropping ephemeris or place cells left from
    // the comet before, so that the functions which append find the right end.
    row.resize(column::count);
    row[0].text.assign(shownName(comet.listedName()));
    for (int k = 1; k <= CometRow::cellCount; ++k) {
        ListingCell& cell = row[static_cast<std::size_t>(k)];
        cell.text.assign(comet.cell(k));
        // A reused row may still hold the number of the previous comet, which the json printer
        // would write in place of this comet's text.
        cell.number.reset();
    }
}

void addEphemerisCells(std::vector<ListingCell>& row, const CometTexts& comet,
                       const ObservingMoment& moment) {
    const CellNumbers cells = cellNumbers(comet, everyCell);
    for (int k = 1; k <= CometRow::cellCount; ++k) {
        const Converted<double>& n = cells.cell(k);
        // Cells 1 to cellCount must exist already, so fillListingRow comes first. A text that does
        // not convert leaves its number unset; the json printer then tries the text itself and
        // writes null if that fails too.
        row[static_cast<std::size_t>(k)].number =
            n.problem ? std::nullopt : std::optional<double>(n.value);
    }
    addEphemerisCells(row, rowNumbers(cells, everyCell), moment);
}

void addEphemerisCells(std::vector<ListingCell>& row, const RowNumbers& comet,
                       const ObservingMoment& moment) {
    const CometEphemeris e = cometEphemeris(comet, moment);
    // The new cells start where the row ends, so this call must come before addPlaceCells for the
    // cells to stand under their headings.
    const std::size_t first = row.size();
    row.resize(first + ephemerisColumnCount);
    // Without a sighting the five cells just added stay empty but keep their places, and the
    // magnitude is still stored in the sixth.
    if (e.sighting) {
        row[first].number = e.sighting->sunDistance;
        row[first + 1].number = e.sighting->earthDistance;
        row[first + 2].number = e.sighting->elongation;
        row[first + 3].number = e.sighting->rightAscension;
        row[first + 4].number = e.sighting->declination;
    }
    row[first + 5].number = e.estimatedMagnitude;
}

std::vector<ListingColumn> placeColumns() {
    return {{std::string(heading::altitude), ColumnKind::skyAngle},
            {std::string(heading::azimuth), ColumnKind::azimuth}};
}

void addPlaceCells(std::vector<ListingCell>& row, const std::optional<Horizontal>& comet) {
    // Both cells are added even when there is no position, so that whatever is appended later
    // still lines up with its column.
    row.push_back({{}, comet ? std::optional(comet->altitude) : std::nullopt});
    row.push_back({{}, comet ? std::optional(comet->azimuth) : std::nullopt});
}

std::vector<ListingColumn> observingColumns() {
    return {{std::string(heading::bestNight), ColumnKind::text},
            {std::string(heading::bestTime), ColumnKind::text, false, true},
            {std::string(heading::bestAltitude), ColumnKind::skyAngle},
            {std::string(heading::bestAzimuth), ColumnKind::azimuth},
            {std::string(heading::seenMagnitude), ColumnKind::seenMagnitude},
            {std::string(heading::darkMinutesUp), ColumnKind::minutes},
            {std::string(heading::moonIlluminated), ColumnKind::fraction},
            {std::string(heading::moonAltitude), ColumnKind::skyAngle},
            {std::string(heading::moonDistance), ColumnKind::skyAngle},
            {std::string(heading::skyBrightness), ColumnKind::seenMagnitude},
            {std::string(heading::limitingMagnitude), ColumnKind::seenMagnitude},
            {std::string(heading::margin), ColumnKind::seenMagnitude}};
}

void addObservingCells(std::vector<ListingCell>& row, const std::optional<Visibility>& comet,
                       const std::optional<SkyVerdict>& sky) {
    const std::size_t first = row.size();
    // The count comes from observingColumns, but the offsets below are written by hand and must
    // keep its order. Resizing before the early return gives a comet with no best moment its full
    // set of empty cells, so rows keep one length.
    row.resize(first + observingColumns().size());
    if (!comet || !comet->best || !comet->bestNight) {
        return;
    }
    const CometInSky& best = *comet->best;
    row[first].text = dateText(dateOf(*comet->bestNight));
    row[first + 1].text = minuteText(best.minute);
    row[first + 2].number = best.comet.altitude;
    row[first + 3].number = best.comet.azimuth;
    row[first + 4].number = best.seenMagnitude;
    row[first + 5].number = comet->darkMinutesUp;
    row[first + 6].number = best.moonIlluminated;
    row[first + 7].number = best.moon.altitude;
    row[first + 8].number = best.moonDistance;
    // The verdict fills only the last three cells, so without it they stay empty beside a complete
    // set of the others.
    if (sky) {
        row[first + 9].number = sky->skyBrightness;
        row[first + 10].number = sky->limitingMagnitude;
        row[first + 11].number = sky->margin;
    }
}

Listing listingOf(const CometTable& table) {
    Listing listing;
    listing.columns = cometColumns(false);
    listing.rows.reserve(static_cast<std::size_t>(table.Count()));
    for (const CometRow& row : table) {
        std::vector<ListingCell>& cells = listing.rows.emplace_back();
        // Room for --ephemeris and the place's two: a row grown on another thread would
        // hand its old cells back to this thread's heap, which all of them then wait on.
        cells.reserve(column::count + ephemerisColumnCount + placeColumnCount);
        fillListingRow(cells, row.texts());
    }
    return listing;
}

std::optional<std::size_t> columnHeaded(const std::vector<ListingColumn>& columns,
                                        std::string_view heading) {
    // Folded once before the loop, as it is compared with every heading. If two columns fold to
    // the same heading, the first is returned.
    const std::string wanted = foldCase(heading);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (foldCase(columns[i].heading) == wanted) {
            return i;
        }
    }
    return std::nullopt;
}

std::string headingList(const std::vector<ListingColumn>& columns) {
    std::string list;
    for (const ListingColumn& c : columns) {
        list += (list.empty() ? "" : ", ") + quotedText(c.heading);
    }
    return list;
}

void sortListing(Listing& listing, std::size_t column, bool reverse) {
    // The column must be a valid index into both the columns and every row, as nothing here checks
    // it. Its kind goes to SortedOrder along with the direction.
    SortedOrder order(listing.columns[column].kind, reverse);
    for (std::size_t i = 0; i < listing.rows.size(); ++i) {
        order.add(listing.rows[i][column], i);
    }
    std::vector<std::vector<ListingCell>> sorted;
    sorted.reserve(listing.rows.size());
    for (const std::uint64_t i : order.take()) {
        // Rows are moved, not copied, so each index may come out of the order only once: a second
        // move would yield an emptied row. With rows A, B, C and an order of 2, 0, 1 the result is
        // C, A, B.
        sorted.push_back(std::move(listing.rows[static_cast<std::size_t>(i)]));
    }
    listing.rows = std::move(sorted);
}

}  // namespace varnel
