// varnel-comets run as a user would to see comets from a place: --place and its limits,
// list --observe, and --visible, --seen-brighter-than and --brightest.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/listed_comets.h"
#include "cli/varnel_comets.h"
#include "cometfile/comet_reader.h"
#include "cometfile/name_codec.h"
#include "elements/import_elements.h"
#include "numbers/number_text.h"
#include "selection/observing_criteria.h"
#include "support/fixtures.h"
#include "support/temp_dir.h"

using namespace varnel;
using test::comets;
using test::fieldsOf;
using test::fiveComets;
using test::linesOf;
using test::namesIn;
using test::readBytes;
using test::TempDir;
using test::writeBytes;

namespace {

// Seen from Munich over the ten nights from 19 December 2026, of the five comets the
// first and the fifth are up in darkness (the first the brighter), the second and third
// never are (about 20 degrees from the Sun), and the fourth cannot be judged. At 21:00 UT
// on 19 December their estimated magnitudes are about 3.3, 25.1, 11.8 and 11.4.
const char* const munich = "48.14,11.58,520";
// Must name the same evening as the nightOf call in observedFromMunich, and munich the same place
// as the numbers there. The listing and the core are compared cell by cell, so changing one side
// alone makes the comparison fail.
const char* const firstNight = "2026-12-19";

// What the observing core says of the five comets over the ten nights.
std::vector<CometObservation> observedFromMunich() {
    // Builds by hand the criteria that --place, --night and --nights stand for on the command
    // line, then judges the five comets directly. What is not set here keeps its default, so the
    // listing compared with it is run without options such as --sun-below or --min-altitude.
    ObservingCriteria c;
    c.conditions = ObservingConditions{};
    c.conditions->place = {48.14, 11.58, 520};
    c.firstNight = *nightOf({2026, 12, 19});
    c.nights = 10;
    const ObservingJudge judge(c, 0);
    CometTable table;
    importElementText(fiveComets(), table);
    std::vector<CometObservation> observed;
    // One observation for each row, the damaged comet's included, so observed[i] belongs to the
    // comet on line i + 1 of a listing in list order. Skipping a comet here would pair the later
    // rows with the wrong one.
    for (const CometRow& row : table) {
        observed.push_back(judge.observe(row.texts()));
    }
    return observed;
}

// In printed order, because the test compares them as a sequence. They follow the eleven element
// columns, so Best night is field 11, Dark minutes up field 16, Sky brightness field 20 and Margin
// field 22; the field numbers in the test below come from this order.
const std::vector<std::string> observingHeadings = {
    "Best night",     "Best time",       "Best altitude",      "Best azimuth",
    "Seen magnitude", "Dark minutes up", "Moon illuminated",   "Moon altitude",
    "Moon distance",  "Sky brightness",  "Limiting magnitude", "Margin"};

}  // namespace

