// The listing engine called directly, below every front end: what it lists in batches
// on any number of cores is what the whole table lists on one.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cometfile/comet_reader.h"
#include "elements/import_elements.h"
#include "files/input_chunks.h"
#include "listing/listing_printer.h"
#include "listing_engine/sorted_listing.h"
#include "listing_engine/streamed_listing.h"
#include "listing_engine/whole_listing.h"
#include "support/fixtures.h"
#include "support/on_cores.h"

using namespace varnel;

namespace {

// `count` comets of the published layout, their names different, after `blankLines`
// empty lines, so that the first batches hold no comet. Every 797th perihelion day is
// not a number.
std::string elementList(int count, std::size_t blankLines = 0) {
    std::string list(blankLines, '\n');
    for (int i = 0; i < count; ++i) {
        list += test::elementLine(
            {(i % 3 == 0 ? "P/" : "C/") + std::to_string(1900 + i % 120) + " X" + std::to_string(i),
             std::to_string(1990 + i % 60), "07",
             i % 797 == 5 ? "x" : std::to_string(1 + i % 28) + ".5", "0.9" + std::to_string(i % 97),
             "0." + std::to_string(i % 9), "1" + std::to_string(i % 300), "20.5", "3.25", "11.5",
             "4.0"});
        list += i % 2 == 0 ? "\n" : "\r\n";
    }
    return list;
}

double momentTt() {
    return *julianDateTtFromUtc({2026, 12, 18, 0, 0, 0});
}

// The whole table's listing, with or without the ephemeris, printed by one thread.
std::string wholeTableListing(const CometTable& table, const CometCriteria& criteria,
                              ListFormat format, bool ephemeris,
                              std::vector<std::string>* notes = nullptr) {
    WholeListing whole = wholeListing(table, criteria, ephemeris, false);
    if (notes != nullptr) {
        *notes = whole.notes;
    }
    std::ostringstream out;
    printListing(whole.listing, format, out);
    return out.str();
}

struct Streamed {
    std::string out;
    std::vector<std::string> notes;
    bool operator==(const Streamed&) const = default;
};

// `bytes` listed as they stream by, read 64 KiB at a time.
Streamed streamed(const std::string& bytes, bool asComets, const CometCriteria& criteria,
                  ListFormat format, bool ephemeris) {
    auto input = memoryChunks(bytes, 64 * 1024);
    std::ostringstream out;
    ListingPrinter printer(cometColumns(ephemeris), format, out);
    const auto moment =
        ephemeris ? std::optional(ObservingMoment(criteria.chosen.momentTt)) : std::nullopt;
    const auto listed = listStreamed(*input, asComets, printer, moment, criteria);
    EXPECT_TRUE(listed.ok());
    return {out.str(), listed.ok() ? listed.value().notes : std::vector<std::string>{"failed"}};
}

}  // namespace

// On one core each batch is made where it is read; on two, one is made while the next is
// read; on every core each batch's pieces are shared out too. Whatever the split, even
// when the first batches hold no comet (json sets the first one apart), the listing is the
// whole table's.
TEST(StreamedListing, InBatchesOnAnyNumberOfCoresIsTheWholeTablesListing) {
    // On four cores a batch of the list holds 8 192 line ends: the first three hold only
    // empty lines, so the listing starts in a later one.
    const std::string list = elementList(10000, 3 * 8192 + 7800);
    const std::string cometFile = test::cometFileOf(list);
    CometCriteria none;
    none.chosen.momentTt = momentTt();
    for (const bool asComets : {false, true}) {
        CometTable table;
        if (asComets) {
            ASSERT_TRUE(loadCometFile(cometFile, table).ok());
        } else {
            importElementText(list, table);
        }
        ASSERT_EQ(table.Count(), 10000);
        for (const ListFormat format : {ListFormat::tsv, ListFormat::json, ListFormat::table}) {
            for (const bool ephemeris : {false, true}) {
                const std::string whole = wholeTableListing(table, none, format, ephemeris);
                for (const std::size_t cores :
                     {std::size_t{1}, std::size_t{2}, std::size_t{4}, test::coresAllowed()}) {
                    const Streamed s = test::onCores(cores, [&] {
                        return streamed(asComets ? cometFile : list, asComets, none, format,
                                        ephemeris);
                    });
                    EXPECT_TRUE(s.out == whole) << asComets << ", " << static_cast<int>(format)
                                                << ", " << ephemeris << ", " << cores << " cores";
                    EXPECT_TRUE(s.notes.empty());
                }
            }
        }
    }
}

