// list --ephemeris over a span of moments (--on, --until, --every): every comet at every
// moment, comet by comet, each row what the ephemeris at that one moment says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/listed_comets.h"
#include "cli/varnel_comets.h"
#include "support/temp_dir.h"

using namespace varnel;
using test::comets;
using test::fieldsOf;
using test::fiveComets;
using test::linesOf;
using test::TempDir;
using test::writeBytes;

namespace {

// Given to --place, this adds two columns to the ephemeris listing, the first of them the
// altitude.
const char* const munich = "48.14,11.58,520";

// Puts the command first and the file last. The options are taken by value, so the caller's vector
// does not change.
std::vector<std::string> listArgs(std::vector<std::string> options, const std::string& file) {
    options.insert(options.begin(), "list");
    options.push_back(file);
    return options;
}

}  // namespace

// Lists a span once, then lists each of its moments in a run of its own, and requires the rows to
// agree character for character. This is done for the element list and for the comet file
// converted from it.
TEST(SpanEphemeris, EachRowIsTheEphemerisAtItsMoment) {
    TempDir dir;
    writeBytes(dir.file("list.txt"), fiveComets());
    // The same comets as a comet file: the records' numbers give the same rows.
    ASSERT_EQ(comets({"convert", dir.file("list.txt"), dir.file("comets.vrn")}).exitStatus, 0);
    // Steps of 12 hours from 18:00 on the 19th. The next would be 18:00 on the 21st, after the
    // --until of 10:00, so there are four: the end need not fall on a step.
    const std::vector<std::string> moments = {"2026-12-19T18:00Z", "2026-12-20T06:00Z",
                                              "2026-12-20T18:00Z", "2026-12-21T06:00Z"};
    for (const std::string file : {"list.txt", "comets.vrn"}) {
        SCOPED_TRACE(file);
        const auto span = comets(
            listArgs({"--ephemeris", "--on", "2026-12-19T18:00", "--until", "2026-12-21T10:00",
                      "--every", "12h", "--place", munich, "--format", "tsv"},
                     dir.file(file)));
        ASSERT_EQ(span.exitStatus, 0) << span.err;
        const auto lines = linesOf(span.out);
        ASSERT_EQ(lines.size(), 1 + 5 * moments.size());
        const auto headings = fieldsOf(lines[0]);
        // The moment, the 17 columns of an ephemeris listing without a place, and the two that
        // --place adds.
        ASSERT_EQ(headings.size(), 20u);
        EXPECT_EQ(headings[0], "Moment");
        EXPECT_EQ(headings[1], "Name");
        EXPECT_EQ(headings[18], "Altitude");

        // Comet by comet, and each row the listing at its moment alone, after the moment.
        for (std::size_t m = 0; m < moments.size(); ++m) {
            const auto at = comets(
                listArgs({"--ephemeris", "--on", moments[m], "--place", munich, "--format", "tsv"},
                         dir.file(file)));
            ASSERT_EQ(at.exitStatus, 0) << at.err;
            const auto single = linesOf(at.out);
            ASSERT_EQ(single.size(), 6u);
            // Drops the first heading and its tab; what remains must be the heading line of a
            // listing at one moment.
            EXPECT_EQ(single[0], lines[0].substr(lines[0].find('\t') + 1));
            for (std::size_t c = 0; c < 5; ++c) {
                const std::string& row = lines[1 + c * moments.size() + m];
                EXPECT_EQ(row, moments[m] + "\t" + single[1 + c]);
            }
        }
    }
}