// Checks the tsv listing cell by cell against observedFromMunich, then looks at the table, json
// and csv for what differs in them: rounding, nulls and how cells are separated. The last part
// adds --ephemeris to see where its columns go.
TEST(SeeingComets, ListObserveAddsTheBestMomentInEveryFormat) {
    TempDir dir;
    writeBytes(dir.file("list.txt"), fiveComets());
    const std::vector<std::string> span = {"--place",  munich, "--night",  firstNight,
                                           "--nights", "10",   "--observe"};
    // The runs share the place, the nights and --observe, so their outputs differ only by the
    // options passed in. The file comes last, after the options.
    auto run = [&](std::vector<std::string> more) {
        std::vector<std::string> args = {"list"};
        args.insert(args.end(), span.begin(), span.end());
        args.insert(args.end(), more.begin(), more.end());
        args.push_back(dir.file("list.txt"));
        return comets(args);
    };
    const auto tsv = run({"--format", "tsv"});
    ASSERT_EQ(tsv.exitStatus, 0) << tsv.err;
    const auto lines = linesOf(tsv.out);
    ASSERT_EQ(lines.size(), 6u);
    const auto headings = fieldsOf(lines[0]);
    // Eleven element columns and the twelve of --observe. An ASSERT, because the checks after it
    // index into the fields and would read past the end of a shorter heading.
    ASSERT_EQ(headings.size(), 23u);
    EXPECT_EQ(headings[10], "Slope");
    EXPECT_EQ(std::vector<std::string>(headings.begin() + 11, headings.end()), observingHeadings);

    const std::vector<CometObservation> observed = observedFromMunich();
    const std::regex date(R"(\d{4}-\d\d-\d\d)");
    const std::regex time(R"(\d{4}-\d\d-\d\dT\d\d:\d\dZ)");
    const std::regex three(R"(-?\d+\.\d{3})");
    // Indices 0 and 4 are Bright and Encke, the two that are up in darkness. Of the others, the
    // core has a visibility to give for 1 and 2, though their cells are empty, and none for 3,
    // whose Day is x.
    for (std::size_t i = 0; i < 5; ++i) {
        const auto f = fieldsOf(lines[i + 1]);
        // A row that ends in empty cells still has 23 fields: fieldsOf adds the empty field after
        // a last tab, which getline alone would drop.
        ASSERT_EQ(f.size(), 23u) << lines[i + 1];
        const std::optional<Visibility>& v = observed[i].visibility;
        if (i != 0 && i != 4) {
            // Never up in darkness, or not to be computed: empty cells.
            EXPECT_EQ(i != 3, v.has_value());
            for (std::size_t k = 11; k < 23; ++k) {
                EXPECT_EQ(f[k], "") << f[0] << " column " << k;
            }
            continue;
        }
        ASSERT_TRUE(v && v->best) << f[0];
        EXPECT_TRUE(std::regex_match(f[11], date)) << f[11];
        EXPECT_TRUE(std::regex_match(f[12], time)) << f[12];
        const CivilMinute best = civilMinuteOf(v->best->minute);
        char expected[32];
        std::snprintf(expected, sizeof expected, "%04d-%02d-%02dT%02d:%02dZ", best.date.year,
                      best.date.month, best.date.day, best.hour, best.minute);
        EXPECT_EQ(f[12], expected);
        const double values[] = {v->best->comet.altitude, v->best->comet.azimuth,
                                 *v->best->seenMagnitude, v->best->moonIlluminated,
                                 v->best->moon.altitude,  v->best->moonDistance};
        // Field numbers in the order of the values above. Field 16 is left out because Dark
        // minutes up is a whole number and not one of three decimals; it is compared as text after
        // the loop.
        const std::size_t columns[] = {13, 14, 15, 17, 18, 19};
        for (std::size_t k = 0; k < 6; ++k) {
            EXPECT_TRUE(std::regex_match(f[columns[k]], three)) << f[0] << ": " << f[columns[k]];
            // Half a unit of the third decimal is the most that rounding can move a value: 12.3456
            // printed as 12.346 is off by 0.0004. A greater difference means that another value
            // was printed.
            EXPECT_NEAR(parseReal(f[columns[k]]).value, values[k], 5e-4) << f[0] << " " << k;
        }
        EXPECT_EQ(f[16], std::to_string(v->darkMinutesUp));
        // The sky there, the limit and the margin: the whole chain at the best minute.
        const std::optional<SkyVerdict>& sky = observed[i].skyAtBest;
        ASSERT_TRUE(sky && sky->skyBrightness && sky->limitingMagnitude && sky->margin) << f[0];
        const double chain[] = {*sky->skyBrightness, *sky->limitingMagnitude, *sky->margin};
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_TRUE(std::regex_match(f[20 + k], three)) << f[0] << ": " << f[20 + k];
            EXPECT_NEAR(parseReal(f[20 + k]).value, chain[k], 5e-4) << f[0] << " " << k;
        }
        // The margin is how much fainter the limit is than the comet: a limit of 13.5 and a seen
        // magnitude of 11.4 would leave 2.1. Both sides are unrounded numbers from the core, hence
        // a far smaller tolerance than for the printed cells.
        EXPECT_NEAR(*sky->margin, *sky->limitingMagnitude - *v->best->seenMagnitude, 1e-9);
    }

    // The table rounds: one decimal for angles, two for the seen magnitude and the Moon.
    const auto table = run({});
    ASSERT_EQ(table.exitStatus, 0) << table.err;
    // Above the heading, the place the table was seen from.
    EXPECT_EQ(linesOf(table.out)[0], "Place: 48.1400° N, 11.5800° E, 520 m");
    EXPECT_TRUE(std::regex_search(
        linesOf(table.out)[2],
        std::regex(
            R"(  \d{4}-\d\d-\d\dT\d\d:\d\dZ +\d+\.\d +\d+\.\d +\d+\.\d\d +\d+ +0\.\d\d +-?\d+\.\d +\d+\.\d +\d+\.\d\d +\d+\.\d\d +-?\d+\.\d\d$)")))
        << table.out;
    // json: numbers, and nulls for every cell of a comet never up in darkness.
    const auto json = run({"--format", "json"});
    ASSERT_EQ(json.exitStatus, 0) << json.err;
    // The brace at the end of the text shows that Margin is the last member of the object, and the
    // unbroken run of nulls that none of the twelve cells is left out or written as an empty
    // string.
    EXPECT_NE(
        json.out.find("\"Best night\": null, \"Best time\": null, \"Best altitude\": null, "
                      "\"Best azimuth\": null, \"Seen magnitude\": null, \"Dark minutes "
                      "up\": null, \"Moon illuminated\": null, \"Moon altitude\": null, "
                      "\"Moon distance\": null, \"Sky brightness\": null, \"Limiting magnitude\": "
                      "null, \"Margin\": null}"),
        std::string::npos)
        << json.out;
    EXPECT_TRUE(std::regex_search(json.out, std::regex(R"("Seen magnitude": \d+\.\d{3}, )")));
    const auto csv = run({"--format", "csv"});
    EXPECT_EQ(fieldsOf(linesOf(csv.out)[2], ',').size(), 23u);

    // With --ephemeris: its six columns, then the altitude and azimuth at --on, then these.
    const auto both = run({"--ephemeris", "--on", "2026-12-19T21:00", "--format", "tsv"});
    ASSERT_EQ(both.exitStatus, 0) << both.err;
    const auto all = fieldsOf(linesOf(both.out)[0]);
    // 11 element columns + 6 of the ephemeris + 2 for altitude and azimuth + 12 of --observe = 31.
    // So the ephemeris ends at field 16, the two follow at 17 and 18, and Best night moves from
    // field 11 to 19.
    ASSERT_EQ(all.size(), 31u);
    EXPECT_EQ(all[16], "Estimated magnitude");
    EXPECT_EQ(all[17], "Altitude");
    EXPECT_EQ(all[18], "Azimuth");
    EXPECT_EQ(all[19], "Best night");
}

