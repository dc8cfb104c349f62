// Numbers and texts of a listing as varnel-comets prints them, into a pipe and onto a
// terminal.

#include <gtest/gtest.h>

#include <string>

#include "cli/varnel_comets.h"
#include "support/pseudo_terminal.h"
#include "support/temp_dir.h"

using namespace varnel;

using test::PseudoTerminal;

// Runs the same listing twice for each format, first with its output captured and then onto a
// pseudo-terminal, and compares how the row begins. The raw name holds an escape byte, a bell and
// U+202E, which a terminal would obey rather than show.
TEST(ListedTexts, OnATerminalEveryFormatWritesOutWhatWouldActOnItAndIntoAPipeTsvAndCsvStayExact) {
    test::TempDir dir;
    // A name that would set the terminal's title and turn the rest of the line round.
    const std::string name = "Evil\x1b]0;owned\x07\xE2\x80\xAE";
    // Pads the name to 47 characters, where the year begins. The 15 counts characters, not bytes:
    // the name is 17 bytes long because U+202E takes three, so 32 spaces follow.
    std::string line = name + std::string(47 - 15, ' ') +
                       "1997 03 29.0284  0.925995       0.994895 130.7313 281.8097  89.7335  "
                       "-2.0   4.0\n";
    test::writeBytes(dir.file("list.txt"), line);
    const std::string shown = "Evil\\x1b]0;owned\\x07\\u202e";
    const std::string inJson = "\"Evil\\u001b]0;owned\\u0007\\u202e\"";
    struct Case {
        const char* format;
        std::string toPipe;  // how the name starts its line
        std::string toTerminal;
    };
    const Case cases[] = {
        {"tsv", name, shown},
        {"csv", name, shown},
        {"table", shown, shown},
        {"json", "  {\"Name\": " + inJson, "  {\"Name\": " + inJson},
    };
    for (const Case& c : cases) {
        const auto piped = test::comets({"list", "--format", c.format, dir.file("list.txt")});
        ASSERT_EQ(piped.exitStatus, 0) << piped.err;
        // The number of lines to read back from the terminal: a heading and a row, or for json
        // three lines with the row in the middle. The format is compared as a std::string because
        // comparing two char pointers would compare addresses.
        const std::size_t lines = c.format == std::string("json") ? 3 : 2;
        const std::string pipedRow = piped.out.substr(piped.out.find('\n') + 1);
        EXPECT_EQ(pipedRow.substr(0, c.toPipe.size()), c.toPipe) << c.format;

        // A new terminal for each format keeps earlier output out of the reading. Where none can
        // be opened, the skip leaves the whole test, so the piped checks of the later formats
        // don't run either.
        PseudoTerminal terminal;
        if (terminal.name().empty()) {
            GTEST_SKIP() << "no pseudo-terminal could be opened";
        }
        test::ProcessOptions options;
        options.output = terminal.name();
        const auto shownRun =
            test::comets({"list", "--format", c.format, dir.file("list.txt")}, options);
        ASSERT_EQ(shownRun.exitStatus, 0) << shownRun.err;
        const std::string out = terminal.read(lines);
        const std::string row = out.substr(out.find('\n') + 1);
        EXPECT_EQ(row.substr(0, c.toTerminal.size()), c.toTerminal) << c.format;
        // Searches the whole output, heading included, since a single raw escape or bell byte
        // anywhere would act on the terminal.
        EXPECT_EQ(out.find_first_of("\x1b\x07"), std::string::npos) << c.format;
        EXPECT_EQ(out.find("\xE2\x80\xAE"), std::string::npos) << c.format;
    }
}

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
    // At 1e99 a double is far too coarse for the distance terms to change it, so the estimate
    // comes out as the magnitude that went in.
    EXPECT_NE(json.out.find("\"Estimated magnitude\": 1e+99}"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"Sun distance\": null, \"Earth distance\": null, \"Elongation\": "
                            "null, \"Right ascension\": null, \"Declination\": null, "
                            "\"Estimated magnitude\": null}"),
              std::string::npos)
        << json.out;

    const auto table =
        test::comets({"list", "--ephemeris", "--on", "2026-12-18", dir.file("list.txt")});
    ASSERT_EQ(table.exitStatus, 0) << table.err;
    // The output ends in a newline, so the search starts one character before it and finds the end
    // of the line above; the last line starts just after that.
    const std::string lastLine = table.out.substr(table.out.rfind('\n', table.out.size() - 2) + 1);
    // The slope 4.0 must be followed directly by the line end: empty cells at the end of a row
    // leave neither spaces nor a text such as nan or inf.
    EXPECT_EQ(lastLine.substr(lastLine.rfind("4.0")), "4.0\n") << table.out;
    const std::string firstRow = table.out.substr(table.out.find('\n') + 1);
    // Takes the six characters before the line end, the five of 1e+99 and the space that parts it
    // from the column before.
    EXPECT_EQ(firstRow.substr(firstRow.find('\n') - 6, 6), " 1e+99") << table.out;
}
