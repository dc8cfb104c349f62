// Moments of UT written in a local clock's time, and the printer that shows them so.
#include "listing/time_texts.h"

#include <gtest/gtest.h>

#include <sstream>

#include "listing/listing_printer.h"

namespace varnel {
namespace {

// A clock always `seconds` ahead of UT.
ClockOffset aheadBy(int seconds) {
    // The closure ignores the moment it is asked about, and holds `seconds` by value because it
    // outlives this call.
    return [seconds](std::int64_t) { return std::optional<int>(seconds); };
}

TEST(LocalMomentText, WritesTheSameMomentInTheClocksTimeWithItsOffset) {
    struct Case {
        const char* ut;
        int ahead;
        const char* local;
    };
    // The moment is shifted by the rounded offset, so clock and suffix agree: -(44 * 60 + 30) is
    // 44.5 minutes behind, which rounds away from zero to 45, and 12:00 becomes 11:15-00:45. 20
    // minutes 29 seconds drops to 20.
    const Case cases[] = {
        {"2027-01-04T21:15Z", 3600, "2027-01-04T22:15+01:00"},
        {"2027-01-04T03:10Z", -5 * 3600, "2027-01-03T22:10-05:00"},
        {"2027-01-04T18:00Z", 5 * 3600 + 45 * 60, "2027-01-04T23:45+05:45"},
        {"2026-12-31T23:30Z", 3600, "2027-01-01T00:30+01:00"},
        {"2028-02-28T23:30Z", 3600, "2028-02-29T00:30+01:00"},
        {"2027-01-04T12:00Z", 0, "2027-01-04T12:00+00:00"},
        // The seconds of a span's moments stay as they were.
        {"2027-01-04T18:00:30Z", 3600, "2027-01-04T19:00:30+01:00"},
        {"2027-01-04T18:00:07.25Z", -3 * 3600 - 30 * 60, "2027-01-04T14:30:07.25-03:30"},
        // An offset of a local mean time, in seconds, to the nearest minute both ways.
        {"1910-05-01T12:00Z", 20 * 60 + 29, "1910-05-01T12:20+00:20"},
        {"1910-05-01T12:00Z", -(44 * 60 + 30), "1910-05-01T11:15-00:45"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(localMomentText(c.ut, aheadBy(c.ahead)), c.local) << c.ut << " " << c.ahead;
    }
}

TEST(LocalMomentText, AskTheClockAboutTheMomentAndKeepWhatItCannotTell) {
    // Neither expected answer is -1, so a clock that is never asked fails the check.
    std::int64_t asked = -1;
    const ClockOffset clock = [&](std::int64_t unixSeconds) {
        asked = unixSeconds;
        return std::optional<int>(7200);
    };
    // One day and one minute after the Unix epoch, hence 86400 + 60.
    EXPECT_EQ(localMomentText("1970-01-02T00:01Z", clock), "1970-01-02T02:01+02:00");
    EXPECT_EQ(asked, 86400 + 60);
    // A minute before the epoch the clock must be asked with a negative number, and the local date
    // crosses into 1970.
    EXPECT_EQ(localMomentText("1969-12-31T23:59Z", clock), "1970-01-01T01:59+02:00");
    EXPECT_EQ(asked, -60);

    const ClockOffset none = [](std::int64_t) { return std::optional<int>(); };
    // Only the first text is well formed, so it alone needs the clock without an answer; the
    // others must come back unchanged although `clock` would give them an offset.
    for (const char* kept : {"2027-01-04T21:15Z", "2027-01-04", "2027-01-04T21:15", "",
                             "2027-13-04T21:15Z", "2027-01-04T21:1xZ", "20270104T2115Z"}) {
        // Compared as a string_view, since == on two `const char*` would compare addresses.
        const ClockOffset& c = std::string_view(kept) == "2027-01-04T21:15Z" ? none : clock;
        EXPECT_EQ(localMomentText(kept, c), kept);
    }
}

TEST(ListingPrinter, ShowsOnlyTheColumnsOfMomentsInLocalTimeInEveryFormat) {
    // The last `true` marks a column of moments. Night holds the same text without the mark and
    // must stay in UT.
    const std::vector<ListingColumn> columns = {{"Night", ColumnKind::text},
                                                {"Best time", ColumnKind::text, false, true},
                                                {"Until", ColumnKind::text, false, true}};
    const std::vector<ListingCell> row = {
        {"2027-01-04T21:15Z", {}}, {"2027-01-04T21:15Z", {}}, {"", {}}};
    struct Case {
        ListFormat format;
        // Empty leaves every column in its own order; otherwise the headings wanted, in the order
        // wanted, whatever their case.
        std::vector<std::string> chosen;
        const char* printed;
    };
    const Case cases[] = {
        {ListFormat::tsv,
         {},
         "Night\tBest time\tUntil\n2027-01-04T21:15Z\t2027-01-04T22:15+01:00\t\n"},
        {ListFormat::csv,
         {"best time", "night"},
         "Best time,Night\n2027-01-04T22:15+01:00,2027-01-04T21:15Z\n"},
        {ListFormat::json,
         {"Until", "Best time"},
         "[\n  {\"Until\": null, \"Best time\": \"2027-01-04T22:15+01:00\"}\n]\n"},
        {ListFormat::table,
         {"Best time", "Night"},
         "Best time               Night\n2027-01-04T22:15+01:00  2027-01-04T21:15Z\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        ListingPrinter printer(columns, c.format, out);
        printer.showLocalTime(aheadBy(3600));
        if (!c.chosen.empty()) {
            ASSERT_FALSE(printer.choose(c.chosen));
        }
        // Widths must be known before begin() writes the padded heading: the local text takes 22
        // characters, the UT one 17.
        if (printer.needsMeasuring()) {
            printer.measure(row);
        }
        printer.begin();
        printer.print(row);
        printer.end();
        EXPECT_EQ(out.str(), c.printed);
    }
}

}  // namespace
}  // namespace varnel