TEST(SeeingComets, SortingBySeenMagnitudePutsTheBestFirst) {
    TempDir dir;
    writeBytes(dir.file("list.txt"), fiveComets());
    for (const std::string reverse : {"", "--reverse"}) {
        std::vector<std::string> args = {"list",     "--place",        munich,     "--night",
                                         firstNight, "--nights",       "10",       "--observe",
                                         "--sort",   "Seen magnitude", "--format", "tsv"};
        if (!reverse.empty()) {
            args.push_back(reverse);
        }
        args.push_back(dir.file("list.txt"));
        const auto r = comets(args);
        ASSERT_EQ(r.exitStatus, 0) << r.err;
        std::vector<std::string> names;
        for (const auto& line : linesOf(r.out)) {
            names.push_back(fieldsOf(line)[0]);
        }
        const std::vector<std::string> seen =
            reverse.empty() ? std::vector<std::string>{"C/2026 A1 Bright", "2P/Encke"}
                            : std::vector<std::string>{"2P/Encke", "C/2026 A1 Bright"};
        // The first name is the heading's, so the comets start at 1: two with a seen magnitude,
        // then three without. A smaller magnitude is brighter, so the plain order begins with
        // Bright and the reversed one with Encke.
        EXPECT_EQ(std::vector<std::string>(names.begin() + 1, names.begin() + 3), seen) << reverse;
        // Those without a seen magnitude last, in list order, even in reverse.
        EXPECT_EQ(
            std::vector<std::string>(names.begin() + 3, names.end()),
            (std::vector<std::string>{"P/2010 B2 Faint", "C/2025 C3 Middle", "C/2020 D4 Damaged"}));
    }
}

