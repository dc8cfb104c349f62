/*
 * Checks that comets are recognised by designation rather than by full name. The first test fixes
 * how a name is cut down to its designation; the other two rely on that cut for lookups, one
 * against the rows of a comet table and one against a large set filled by hand.
 */
#include "selection/designation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fixtures.h"

using varnel::CometFileDesignations;
using varnel::CometTable;
using varnel::designationOf;

TEST(Designation, IsTheNameUpToTheEndOfItsDesignation) {
    struct Case {
        std::string name, designation;
    };
    // A fragment suffix stays, so 73P-B/Schwassmann-Wachmann gives 73P-B, and blanks in front are
    // dropped. The NUL-filled name needs its explicit length, 16 characters and 5 NULs, as a plain
    // literal would end at the first NUL.
    const std::vector<Case> cases = {
        {"C/1995 O1 Hale-Bopp", "C/1995 O1"},
        {"P/1999 XN120 Catalina", "P/1999 XN120"},
        {"C/1947 X1-B Southern comet", "C/1947 X1-B"},
        {"C/1942 EA Vaisala", "C/1942 EA"},  // the old style, letters without a number
        {"1I `Oumuamua", "1I"},
        {"2I/Borisov", "2I"},
        {"2P/Encke", "2P"},
        {"73P-B/Schwassmann-Wachmann", "73P-B"},
        {"P/2019 LD2 (ATLAS)", "P/2019 LD2"},
        {"D/1993 F2-A Shoemaker-Levy 9", "D/1993 F2-A"},
        {"C/2023 A3", "C/2023 A3"},
        // as the two files hold it: element list names keep spaces after them, comet
        // file names NUL fill
        {"C/1995 O1 Hale-Bopp ", "C/1995 O1"},
        {std::string("C/2002 A1 LINEAR\0\0\0\0\0", 21), "C/2002 A1"},
        {"  P/2003 T12 SOHO", "P/2003 T12"},
        // names without a designation stand whole
        {"Southern comet", "Southern comet"},
        {"C/Halley", "C/Halley"},
        {"2PX/Encke", "2PX/Encke"},
        {"C/1995 o1 lowercase", "C/1995 o1 lowercase"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(designationOf(c.name), c.designation) << c.name;
    }
}

TEST(Designation, FindsTheCometsOfACometFileUnderNewNames) {
    CometTable file;
    varnel::test::fillRow(file.Add(), std::string("C/1995 O1 Hale-Bopp\0\0", 21), {}, false);
    varnel::test::fillRow(file.Add(), std::string("2P/Encke\0\0\0\0\0\0\0\0\0\0\0\0\0", 21), {},
                          false);
    varnel::test::fillRow(file.Add(), "C/2001 Q4 NEAT", {}, false);
    CometFileDesignations designations(file);
    EXPECT_EQ(designations.size(), 3u);

    EXPECT_TRUE(designations.matchName("C/1995 O1 Hale-Bopp"));
    // Only 2P has to agree, so the different text after the slash does no harm.
    EXPECT_TRUE(designations.matchName("2P/Encke-Backlund"));
    EXPECT_FALSE(designations.matchName("C/1995 O2 Other"));
    // The designation is compared whole: 22P must not match the 2P in the table.
    EXPECT_FALSE(designations.matchName("22P/Kopff"));
    // Depends on the calls above: the two matched comets drop out, and the one no name asked for
    // is left, under its full name.
    EXPECT_EQ(designations.notFound(), std::vector<std::string>{"C/2001 Q4 NEAT"});
}

// A set past many rehashings still finds each designation once, at the first comet that
// had it, and names the comets as the file holds them.
TEST(Designation, ASetOfManyCometsHoldsEachDesignationOnce) {
    varnel::DesignationSet set;
    constexpr int count = 50000;
    for (int i = 0; i < count; ++i) {
        // The years repeat every 100 turns but the number after A does not, so each turn makes a
        // new designation: 777 gives C/1977 A777.
        set.add("C/" + std::to_string(1900 + i % 100) + " A" + std::to_string(i) + " First");
        set.add("C/" + std::to_string(1900 + i % 100) + " A" + std::to_string(i) + " Again");
    }
    // A name of blanks alone must not add to the size checked next.
    set.add("   ");
    EXPECT_EQ(set.size(), static_cast<std::size_t>(count));
    for (const int i : {0, 1, 777, count - 1}) {
        const std::string designation =
            "C/" + std::to_string(1900 + i % 100) + " A" + std::to_string(i);
        const auto found = set.find(designation + " Renamed");
        // Stops the test here when nothing is found, since the next line dereferences the result.
        ASSERT_TRUE(found) << designation;
        EXPECT_EQ(set.name(*found), designation + " First");
    }
    EXPECT_FALSE(set.find("C/1900 A1000000"));
    EXPECT_FALSE(varnel::DesignationSet().find("C/1995 O1"));
}
