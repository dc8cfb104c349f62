// Numbers and texts of a listing as varnel-comets prints them, into a pipe and onto a
// terminal.

#include <gtest/gtest.h>

#include <string>

#include "cli/varnel_comets.h"
#include "support/temp_dir.h"

using namespace varnel;

TEST(ListedEphemeris, NumbersBeyondReckoningAreEmptyCellsAndHugeOnesStayNumbers) {
    test::TempDir dir;
    // Hale-Bopp's elements with a magnitude of 1e99, then with a perihelion distance of
    // 1e308, for which no position can be worked out.
    test::writeBytes(dir.file("list.txt"),
                     "C/1995 O1 Hale-Bopp                            1997 03 29.0284  "
                     "0.925995       0.994895 130.7313 281.8097  89.7335  1e99   4.0\n"
                     "C/1995 O1 Hale-Bopp                            1997 03 29.0284  "
                     "1e308          0.994895 130.7313 281.8097  89.7335  -2.0   4.0\n");
    const auto json = test::comets(
        {"list", "--ephemeris", "--on", "2026-12-18", "--format", "json", dir.file("list.txt")});
    ASSERT_EQ(json.exitStatus, 0) << json.err;
    EXPECT_NE(json.out.find("\"Estimated magnitude\": 1e+99}"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"Sun distance\": null, \"Earth distance\": null, \"Elongation\": "
                            "null, \"Right ascension\": null, \"Declination\": null, "
                            "\"Estimated magnitude\": null}"),
              std::string::npos)
        << json.out;

    const auto table =
        test::comets({"list", "--ephemeris", "--on", "2026-12-18", dir.file("list.txt")});
    ASSERT_EQ(table.exitStatus, 0) << table.err;
    const std::string lastLine = table.out.substr(table.out.rfind('\n', table.out.size() - 2) + 1);
    EXPECT_EQ(lastLine.substr(lastLine.rfind("4.0")), "4.0\n") << table.out;
    const std::string firstRow = table.out.substr(table.out.find('\n') + 1);
    EXPECT_EQ(firstRow.substr(firstRow.find('\n') - 6, 6), " 1e+99") << table.out;
}