// Runs each set of criteria through convert, reads the names back from the file written, then
// turns the same arguments into a list command and expects the same comets. A case added to the
// table is thereby tried with both commands.
TEST(SeeingComets, ConvertWritesTheVisibleAndTheBrightestInListOrder) {
    TempDir dir;
    writeBytes(dir.file("list.txt"), fiveComets());
    struct Case {
        std::vector<std::string> criteria;
        std::vector<std::string> written;
    };
    const std::vector<std::string> span = {"--place",  munich,     "--night",
                                           firstNight, "--nights", "10"};
    auto with = [&](std::vector<std::string> more) {
        more.insert(more.begin(), span.begin(), span.end());
        return more;
    };
    // Expected names are in list order, not by brightness. With --brightest 1 --name e, the name
    // rules out Bright first and Encke is the brightest left; were the brightest picked first, the
    // name would then remove it and leave nothing. Without a place, the three smallest magnitudes
    // are 3.3, 11.4 and 11.8, and asking for ten gives four because the damaged comet has none.
    const std::vector<Case> cases = {
        {with({"--visible"}), {"C/2026 A1 Bright", "2P/Encke"}},
        {with({"--seen-brighter-than", "12"}), {"C/2026 A1 Bright", "2P/Encke"}},
        {with({"--seen-brighter-than", "8"}), {"C/2026 A1 Bright"}},
        {with({"--seen-brighter-than", "3"}), {}},
        // Darker skies and a higher limit leave the morning's low comet out.
        {with({"--visible", "--sun-below", "-18", "--min-altitude", "30"}), {"2P/Encke"}},
        // The brightest, kept in list order; the comets never up never among them,
        // however many are asked for.
        {with({"--brightest", "1"}), {"C/2026 A1 Bright"}},
        {with({"--brightest", "20"}), {"C/2026 A1 Bright", "2P/Encke"}},
        // after every other criterion
        {with({"--brightest", "1", "--name", "e"}), {"2P/Encke"}},
        // Without a place: the estimated magnitude at --on, whether up or not.
        {{"--brightest", "3", "--on", "2026-12-19T21:00"},
         {"C/2026 A1 Bright", "C/2025 C3 Middle", "2P/Encke"}},
        {{"--brightest", "10", "--on", "2026-12-19T21:00"},
         {"C/2026 A1 Bright", "P/2010 B2 Faint", "C/2025 C3 Middle", "2P/Encke"}},
    };
    for (const Case& c : cases) {
        // A file of no comet is written only when asked for.
        const bool none = c.written.empty();
        std::vector<std::string> args = {"convert"};
        if (none) {
            // Placed directly after the command, because the list run below takes it out again by
            // that position.
            args.push_back("--allow-empty");
        }
        args.insert(args.end(), c.criteria.begin(), c.criteria.end());
        args.push_back(dir.file("list.txt"));
        args.push_back(dir.file("Varnel Comets"));
        const auto r = comets(args);
        ASSERT_EQ(r.exitStatus, 0) << r.err;
        EXPECT_EQ(namesIn(readBytes(dir.file("Varnel Comets"))), c.written) << c.criteria.back();
        EXPECT_NE(r.err.find("\"C/2020 D4 Damaged\" (Day)"), std::string::npos) << r.err;
        // The total counts the damaged comet too: the list holds 5, however many are written.
        EXPECT_NE(r.err.find("wrote " + std::to_string(c.written.size()) + " of 5 comets"),
                  std::string::npos)
            << r.err;
        // list chooses the same.
        args[0] = "list";
        if (none) {
            args.erase(args.begin() + 1);
        }
        // Drops the output file, which leaves the element list as the last argument; the format
        // options then go in just before it.
        args.pop_back();
        args.insert(args.end() - 1, {"--format", "tsv"});
        const auto listed = comets(args);
        ASSERT_EQ(listed.exitStatus, 0) << listed.err;
        std::vector<std::string> names;
        for (const auto& line : linesOf(listed.out)) {
            names.push_back(fieldsOf(line)[0]);
        }
        // The first name is the heading's. It is printed even when no comet is chosen, so for the
        // empty case the range after it is empty and equals the empty expected list.
        EXPECT_EQ(std::vector<std::string>(names.begin() + 1, names.end()), c.written)
            << c.criteria.back();
    }
}