TEST(SpanEphemeris, EveryFormatAndTheCriteria) {
    TempDir dir;
    writeBytes(dir.file("list.txt"), fiveComets());
    // Three moments, 19 and 26 December and 2 January: the end is listed when a step falls exactly
    // on it. A date without a time means 00:00 UT.
    const std::vector<std::string> span = {"--ephemeris", "--on",    "2026-12-19", "--until",
                                           "2027-01-02",  "--every", "7d"};
    // Copies the common span before adding to it, so the runs do not pile up each other's options.
    auto run = [&](std::vector<std::string> more) {
        std::vector<std::string> options = span;
        options.insert(options.end(), more.begin(), more.end());
        return comets(listArgs(options, dir.file("list.txt")));
    };
    // The aligned table, measured in a pass of its own, has the same rows.
    const auto table = run({});
    ASSERT_EQ(table.exitStatus, 0) << table.err;
    const auto tableLines = linesOf(table.out);
    // A heading and five comets at three moments each. The damaged comet has its three rows too,
    // though it has no ephemeris.
    ASSERT_EQ(tableLines.size(), 16u);
    EXPECT_EQ(tableLines[1].substr(0, 19), "2026-12-19T00:00Z  ");
    EXPECT_EQ(tableLines[3].substr(0, 17), "2027-01-02T00:00Z");

    const auto json = run({"--format", "json"});
    ASSERT_EQ(json.exitStatus, 0) << json.err;
    EXPECT_EQ(json.out.substr(0, 40), "[\n  {\"Moment\": \"2026-12-19T00:00Z\", \"Nam");
    // The fifteen rows stand one to a line between the lines of the opening and closing brackets.
    EXPECT_EQ(linesOf(json.out).size(), 17u);
    EXPECT_EQ(json.out.substr(json.out.size() - 4), "}\n]\n") << json.out;

    // The criteria choose at the first moment; a comet chosen is listed at every moment.
    const auto bright = run({"--brighter-than", "12", "--format", "csv"});
    ASSERT_EQ(bright.exitStatus, 0) << bright.err;
    std::vector<std::string> names;
    // The name is field 1, behind the moment. The heading is kept, which is why the expected names
    // begin with "Name".
    for (const auto& line : linesOf(bright.out)) {
        names.push_back(fieldsOf(line, ',')[1]);
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"Name", "C/2026 A1 Bright", "C/2026 A1 Bright",
                                        "C/2026 A1 Bright", "C/2025 C3 Middle", "C/2025 C3 Middle",
                                        "C/2025 C3 Middle", "2P/Encke", "2P/Encke", "2P/Encke"}));
    // The fourth comet's Day is no number: it cannot be judged, and is said so.
    EXPECT_NE(bright.err.find("C/2020 D4 Damaged"), std::string::npos) << bright.err;

    // The observing criteria prescan every comet.
    const auto visible = run({"--place", munich, "--night", "2026-12-19", "--nights", "10",
                              "--brightest", "1", "--format", "tsv"});
    ASSERT_EQ(visible.exitStatus, 0) << visible.err;
    const auto visibleLines = linesOf(visible.out);
    ASSERT_EQ(visibleLines.size(), 4u);
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(fieldsOf(visibleLines[i])[1], "C/2026 A1 Bright");
    }
}

// Each case must fail with status 2, say the given words somewhere in its message and print no
// rows at all. The last lines check the greatest span that is still accepted.
TEST(SpanEphemeris, UsageErrorsNameTheOption) {
    TempDir dir;
    writeBytes(dir.file("list.txt"), fiveComets());
    struct Case {
        std::vector<std::string> options;
        const char* said;
    };
    // In the last case six days and 22:40 hours make 8640 + 1360 = 10000 minutes; with both ends
    // counted that is 10001 moments. A step must be greater than zero, so "0m" is refused like the
    // unknown unit in "1w".
    const std::vector<Case> cases = {
        {{"--ephemeris", "--on", "2027-01-04", "--until", "2027-01-05"}, "--until needs --every"},
        {{"--ephemeris", "--on", "2027-01-04", "--every", "1d"}, "--every is the step"},
        {{"--ephemeris", "--on", "2027-01-04", "--until", "2027-01-03T23:59", "--every", "1d"},
         "--until takes a moment no earlier than --on"},
        {{"--ephemeris", "--until", "2027-01-05", "--every", "1d"}, "give --on"},
        {{"--on", "2027-01-04", "--until", "2027-01-05", "--every", "1d"}, "give --ephemeris"},
        {{"--ephemeris", "--observe", "--place", munich, "--on", "2027-01-04", "--until",
          "2027-01-05", "--every", "1d"},
         "--observe and --sort do not go"},
        {{"--ephemeris", "--on", "2027-01-04", "--until", "2027-01-05", "--every", "1w"},
         "--every takes a whole number"},
        {{"--ephemeris", "--on", "2027-01-04", "--until", "2027-01-05", "--every", "0m"},
         "--every takes a whole number"},
        {{"--ephemeris", "--on", "2027-01-04", "--until", "next week", "--every", "1d"},
         "--until takes a moment as"},
        {{"--ephemeris", "--on", "2027-01-04", "--until", "2101-01-01", "--every", "1d"},
         "--until takes a moment from 1900 to 2100"},
        // Ten thousand moments are listed, one more is refused.
        {{"--ephemeris", "--on", "2027-01-01", "--until", "2027-01-07T22:40", "--every", "1m"},
         "makes 10001 moments; at most 10000"},
    };
    for (const Case& c : cases) {
        const auto r = comets(listArgs(c.options, dir.file("list.txt")));
        EXPECT_EQ(r.exitStatus, 2) << c.said;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    // Ending one minute earlier gives exactly 10000 moments. --name leaves a single comet, so the
    // 10001 lines expected are its rows and the heading.
    const auto most =
        comets(listArgs({"--ephemeris", "--on", "2027-01-01", "--until", "2027-01-07T22:39",
                         "--every", "1m", "--name", "Encke", "--format", "tsv"},
                        dir.file("list.txt")));
    ASSERT_EQ(most.exitStatus, 0) << most.err;
    EXPECT_EQ(linesOf(most.out).size(), 10001u);
}