// Criteria judged on the threads that make the lines choose, and tell, what the table's
// choice chooses and tells: the comets whose day is no number are named once, in list
// order, whichever thread met them; a comet of --same-comets-as the list lacks is told.
TEST(StreamedListing, AChoiceOnAnyNumberOfCoresIsTheTablesChoice) {
    // No comet of the first half is periodic: the first pieces of the first batch choose
    // none, and json sets the first comet chosen apart.
    std::string list = elementList(9000);
    const std::size_t half = list.size() / 2;
    for (std::size_t at = list.find("P/"); at < half; at = list.find("P/", at)) {
        list[at] = 'C';
    }
    auto same = std::make_shared<CometTable>();
    importElementText(list +
                          test::elementLine({"9P/Tempel", "2026", "01", "5.5", "1.5", "0.5", "10",
                                             "20", "30", "11", "4"}) +
                          "\n",
                      *same);
    CometCriteria chosen;
    chosen.chosen.criteria.nameContains = "P/";
    chosen.chosen.criteria.perihelionFrom = CalendarMoment{2000, 1, 1, 0, 0, 0};
    chosen.chosen.criteria.sameCometsAs = designationsOf(*same);
    chosen.any = true;
    chosen.sameCometsPath = "some.txt";
    CometTable table;
    importElementText(list, table);
    std::vector<std::string> notes;
    for (const ListFormat format : {ListFormat::tsv, ListFormat::json}) {
        const std::string whole = wholeTableListing(table, chosen, format, false, &notes);
        ASSERT_EQ(notes.size(), 2u);
        EXPECT_TRUE(notes[1].find("9P/Tempel") != std::string::npos) << notes[1];
        if (format == ListFormat::tsv) {
            // Of the 1 500 periodic comets of the second half, those after 2000.
            const auto rows = std::count(whole.begin(), whole.end(), '\n') - 1;
            EXPECT_GT(rows, 100);
            EXPECT_LT(rows, 1500);
        }
        for (const std::size_t cores :
             {std::size_t{1}, std::size_t{2}, std::size_t{4}, test::coresAllowed()}) {
            const Streamed s =
                test::onCores(cores, [&] { return streamed(list, false, chosen, format, false); });
            EXPECT_TRUE(s.out == whole) << static_cast<int>(format) << ", " << cores << " cores";
            EXPECT_EQ(s.notes, notes) << cores << " cores";
        }
    }
}

// --sort over held comets keeps only a key and a position per comet: printed again from
// the held bytes, in that order, they are the whole table's listing sorted.
TEST(SortedListing, HeldCometsPrintedInTheOrderOfAColumnAreTheSortedTable) {
    const std::string list = elementList(3000);
    CometCriteria none;
    none.chosen.momentTt = momentTt();
    for (const bool asComets : {false, true}) {
        const std::string bytes = asComets ? test::cometFileOf(list) : list;
        CometTable table;
        if (asComets) {
            ASSERT_TRUE(loadCometFile(bytes, table).ok());
        } else {
            importElementText(bytes, table);
        }
        for (const char* heading : {"Perihelion", "Day", "Elongation"}) {
            for (const bool reverse : {false, true}) {
                Listing sorted = wholeListing(table, none, true, false).listing;
                const auto column = columnHeaded(sorted.columns, heading);
                ASSERT_TRUE(column);
                sortListing(sorted, *column, reverse);
                std::ostringstream expected;
                printListing(sorted, ListFormat::table, expected);

                HeldComets held(bytes, asComets);
                StreamedChoice choice(none);
                const ObservingMoment moment(none.chosen.momentTt);
                const std::vector<std::uint64_t> positions =
                    sortedPositions(held, sorted.columns, *column, reverse, moment, choice);
                std::ostringstream out;
                ListingPrinter printer(sorted.columns, ListFormat::table, out);
                passOverHeldComets(held, positions, printer, true, moment);
                printer.begin();
                passOverHeldComets(held, positions, printer, false, moment);
                printer.end();
                EXPECT_TRUE(out.str() == expected.str()) << asComets << ", " << heading;
            }
        }
    }
}