// Runs the cases with list and with convert, which must refuse them in the same words and with
// status 2. A case's message is the beginning of what is said: some cases spell it out and others
// stop early.
TEST(SeeingComets, UsageErrorsNameTheOptionAndItsForm) {
    TempDir dir;
    writeBytes(dir.file("list.txt"), fiveComets());
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Some values sit just past a limit: 367 nights, 361 degrees, or two nights from 2100-12-31,
    // the second of which would be 2101-01-01. In 48.14,11,58 the longitude could be 11° with a
    // height of 58 m, or 11.58° typed with a comma, so it is refused instead of guessed. The
    // munich constant avoids this by the point in its longitude.
    const std::vector<Case> cases = {
        {{"--place", "100,0"},
         "--place takes a latitude from -90 to 90 degrees (LAT,LON[,HEIGHT]); \"100,0\" is outside "
         "it."},
        {{"--place", "48,361"}, "--place takes a longitude from -180 to 360 degrees"},
        {{"--place", "48,11,20000"}, "--place takes a height from -1000 to 10000 metres"},
        {{"--place", "48.14"},
         "--place takes a place as LAT,LON[,HEIGHT]: degrees north and east, metres, such as "
         "48.14,11.58,520; \"48.14\" is not one."},
        {{"--place", "48,14,11,58"}, "--place takes a place as LAT,LON[,HEIGHT]"},
        // A decimal comma in the longitude reads as a whole longitude and a height.
        {{"--place", "48.14,11,58"},
         "--place \"48.14,11,58\" reads two ways: longitude 11° at 58 m, or longitude 11.58° "
         "with a decimal comma; write the longitude with a point (11.0 or 11.58)."},
        {{"--place", "-33.45,-70,520", "--visible"}, "--place \"-33.45,-70,520\" reads two ways"},
        {{"--place", munich, "--nights", "0"},
         "--nights takes a number of nights from 1 to 366; \"0\" is not one."},
        {{"--place", munich, "--nights", "367"}, "--nights takes a number of nights from 1 to 366"},
        {{"--place", munich, "--nights", "2.5"}, "--nights takes a number of nights from 1 to 366"},
        {{"--place", munich, "--night", "1899-12-31"},
         "--night takes the date of a night's evening as YYYY-MM-DD, from 1900 to 2100; "
         "\"1899-12-31\" is not one."},
        {{"--place", munich, "--night", "2026-02-30"},
         "--night takes the date of a night's evening"},
        {{"--place", munich, "--night", "2100-12-31", "--nights", "2"},
         "--nights takes a number of nights that end by 2100-12-31"},
        {{"--place", munich, "--sun-below", "-20"},
         "--sun-below takes an altitude of the Sun from -18 to 0 degrees; \"-20\" is not one."},
        {{"--place", munich, "--min-altitude", "90"},
         "--min-altitude takes an altitude from 0 to 89 degrees; \"90\" is not one."},
        {{"--brightest", "0"},
         "--brightest takes a number of comets, such as 20; \"0\" is not one."},
        {{"--seen-brighter-than", "x", "--place", munich},
         "--seen-brighter-than takes a magnitude, such as 12; \"x\" is not one."},
        {{"--visible"},
         "--visible needs --place LAT,LON[,HEIGHT], the place to see the comets from."},
        {{"--seen-brighter-than", "12"}, "--seen-brighter-than needs --place LAT,LON[,HEIGHT]"},
        {{"--nights", "3"}, "--nights needs --place LAT,LON[,HEIGHT]"},
        {{"--observe"}, "--observe needs --place LAT,LON[,HEIGHT]"},
        // Options that would do nothing in the command given, and one given twice.
        {{"--place", munich, "--night", "2026-12-19"},
         "--night has no effect here: it needs a column or criterion judged over the nights, "},
        {{"--place", munich, "--nights", "3", "--name", "C/"}, "--nights has no effect here"},
        {{"--place", munich, "--min-altitude", "20"}, "--min-altitude has no effect here"},
        {{"--place", munich, "--sun-below", "-6", "--max-q", "2"},
         "--sun-below has no effect here"},
        {{"--on", "2026-12-19"},
         "--on has no effect here: it needs something judged at a moment, --brighter-than, "
         "--min-elongation"},
        {{"--on", "2026-12-19", "--place", munich, "--visible"}, "--on has no effect here"},
        {{"--place", munich, "--sky", "20", "--visible"},
         "--sky has no effect here: it needs a column or criterion judged against the sky, "},
        {{"--place", munich, "--instrument", "10x50", "--seen-brighter-than", "12"},
         "--instrument has no effect here"},
        {{"--place", munich, "--extinction", "0.3", "--visible"},
         "--extinction has no effect here: it needs a column or criterion of the seen "
         "magnitude, "},
        {{"--place", munich, "--reserve", "2", "--seen-brighter-than", "12", "--sky", "20"},
         "--reserve has no effect here: it needs the criterion of what is detectable, "
         "--detectable."},
        {{"--name", "Bright", "--name", "Faint"}, "--name is given twice; it takes one value."},
        {{"--place", munich, "--place", "0,0", "--visible"}, "--place is given twice"},
    };
    for (const Case& c : cases) {
        for (const std::string command : {"list", "convert"}) {
            // The --observe case is tried with list alone: the option adds columns to a listing,
            // and convert writes a comet file instead.
            if (command == "convert" && c.args.front() == "--observe") {
                continue;
            }
            std::vector<std::string> args = {command};
            args.insert(args.end(), c.args.begin(), c.args.end());
            args.push_back(dir.file("list.txt"));
            if (command == "convert") {
                args.push_back(dir.file("out"));
            }
            const auto r = comets(args);
            EXPECT_EQ(r.exitStatus, 2) << command << " " << c.args.front();
            // Looking for the program's name directly before the message makes sure that the text
            // begins there and is not found in the middle of another sentence.
            EXPECT_NE(r.err.find("varnel-comets: " + c.message), std::string::npos)
                << command << ": " << r.err;
        }
    }
}

