// The listing judged from a place as the list streams by is the whole table's: the same
// rows, cells and notes, whatever criteria of seeing choose, in every format.
#include "listing_engine/observed_listing.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/listed_comets.h"
#include "cometfile/comet_reader.h"
#include "elements/import_elements.h"
#include "files/input_chunks.h"
#include "listing_engine/whole_listing.h"
#include "support/fixtures.h"

using namespace varnel;

namespace {

// The five comets of the command-line tests, and a thousand more of every kind of orbit,
// so that batches and cores split them.
std::string manyComets() {
    std::string list = test::fiveComets();
    // The day is "x" for i = 5, 216, 427, 638 and 849, so five comets spread through the list have
    // an unreadable day. For i = 5 the line starts "C/1905 X5", 2025, "07", "x", "0.8", "0.95".
    // The number after X keeps the names distinct.
    for (int i = 0; i < 1000; ++i) {
        list += test::elementLine({"C/" + std::to_string(1900 + i % 120) + " X" + std::to_string(i),
                                   std::to_string(2020 + i % 12), "07",
                                   i % 211 == 5 ? "x" : std::to_string(1 + i % 28) + ".5",
                                   "0." + std::to_string(3 + i % 7), "0.9" + std::to_string(i % 97),
                                   std::to_string(i % 360), "20.5", std::to_string(i % 180),
                                   std::to_string(4 + i % 12), "4.0"}) +
                "\n";
    }
    return list;
}

// A base that chooses nothing yet: each case copies it and switches on the criteria it tests.
CometCriteria fromMunich() {
    CometCriteria c;
    c.chosen.momentTt = *julianDateTtFromUtc({2026, 12, 19, 21, 0, 0});
    // `conditions` must hold a value before the place is written through it.
    c.observing.conditions = ObservingConditions{};
    c.observing.conditions->place = {48.14, 11.58, 520};
    // The same date as the moment above; with three nights the span is 19 to 21 December.
    c.observing.firstNight = *nightOf({2026, 12, 19});
    c.observing.nights = 3;
    c.observing.sky.instrument = *parseInstrument("10x50");
    return c;
}

}  // namespace

TEST(ObservedListing, StreamedIsTheWholeTablesListing) {
    const std::string list = manyComets();
    CometTable table;
    importElementText(list, table);
    struct Case {
        const char* what;
        CometCriteria criteria;
        bool ephemeris;
        bool observe;
    };
    std::vector<Case> cases;
    cases.push_back({"observe", fromMunich(), false, true});
    cases.push_back({"ephemeris from a place", fromMunich(), true, false});
    {
        Case c{"visible, ephemeris and observe", fromMunich(), true, true};
        c.criteria.observing.visible = true;
        // `any` goes with the criteria: set in each case that chooses comets, left alone in the
        // two that do not.
        c.criteria.any = true;
        cases.push_back(c);
    }
    {
        Case c{"detectable and a name", fromMunich(), false, true};
        c.criteria.observing.detectable = true;
        // The generated names hold only C/, a year, X and a number, so no "r": only the five
        // comets of the fixture can match.
        c.criteria.chosen.criteria.nameContains = "r";
        c.criteria.any = true;
        cases.push_back(c);
    }
    {
        Case c{"brightest", fromMunich(), false, true};
        c.criteria.observing.brightest = 7;
        c.criteria.any = true;
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const ListFormat format : {ListFormat::tsv, ListFormat::table, ListFormat::json}) {
            const WholeListing whole = wholeListing(table, c.criteria, c.ephemeris, c.observe);
            std::ostringstream expected;
            printListing(whole.listing, format, expected);

            // Chunks are cut by size, not at line ends, so a comet's line may be split between two
            // of them.
            auto input = memoryChunks(list, 10000);
            std::ostringstream out;
            // The printer gets its columns before any comet is read, so they must follow from the
            // flags alone and equal those of the whole listing.
            ListingPrinter printer(observedColumns(c.ephemeris, true, c.observe), format, out);
            const auto listed =
                listObserved(*input, false, printer, c.criteria, c.ephemeris, c.observe);
            ASSERT_TRUE(listed.ok());
            // A mismatch reports the format's number instead of dumping both listings.
            EXPECT_TRUE(out.str() == expected.str()) << static_cast<int>(format);
            EXPECT_EQ(listed.value().notes, whole.notes);
            // Two empty listings would agree and prove nothing.
            EXPECT_GT(whole.listing.rows.size(), 0u);
        }
    }
}

TEST(ObservedListing, AFileOfCometsStreamsAsItsListDoes) {
    const std::string list = manyComets();
    const std::string file = test::cometFileOf(list);
    CometTable table;
    // The reference is read back from the file, not from the list, because a damaged day is not
    // kept in the file as it stood in the text.
    ASSERT_TRUE(loadCometFile(file, table).ok());
    CometCriteria c = fromMunich();
    c.observing.visible = true;
    c.any = true;
    const WholeListing whole = wholeListing(table, c, true, true);
    std::ostringstream expected;
    printListing(whole.listing, ListFormat::json, expected);
    auto input = memoryChunks(file, 4096);
    std::ostringstream out;
    ListingPrinter printer(observedColumns(true, true, true), ListFormat::json, out);
    // The first `true` says that the bytes are a comet file; the test above passes false for a
    // list of elements.
    const auto listed = listObserved(*input, true, printer, c, true, true);
    ASSERT_TRUE(listed.ok());
    EXPECT_TRUE(out.str() == expected.str());
    EXPECT_EQ(listed.value().notes, whole.notes);
    EXPECT_TRUE(listed.value().report.ok());
}
