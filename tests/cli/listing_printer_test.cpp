/*
 * Sends single values through printListing as tsv and compares the text, to pin how many decimals
 * a column kind gets and what happens when rounding reaches the end of an angle's range.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/listing_printer.h"

using namespace varnel;

namespace {

// One row of one number column, printed as tsv without its heading line.
std::string tsvOf(ColumnKind kind, double value) {
    std::ostringstream out;
    Listing listing;
    listing.columns = {{"Value", kind}};
    listing.rows = {{ListingCell{{}, value}}};
    printListing(listing, ListFormat::tsv, out);
    const std::string text = out.str();
    // Cuts through the first line end, which closes the heading. The row keeps its own, hence the
    // newline in the expected texts.
    return text.substr(text.find('\n') + 1);
}

TEST(ListingPrinter, NumberColumnsKeepTheirDigitsAndAnglesStayInRange) {
    struct Case {
        ColumnKind kind;
        double value;
        const char* shown;
    };
    // At six decimals 359.99999999 would round to 360.000000, which is the same direction as 0, so
    // it is shown as 0.000000; 359.999999 needs no rounding and stays. Elongation and declination
    // may reach 180 and -90.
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

}  // namespace
