// Tests of the listing printer: each format's escapes, numbers, widths and a failed output.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "listing/listing_printer.h"
#include "table/columns.h"

using namespace varnel;

namespace {

// One row of one number column, printed as tsv without its heading line.
std::string tsvOf(ColumnKind kind, double value) {
    std::ostringstream out;
    Listing listing;
    listing.columns = {{"Value", kind}};
    // The cell has a number and no text, so the output depends on the column's kind and the value
    // alone.
    listing.rows = {{ListingCell{{}, value}}};
    printListing(listing, ListFormat::tsv, out);
    const std::string text = out.str();
    // The row keeps its line break, which is why the expected strings end in one. Without any line
    // break, npos + 1 would wrap to 0 and the whole text would be returned.
    return text.substr(text.find('\n') + 1);
}

TEST(ListingPrinter, NumberColumnsKeepTheirDigitsAndAnglesStayInRange) {
    struct Case {
        ColumnKind kind;
        double value;
        const char* shown;
    };
    // A distance has ten significant digits with trailing zeros dropped, a magnitude three
    // decimals and an angle six. Right ascension wraps after rounding: 359.99999999 would become
    // 360.000000 and is written as 0.000000, while 359.999999 still fits. Elongation and
    // declination may reach 180 and -90.
    const Case cases[] = {
        {ColumnKind::distance, 1.23456789012345, "1.23456789\n"},
        {ColumnKind::magnitude, 11.23456, "11.235\n"},
        {ColumnKind::elongation, 179.99999999, "180.000000\n"},
        {ColumnKind::rightAscension, 12.3456789, "12.345679\n"},
        {ColumnKind::rightAscension, 359.99999999, "0.000000\n"},
        {ColumnKind::rightAscension, 359.999999, "359.999999\n"},
        {ColumnKind::declination, -89.9999999, "-90.000000\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tsvOf(c.kind, c.value), c.shown) << c.value;
    }
}

// The one row of one number column in `format`, without the heading line (json whole).
std::string printedOf(ColumnKind kind, double value, ListFormat format) {
    std::ostringstream out;
    Listing listing;
    listing.columns = {{"Value", kind}};
    listing.rows = {{ListingCell{{}, value}}};
    printListing(listing, format, out);
    const std::string text = out.str();
    // Json has no heading line, and cutting at its first line break would remove the opening
    // bracket.
    return format == ListFormat::json ? text : text.substr(text.find('\n') + 1);
}

TEST(ListingPrinter, ANumberBeyondItsFixedFormTakesExponentFormInEveryFormat) {
    struct Case {
        ColumnKind kind;
        double value;
        // Expected from tsv, csv and json alike.
        const char* exact;
        // Expected from the table, once leading spaces are skipped. It can be rounded differently:
        // 123456789012.5 has four decimals here but ten significant digits in the exact form.
        const char* shown;
    };
    // The smallest positive double. Fixed decimals round it to zero, with the minus sign kept when
    // negated, whereas the exact distance still shows it in exponent form.
    const double denormal = 4.9406564584124654e-324;
    // The elongation rows stand on both sides of the switch at 1e15. The literal ending in 999.9
    // is stored as the nearest double, which ends in 999.875, and that is what six decimals bring
    // out.
    const Case cases[] = {
        {ColumnKind::magnitude, 1e99, "1e+99", "1e+99"},
        {ColumnKind::magnitude, -1.7976931348623157e308, "-1.7976931348623157e+308",
         "-1.7976931348623157e+308"},
        {ColumnKind::elongation, 999999999999999.9, "999999999999999.875000", "999999999999999.9"},
        {ColumnKind::elongation, 1e15, "1e+15", "1e+15"},
        {ColumnKind::distance, 1e308, "1e+308", "1e+308"},
        // Ten significant digits of the largest double would read back beyond it.
        {ColumnKind::distance, 1.7976931348623157e308, "1.7976931348623157e+308",
         "1.7976931348623157e+308"},
        {ColumnKind::distance, 123456789012.5, "1.23456789e+11", "123456789012.5000"},
        {ColumnKind::distance, denormal, "4.940656458e-324", "0.0000"},
        {ColumnKind::magnitude, -denormal, "-0.000", "-0.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(printedOf(c.kind, c.value, ListFormat::tsv), c.exact + std::string("\n"))
            << c.value;
        EXPECT_EQ(printedOf(c.kind, c.value, ListFormat::csv), c.exact + std::string("\n"))
            << c.value;
        EXPECT_EQ(printedOf(c.kind, c.value, ListFormat::json),
                  "[\n  {\"Value\": " + std::string(c.exact) + "}\n]\n")
            << c.value;
        // The table's column is as wide as its widest cell.
        const std::string shown = printedOf(c.kind, c.value, ListFormat::table);
        EXPECT_EQ(shown.substr(shown.find_first_not_of(' ')), c.shown + std::string("\n"))
            << c.value;
    }
}

TEST(ListingPrinter, AValueThatIsNoNumberLeavesItsCellEmptyAndIsNullInJson) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const ColumnKind kind :
         {ColumnKind::distance, ColumnKind::elongation, ColumnKind::rightAscension,
          ColumnKind::declination, ColumnKind::magnitude}) {
        // Both signs of NaN are tried because number formatting can write a sign in front of it.
        for (const double value : {nan, -nan, inf, -inf}) {
            EXPECT_EQ(printedOf(kind, value, ListFormat::tsv), "\n") << value;
            EXPECT_EQ(printedOf(kind, value, ListFormat::csv), "\n") << value;
            EXPECT_EQ(printedOf(kind, value, ListFormat::json), "[\n  {\"Value\": null}\n]\n")
                << value;
            // The empty cell is not padded either: the line is nothing but its line break.
            EXPECT_EQ(printedOf(kind, value, ListFormat::table), "\n") << value;
        }
    }
}

TEST(ListingPrinter, TheTableShowsAnglesAsSexagesimalOnlyWithinTheirRange) {
    struct Case {
        ColumnKind kind;
        double value;
        const char* shown;  // "" for an empty cell
    };
    // Right ascension is reduced to one turn and divided by 15: -1.5 becomes 358.5 degrees, or
    // 23.9 hours, and 735 becomes 15 degrees, or one hour. 359.99999 lies 0.0024 seconds short of
    // 24 hours and rounds over to zero. Declination is not reduced, so beyond 90 its cell is
    // empty, and -0.0001 keeps its sign though it rounds to zero.
    const Case cases[] = {
        {ColumnKind::rightAscension, 158.55708, "10 34 13.7"},
        {ColumnKind::rightAscension, -1.5, "23 54 00.0"},
        {ColumnKind::rightAscension, 359.99999, "00 00 00.0"},
        {ColumnKind::rightAscension, 720 + 15, "01 00 00.0"},
        {ColumnKind::declination, 19.158611, "+19 09 31"},
        {ColumnKind::declination, -0.0001, "-00 00 00"},
        {ColumnKind::declination, -90, "-90 00 00"},
        {ColumnKind::declination, 90.0000001, ""},
        {ColumnKind::declination, 1e308, ""},
        {ColumnKind::declination, -1e19, ""},
    };
    for (const Case& c : cases) {
        const std::string shown = printedOf(c.kind, c.value, ListFormat::table);
        // A line break is no space, so an empty cell is found as a bare line break. npos remains
        // for output that is empty or all spaces, where substr would throw; comparing it uncut
        // fails the case instead.
        const std::size_t first = shown.find_first_not_of(' ');
        EXPECT_EQ(first == std::string::npos ? shown : shown.substr(first),
                  c.shown + std::string("\n"))
            << c.value;
    }
    // The exact forms carry what they were given, beyond the range too.
    EXPECT_EQ(printedOf(ColumnKind::declination, 1e308, ListFormat::tsv), "1e+308\n");
    EXPECT_EQ(printedOf(ColumnKind::rightAscension, 1e20, ListFormat::tsv), "1e+20\n");
}

}  // namespace