// The place a listing is judged from is said: above the table's heading, and on
// standard error when a person reads it there, except where the table already says it
// on the terminal. tsv, csv and json stay as programs read them.
TEST(SeeingComets, ThePlaceUsedIsSaid) {
    TempDir dir;
    writeBytes(dir.file("list.txt"), fiveComets());
    const std::vector<std::string> list = {
        "list",    "--visible",      "--night",           "2026-12-19",
        "--place", "-33.45,289.5,0", dir.file("list.txt")};
    // 289.5 degrees east is 360 - 289.5 = 70.5 degrees west, and the minus sign of the latitude
    // becomes S. The line shows the place as it was understood, not as it was typed.
    const std::string line = "Place: 33.4500° S, 70.5000° W, 0 m";
    const auto table = comets(list);
    ASSERT_EQ(table.exitStatus, 0) << table.err;
    EXPECT_EQ(linesOf(table.out).at(0), line);
    EXPECT_EQ(table.err.find("Place:"), std::string::npos);  // not a terminal
    struct Case {
        std::string format;
        bool outIsTerminal;
        bool errIsTerminal;
        bool told;
    };
    // The line is told on standard error when that is a terminal, except for a table whose own
    // output is on a terminal as well. A table sent elsewhere, with standard error on the
    // terminal, has it in both places.
    const Case cases[] =
        {
            {"tsv", false, true, true},   {"json", false, true, true},
            {"tsv", false, false, false}, {"table", false, true, true},
            {"table", true, true, false},  // the table on the terminal says it already
        };
    for (const Case& c : cases) {
        std::vector<std::string> args = list;
        args.insert(args.begin() + 1, {"--format", c.format});
        std::ostringstream out;
        std::ostringstream err;
        // runCli takes as its last two arguments whether standard output and standard error are
        // terminals, so both answers can be tried here with string streams and no real terminal.
        EXPECT_EQ(varnel::runCli(args, out, err, c.outIsTerminal, c.errIsTerminal), 0) << err.str();
        EXPECT_EQ(err.str().find("varnel-comets: " + line + "\n") != std::string::npos, c.told)
            << c.format << " " << c.outIsTerminal << c.errIsTerminal << ": " << err.str();
        EXPECT_EQ(out.str().find(line) != std::string::npos, c.format == "table") << c.format;
    }
    // convert says it too, where a person reads standard error.
    std::ostringstream out;
    std::ostringstream err;
    // The longitude is written 11.0 because a whole 11 before a height of 58 would be refused as
    // reading two ways.
    EXPECT_EQ(varnel::runCli({"convert", "--visible", "--night", "2026-12-19", "--place",
                              "48.14,11.0,58", dir.file("list.txt"), dir.file("out")},
                             out, err, false, true),
              0)
        << err.str();
    // rfind from position 0 matches at the very start or not at all, so the place must be the
    // first thing said, ahead of any line about the damaged comet.
    EXPECT_EQ(err.str().rfind("varnel-comets: Place: 48.1400° N, 11.0000° E, 58 m\n", 0), 0u)
        << err.str();
}

