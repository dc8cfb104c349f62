// What `list` prints: headed columns of the comets' texts and of their ephemeris.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ephemeris/sighting.h"
#include "observing/local_sky.h"
#include "observing/observing_span.h"
#include "observing/sky_settings.h"
#include "rows/row_numbers.h"
#include "table/comet_table.h"

namespace varnel {

// What `list` prints: headed columns of the comets' texts, and, with the ephemeris, of
// numbers that each format writes in its own way.
// From a place: altitudes and angular distances (skyAngle), azimuths, the seen magnitude,
// minutes and the Moon's illuminated fraction.
enum class ColumnKind {
    text,
    distance,
    elongation,
    rightAscension,
    declination,
    magnitude,
    skyAngle,
    azimuth,
    seenMagnitude,
    minutes,
    fraction
};

struct ListingColumn {
    std::string heading;
    ColumnKind kind = ColumnKind::text;
    // A text column of numbers (the cells of the elements): json writes a text that
    // reads as a number as that number, and any other as null.
    bool numbersInJson = false;
    // A text column of moments of UT as minuteText writes them, which the printer shows
    // in local time when told to (ListingPrinter::showLocalTime).
    bool moments = false;
};

struct ListingCell {
    std::string text;  // for a text column
    // For the others; nothing leaves the cell empty. In a text column of numbers, when
    // set, what the text reads as, so that a text read already is not read again.
    std::optional<double> number;
};

struct Listing {
    std::vector<ListingColumn> columns;
    std::vector<std::vector<ListingCell>> rows;
};

// The name (without NUL fill and surrounding spaces) and the ten cells of every row.
Listing listingOf(const CometTable& table);

// The same one comet at a time, for a list read as it streams by: the columns, then
// each comet's row, made in `row` (whose texts keep their memory from comet to comet).
std::vector<ListingColumn> cometColumns(bool withEphemeris);
void fillListingRow(std::vector<ListingCell>& row, const CometTexts& comet);
// The six ephemeris cells after the others, of a row filled from `comet`: its texts are
// read once, for the orbit and for the numbers of its cells alike.
void addEphemerisCells(std::vector<ListingCell>& row, const CometTexts& comet,
                       const ObservingMoment& moment);
// The same from numbers read already (every cell wanted: rowNumbers, recordNumbers).
void addEphemerisCells(std::vector<ListingCell>& row, const RowNumbers& comet,
                       const ObservingMoment& moment);

// From a place: "Altitude" and "Azimuth" at the moment of the ephemeris, after its six
// columns; empty for a comet whose orbit cells do not give them.
std::vector<ListingColumn> placeColumns();
void addPlaceCells(std::vector<ListingCell>& row, const std::optional<Horizontal>& comet);

// The comet over a span of nights from a place: "Best night" (YYYY-MM-DD), "Best time"
// (YYYY-MM-DDTHH:MMZ, UT), "Best altitude", "Best azimuth", "Seen magnitude", "Dark
// minutes up", "Moon illuminated", "Moon altitude", "Moon distance", and under the sky
// settings "Sky brightness" (mag/arcsec²), "Limiting magnitude" and "Margin", all at the
// best time; empty for a comet never up in darkness then (the last three also without
// `sky`, the verdict at the best time).
std::vector<ListingColumn> observingColumns();
void addObservingCells(std::vector<ListingCell>& row, const std::optional<Visibility>& comet,
                       const std::optional<SkyVerdict>& sky = std::nullopt);

// The column headed `heading`, ignoring case.
std::optional<std::size_t> columnHeaded(const std::vector<ListingColumn>& columns,
                                        std::string_view heading);

// "Name", "Year", ...: every heading, quoted, for a message.
std::string headingList(const std::vector<ListingColumn>& columns);

// Numbers (cells that read as numbers) in numeric order and before other texts, which
// follow in alphabetical order ignoring case; empty cells last, even in reverse; ties
// keep the list order.
void sortListing(Listing& listing, std::size_t column, bool reverse);

}  // namespace varnel