namespace {

// The line (the object, for json) that one text column holding `text` becomes.
std::string textRowOf(const std::string& text, ListFormat format, bool toTerminal) {
    std::ostringstream out;
    Listing listing;
    listing.columns = {{"Name", ColumnKind::text}};
    // The reverse of a number cell: text is given and the number left out.
    listing.rows = {{ListingCell{text, {}}}};
    printListing(listing, format, out, toTerminal);
    std::string printed = out.str();
    if (format == ListFormat::json) {
        // Drops the four characters of the opening bracket, line break and two-space indent, and
        // the three of the closing line break, bracket and final line break: seven in all.
        return printed.substr(4, printed.size() - 7);
    }
    // Only the first line break ends the heading and only the last character is dropped below, so
    // line breaks inside a quoted csv cell survive.
    printed = printed.substr(printed.find('\n') + 1);
    return printed.substr(0, printed.size() - 1);
}

}  // namespace

TEST(ListingPrinter, OnATerminalNoFormatPassesOnWhatWouldActOnIt) {
    // Tab, backslash, an erasing escape sequence, DEL, the one-character CSI and a
    // right-to-left override.
    const std::string acting = "a\tb\\c\x1b[2J\x7f\xC2\x9b\xE2\x80\xAEz";
    const std::string shown = "a\\tb\\c\\x1b[2J\\x7f\\u009b\\u202ez";
    struct Case {
        std::string text;
        ListFormat format;
        // A pipe gets control characters unchanged in csv, and in tsv apart from the tab and
        // backslash that format escapes itself. Table and json write them out for either
        // destination.
        std::string toPipe;
        std::string toTerminal;
    };
    const Case cases[] = {
        {acting, ListFormat::tsv, "a\\tb\\\\c\x1b[2J\x7f\xC2\x9b\xE2\x80\xAEz",
         "a\\tb\\\\c\\x1b[2J\\x7f\\u009b\\u202ez"},
        {acting, ListFormat::csv, acting, shown},
        {acting, ListFormat::table, shown, shown},
        {acting, ListFormat::json, "{\"Name\": \"a\\u0009b\\\\c\\u001b[2J\\u007f\\u009b\\u202ez\"}",
         "{\"Name\": \"a\\u0009b\\\\c\\u001b[2J\\u007f\\u009b\\u202ez\"}"},
        // The isolates too; a line break that csv quotes is written out first.
        {"\xE2\x81\xA6x\xE2\x81\xA9", ListFormat::csv, "\xE2\x81\xA6x\xE2\x81\xA9",
         "\\u2066x\\u2069"},
        {"x,\r\ny", ListFormat::csv, "\"x,\r\ny\"", "\"x,\\r\\ny\""},
        // A byte that is no UTF-8, and characters that are shown as they are.
        {"caf\xE9", ListFormat::tsv, "caf\xE9", "caf\\xe9"},
        {"caf\xE9", ListFormat::json, "{\"Name\": \"caf\\ufffd\"}", "{\"Name\": \"caf\\ufffd\"}"},
        {"\xC3\xA9\xE2\x80\xAF\xEF\xBF\xBD", ListFormat::json,
         "{\"Name\": \"\xC3\xA9\xE2\x80\xAF\xEF\xBF\xBD\"}",
         "{\"Name\": \"\xC3\xA9\xE2\x80\xAF\xEF\xBF\xBD\"}"},
        {"plain \\ text", ListFormat::tsv, "plain \\\\ text", "plain \\\\ text"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textRowOf(c.text, c.format, false), c.toPipe) << c.toPipe;
        EXPECT_EQ(textRowOf(c.text, c.format, true), c.toTerminal) << c.toTerminal;
    }
}