// An empty answer says why in one line on standard error, where the reason cannot be
// seen: no darkness in the nights asked for, or no comet meeting the criteria. The exit
// status stays 0.
TEST(SeeingComets, AnEmptyAnswerSaysWhy) {
    TempDir dir;
    writeBytes(dir.file("list.txt"), fiveComets());
    // So far north the Sun does not set in June. With its declination near 23.3° in the middle of
    // the month, its lowest altitude is about 78.22 + 23.3 - 90 = 11.5°, well above both limits
    // used below, -12° and -6°.
    const std::string svalbard = "78.22,15.65,10";
    const std::string noDarkness = "It is not dark at the place in ";
    struct Case {
        std::vector<std::string> args;
        std::string told;  // empty: no such line
    };
    // The message repeats the limit in force: -12° when --sun-below is left out, otherwise the one
    // given. One night is named by its date, several by their number and first evening. In the
    // Munich case with a name that matches nothing, the night does get dark, so the reason given
    // is the criteria.
    const Case cases[] = {
        {{"list", "--visible", "--place", svalbard, "--night", "2027-06-15"},
         noDarkness + "the night of 2027-06-15: the Sun does not go below -12° (--sun-below)."},
        {{"list", "--seen-brighter-than", "20", "--place", svalbard, "--night", "2027-06-15",
          "--sun-below", "-6"},
         noDarkness + "the night of 2027-06-15: the Sun does not go below -6° (--sun-below)."},
        {{"plan", "--place", svalbard, "--night", "2027-06-15", "--nights", "3"},
         noDarkness +
             "the 3 nights from 2027-06-15: the Sun does not go below -12° (--sun-below)."},
        {{"list", "--name", "no such comet"}, "No comet of the list meets the criteria."},
        {{"list", "--name", "no such comet", "--sort", "Name"},
         "No comet of the list meets the criteria."},
        {{"list", "--visible", "--place", munich, "--night", "2026-12-19", "--name", "nothing"},
         "No comet of the list meets the criteria."},
        // Where rows are given, or the dark nights hold some, nothing is said.
        {{"list", "--name", "Bright"}, ""},
        {{"list", "--visible", "--place", munich, "--night", "2026-12-19"}, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back(dir.file("list.txt"));
        const auto r = comets(args);
        EXPECT_EQ(r.exitStatus, 0) << c.args[1] << " " << r.err;
        const bool said = r.err.find(noDarkness) != std::string::npos ||
                          r.err.find("No comet of the list meets") != std::string::npos;
        if (c.told.empty()) {
            EXPECT_FALSE(said) << c.args[1] << ": " << r.err;
        } else {
            // The newline in the expected text makes sure that the message ends there, with
            // nothing added after it on the line.
            EXPECT_NE(r.err.find("varnel-comets: " + c.told + "\n"), std::string::npos)
                << c.args[1] << " " << c.args[2] << ": " << r.err;
        }
    }
}

// --sort by a column the command does not print names the options that print it.
TEST(SeeingComets, SortingByAColumnNotPrintedNamesWhatPrintsIt) {
    // A column that exists but is not in this listing is told apart from a heading that exists
    // nowhere: the first gets the options that print it, the second the headings to choose from.
    TempDir dir;
    writeBytes(dir.file("list.txt"), fiveComets());
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The heading is recognised whatever its case, as the lower-case seen magnitude shows.
    // Altitude needs --place as well as --ephemeris, since it depends on where the observer
    // stands; Elongation needs --ephemeris alone.
    const Case cases[] = {
        {{"--sort", "Seen magnitude"},
         "--sort \"Seen magnitude\" sorts by a column this listing does not print; --observe "
         "with --place prints it."},
        {{"--sort", "seen magnitude", "--ephemeris"}, "--observe with --place prints it."},
        {{"--sort", "Altitude", "--ephemeris"}, "--ephemeris with --place prints it."},
        {{"--sort", "Elongation"}, "--ephemeris prints it."},
        {{"--sort", "Nothing"}, "--sort takes a heading of the listing: \"Name\""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"list"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.push_back(dir.file("list.txt"));
        const auto r = comets(args);
        EXPECT_EQ(r.exitStatus, 2) << c.args[1];
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args[1] << ": " << r.err;
    }
    // Given what prints it, the column sorts.
    const auto sorted = comets({"list", "--sort", "Seen magnitude", "--observe", "--place", munich,
                                "--night", "2026-12-19", dir.file("list.txt")});
    EXPECT_EQ(sorted.exitStatus, 0) << sorted.err;
}

// --columns chooses and orders the printed columns by their headings, in every listing
// of list's and in plan's; a heading the listing lacks is a usage error naming those it has.
TEST(SeeingComets, ColumnsChooseAndOrderWhatIsPrinted) {
    TempDir dir;
    writeBytes(dir.file("list.txt"), fiveComets());
    struct Case {
        std::vector<std::string> args;
        std::string firstLines;  // the heading and the first row, in tsv
    };
    // Headings may be given in another case and with a space after the comma, and are printed as
    // the listing writes them. Reversed by magnitude, the first row is the largest of 6.0, 14.0,
    // 7.5, 5.0 and 11.0. By name, 2P/Encke comes first because a digit sorts before a letter.
    const Case cases[] = {
        {{"list", "--columns", "Magnitude, name"}, "Magnitude\tName\n6.0\tC/2026 A1 Bright\n"},
        {{"list", "--sort", "magnitude", "--reverse", "--columns", "Name,Magnitude"},
         "Name\tMagnitude\nP/2010 B2 Faint\t14.0\n"},
        {{"list", "--observe", "--place", munich, "--night", "2026-12-19", "--columns",
          "Best night,Name"},
         "Best night\tName\n2026-12-19\tC/2026 A1 Bright\n"},
        {{"list", "--observe", "--place", munich, "--night", "2026-12-19", "--sort", "Name",
          "--columns", "Name"},
         "Name\n2P/Encke\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin() + 1, {"--format", "tsv"});
        args.push_back(dir.file("list.txt"));
        const auto r = comets(args);
        EXPECT_EQ(r.exitStatus, 0) << c.args[2] << ": " << r.err;
        const auto lines = linesOf(r.out);
        ASSERT_GE(lines.size(), 2u) << r.out;
        EXPECT_EQ(lines[0] + "\n" + lines[1] + "\n", c.firstLines) << c.args[2];
    }
    const auto plan = comets({"plan", "--format", "tsv", "--place", munich, "--night", "2026-12-19",
                              "--columns", "Name,Night", dir.file("list.txt")});
    EXPECT_EQ(plan.exitStatus, 0) << plan.err;
    EXPECT_EQ(linesOf(plan.out).at(0), "Name\tNight");
    const auto wrong = comets({"list", "--columns", "Name,Bogus", dir.file("list.txt")});
    EXPECT_EQ(wrong.exitStatus, 2);
    // The message gives the headings in the listing's own order, so it starts with Name and Year;
    // the check after it wants the wrong one named too.
    EXPECT_NE(wrong.err.find("--columns takes headings of the listing, separated by commas: "
                             "\"Name\", \"Year\""),
              std::string::npos)
        << wrong.err;
    EXPECT_NE(wrong.err.find("\"Bogus\" is none of them."), std::string::npos) << wrong.err;
}