TEST(ListingPrinter, JsonWritesTheElementCellsAsTheNumbersTheyReadAs) {
    // The cells as lists and comet files give them, and as people mistype them.
    const struct {
        const char* cell;
        const char* json;
    } cases[] = {
        {"1997", "1997"},
        {"03", "3"},
        {" 29.0284 ", "29.0284"},
        {"+0.5", "0.5"},
        {"-2.0", "-2"},
        {"1e-5", "1e-05"},
        {"0.934878", "0.934878"},
        {"", "null"},
        {"20x8", "null"},
        {"nan", "null"},
        {"inf", "null"},
        {"1e999", "null"},
        {"1,5", "null"},
        {"0x10", "null"},
        {".5", "0.5"},
        {"5.", "5"},
    };
    for (const auto& c : cases) {
        CometTable table;
        CometRow& row = table.Add();
        row.setText("C/1995 O1 Hale-Bopp");
        row.setSubItems(column::day, c.cell);
        const std::string expected =
            "{\"Name\": \"C/1995 O1 Hale-Bopp\", \"Year\": null, "
            "\"Month\": null, \"Day\": " +
            std::string(c.json) + ", \"Eccentricity\": null,";
        std::ostringstream out;
        printListing(listingOf(table), ListFormat::json, out);
        EXPECT_NE(out.str().find(expected), std::string::npos) << c.cell << ": " << out.str();
        // With the ephemeris the cells are read once, for the orbit and for json alike.
        Listing listing = listingOf(table);
        listing.columns = cometColumns(true);
        addEphemerisCells(listing.rows[0], table.Item(1)->texts(), ObservingMoment(2461393.5));
        std::ostringstream withEphemeris;
        printListing(listing, ListFormat::json, withEphemeris);
        EXPECT_NE(withEphemeris.str().find(expected), std::string::npos)
            << c.cell << ": " << withEphemeris.str();
    }
}

TEST(ListingPrinter, JsonWritesEveryEmptyCellAsNull) {
    // A comet never up in darkness has no best night or time: texts of nothing, which
    // json gives as no value, as it does an empty number and an empty cell.
    Listing listing;
    listing.columns = cometColumns(false);
    const auto observing = observingColumns();
    listing.columns.insert(listing.columns.end(), observing.begin(), observing.end());
    std::vector<ListingCell>& row = listing.rows.emplace_back();
    fillListingRow(row, CometTexts{"2P/Encke", {}});
    addObservingCells(row, std::nullopt);
    std::ostringstream out;
    printListing(listing, ListFormat::json, out, false);
    const std::string json = out.str();
    EXPECT_NE(json.find("\"Name\": \"2P/Encke\""), std::string::npos) << json;
    for (const char* heading : {"Year", "Slope", "Best night", "Best time", "Seen magnitude"}) {
        EXPECT_NE(json.find('"' + std::string(heading) + "\": null"), std::string::npos)
            << heading << " in " << json;
    }
    EXPECT_EQ(json.find("\"\""), std::string::npos) << json;
}

TEST(ListingPrinter, TheTableSetsNumbersToTheRightAndTextsToTheLeft) {
    // The name is a text; the cells of the elements are numbers as written, and the
    // ephemeris' columns numbers as computed: both stand to the right, under headings
    // set the same way.
    Listing listing;
    listing.columns = {{"Name", ColumnKind::text},
                       {"Day", ColumnKind::text, true},
                       {"Estimated magnitude", ColumnKind::magnitude}};
    listing.rows = {{{"2P/Encke", {}}, {"9.5", {}}, {{}, 11.0}},
                    {{"C/2023 A3", {}}, {"13.9762", {}}, {{}, -1.5}}};
    std::ostringstream out;
    printListing(listing, ListFormat::table, out, false);
    EXPECT_EQ(out.str(),
              "Name           Day  Estimated magnitude\n"
              "2P/Encke       9.5                 11.0\n"
              "C/2023 A3  13.9762                 -1.5\n");
}
