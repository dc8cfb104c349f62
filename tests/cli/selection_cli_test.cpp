// varnel-comets run as a user would to choose comets: criteria, --ephemeris, --sort.
#include <gtest/gtest.h>

#include <algorithm>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/listed_comets.h"
#include "cli/varnel_comets.h"
#include "cometfile/comet_reader.h"
#include "cometfile/comet_writer.h"
#include "cometfile/name_codec.h"
#include "elements/import_elements.h"
#include "ephemeris/time_scales.h"
#include "numbers/number_text.h"
#include "rows/comet_ephemeris.h"
#include "support/fixtures.h"
#include "support/temp_dir.h"
#include "text/utf8.h"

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

// The one observing moment these tests share. It carries no zone, which the tool reads as UT, so
// "2026-12-19T21:00Z" means the same. It must stay in step with the calendar numbers in moment()
// below and with the dates written out in the test of --on.
const char* const night = "2026-12-19T21:00";

// Gives the Julian date in TT for the in-process ephemeris, to set against what the tool computes
// from --on. It does not parse its argument: the calendar numbers are fixed, and the string check
// fails if a caller passes another moment or if night is changed without them.
double moment(const char* text) {
    CalendarMoment m{2026, 12, 19, 21, 0, 0};
    EXPECT_STREQ(text, night);
    return *julianDateTtFromUtc(m);
}

}  // namespace

// Runs the tool, then works out each comet's ephemeris in process from the same list and compares
// it with the printed text, first by form and then by value. The expected numbers therefore come
// from cometEphemeris and not from constants kept here.
TEST(ChoosingComets, ListEphemerisAddsSixColumnsOfPlainNumbers) {
    TempDir dir;
    writeBytes(dir.file("list.txt"), fiveComets());
    const auto r =
        comets({"list", "--ephemeris", "--on", night, "--format", "tsv", dir.file("list.txt")});
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    const auto lines = linesOf(r.out);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0],
              "Name\tYear\tMonth\tDay\tEccentricity\tPerihelion\tInclination\tLongitude\tArg "
              "Peri\tMagnitude\tSlope\tSun distance\tEarth distance\tElongation\tRight "
              "ascension\tDeclination\tEstimated magnitude");

    // The same figures as the ephemeris itself gives, to the digits asked for.
    CometTable table;
    importElementText(fiveComets(), table);
    const ObservingMoment at(moment(night));
    // Distances have no fixed number of decimals, so only plain notation is required. regex_match
    // must cover the whole text, so an exponent or a unit would fail, as would a sign on a
    // distance.
    const std::regex distance(R"(\d+\.\d+)");
    const std::regex angle(R"(-?\d+\.\d{6})");
    const std::regex magnitude(R"(-?\d+\.\d{3})");
    for (std::int32_t i = 1; i <= 5; ++i) {
        const auto f = fieldsOf(lines[static_cast<std::size_t>(i)]);
        ASSERT_EQ(f.size(), 17u) << lines[static_cast<std::size_t>(i)];
        const CometEphemeris e = cometEphemeris(*table.Item(i), at);
        // The fourth comet, "C/2020 D4 Damaged", has a Day that is no number, so it has no
        // sighting. Its row must still have 17 fields, with columns 11 to 16 empty, and the loop
        // moves on before anything reads the missing sighting.
        if (i == 4) {
            EXPECT_FALSE(e.sighting);
            for (std::size_t k = 11; k < 17; ++k) {
                EXPECT_EQ(f[k], "") << "column " << k;
            }
            continue;
        }
        // Both optionals are dereferenced just below, so this has to stop the test and not merely
        // record a failure.
        ASSERT_TRUE(e.sighting && e.estimatedMagnitude);
        // The order is that of the printed columns: values[k] belongs to field 11 + k, after the
        // eleven columns of elements (0 to 10).
        const double values[] = {e.sighting->sunDistance, e.sighting->earthDistance,
                                 e.sighting->elongation,  e.sighting->rightAscension,
                                 e.sighting->declination, *e.estimatedMagnitude};
        for (std::size_t k = 0; k < 6; ++k) {
            const std::string& text = f[11 + k];
            // k is 0 and 1 for the two distances, 2 to 4 for elongation, right ascension and
            // declination, and 5 for the magnitude.
            const std::regex& form = k < 2 ? distance : k < 5 ? angle : magnitude;
            EXPECT_TRUE(std::regex_match(text, form))
                << f[0] << " column " << 11 + k << ": " << text;
            // Half a unit of the last printed place: 5e-7 for six decimals, 5e-4 for three. The
            // distances are held to a relative error instead, so a distance of 2 may be off by
            // 2e-9.
            const double allowed = k < 2 ? 1e-9 * values[k] : k < 5 ? 5e-7 : 5e-4;
            EXPECT_NEAR(parseReal(text).value, values[k], allowed) << f[0] << " column " << 11 + k;
        }
        // at least nine significant digits for the distances
        EXPECT_GE(f[12].size() - 1, 9u) << f[12];
    }
}

// Checks how the same columns look in the other formats, above all what stands for a missing
// number: null in JSON, nothing between the commas in CSV.
TEST(ChoosingComets, ListEphemerisInJsonCsvAndTheTable) {
    TempDir dir;
    writeBytes(dir.file("list.txt"), fiveComets());
    const auto json =
        comets({"list", "--ephemeris", "--on", night, "--format", "json", dir.file("list.txt")});
    ASSERT_EQ(json.exitStatus, 0) << json.err;
    EXPECT_TRUE(std::regex_search(json.out, std::regex(R"("Sun distance": \d+\.\d+, )")))
        << json.out;
    EXPECT_NE(json.out.find("\"Day\": null, "), std::string::npos) << "no number, so null";
    // The closing brace belongs to the text sought, so the six ephemeris members must be the last
    // of the object, in this order and all null together.
    EXPECT_NE(json.out.find("\"Sun distance\": null, \"Earth distance\": null, \"Elongation\": "
                            "null, \"Right ascension\": null, \"Declination\": null, "
                            "\"Estimated magnitude\": null}"),
              std::string::npos)
        << json.out;

    const auto csv =
        comets({"list", "--ephemeris", "--on", night, "--format", "csv", dir.file("list.txt")});
    EXPECT_EQ(fieldsOf(linesOf(csv.out)[1], ',').size(), 17u);
    EXPECT_EQ(linesOf(csv.out)[4].substr(linesOf(csv.out)[4].size() - 6), ",,,,,,");

    // The table rounds, and shows the right ascension in hours, minutes and seconds.
    const auto table = comets({"list", "--ephemeris", "--on", night, dir.file("list.txt")});
    // The pattern wants hours, minutes and seconds to a tenth, a gap of at least two spaces, then
    // a declination in three parts whose sign is printed even when it is plus.
    EXPECT_TRUE(
        std::regex_search(table.out, std::regex(R"(  \d\d \d\d \d\d\.\d  +[+-]\d\d \d\d \d\d )")))
        << table.out;
}

// Builds the expected choice in process with the same moment and limit, then checks the names
// written, the messages and finally the bytes of the file.
TEST(ChoosingComets, ConvertBrighterThanWritesExactlyTheCometsAtMostThatBright) {
    TempDir dir;
    writeBytes(dir.file("list.txt"), fiveComets());
    const auto r = comets({"convert", "--brighter-than", "12", "--on", night, dir.file("list.txt"),
                           dir.file("Varnel Comets")});
    ASSERT_EQ(r.exitStatus, 0) << r.err;

    // What the ephemeris says, comet by comet.
    CometTable table;
    importElementText(fiveComets(), table);
    const ObservingMoment at(moment(night));
    std::vector<std::string> bright;
    for (const CometRow& row : table) {
        const CometEphemeris e = cometEphemeris(row, at);
        // The limit itself is included. A comet without an estimate is left out here, just as the
        // tool leaves out one it cannot judge.
        if (e.estimatedMagnitude && *e.estimatedMagnitude <= 12) {
            bright.emplace_back(trimSpaces(row.Text()));
        }
    }
    // Pins the computed choice to fixed names. Without it, an ephemeris that chose nothing would
    // give two empty lists, and the comparison after this one would still pass.
    ASSERT_EQ(bright,
              (std::vector<std::string>{"C/2026 A1 Bright", "C/2025 C3 Middle", "2P/Encke"}));
    EXPECT_EQ(namesIn(readBytes(dir.file("Varnel Comets"))), bright);
    // The whole of the messages is compared, so any further warning fails the test. A comet that
    // cannot be judged is named with the cell at fault, yet the run still ends with status 0.
    EXPECT_EQ(r.err,
              "varnel-comets: 1 comet does not match because cells it needs do not hold usable "
              "numbers: \"C/2020 D4 Damaged\" (Day).\n"
              "varnel-comets: wrote 3 of 5 comets to \"" +
                  dir.file("Varnel Comets") + "\".\n");

    // The records are those the writer makes of the same rows.
    for (std::int32_t i : {1, 3, 5}) {
        // The encoder writes the checked rows, so checking 1, 3 and 5 (Bright, Middle and Encke)
        // must give the bytes the tool wrote for its own choice.
        table.Item(i)->setChecked(true);
    }
    EXPECT_EQ(readBytes(dir.file("Varnel Comets")), encodeCometFile(table).bytes);
}

// Gives each set of options to both convert and list, which must choose the same comets and keep
// them in the order of the input.
TEST(ChoosingComets, OtherCriteriaOnConvertAndList) {
    TempDir dir;
    writeBytes(dir.file("list.txt"), fiveComets());
    struct Case {
        std::vector<std::string> options;
        std::vector<std::string> names;
    };
    // Several options must hold together. In the last case "c/" leaves Bright, Middle and Damaged;
    // Damaged lies no farther out than Middle at perihelion, so --max-q=1.5 keeps it too, and only
    // --brighter-than drops it, for want of a magnitude. Under --max-absolute-magnitude it is
    // chosen, because that criterion needs no Day. The last case also tries the --option=value
    // spelling.
    const std::vector<Case> cases = {
        {{"--name", "ENCKE"}, {"2P/Encke"}},
        {{"--max-q", "0.6"}, {"C/2026 A1 Bright", "2P/Encke"}},
        {{"--max-absolute-magnitude", "7.5"},
         {"C/2026 A1 Bright", "C/2025 C3 Middle", "C/2020 D4 Damaged"}},
        {{"--perihelion-from", "2026-12-25", "--perihelion-to", "2027-02-09"},
         {"C/2026 A1 Bright", "2P/Encke"}},
        {{"--min-elongation", "30", "--on", night}, {"C/2026 A1 Bright", "2P/Encke"}},
        {{"--name=c/", "--max-q=1.5", "--brighter-than=12", "--on=2026-12-19T21:00"},
         {"C/2026 A1 Bright", "C/2025 C3 Middle"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> convert = {"convert"};
        convert.insert(convert.end(), c.options.begin(), c.options.end());
        convert.push_back(dir.file("list.txt"));
        // Each case writes over the same file, so its names have to be read before the next case
        // runs.
        convert.push_back(dir.file("out"));
        const auto written = comets(convert);
        EXPECT_EQ(written.exitStatus, 0) << c.options[0] << written.err;
        EXPECT_EQ(namesIn(readBytes(dir.file("out"))), c.names) << c.options[0];

        std::vector<std::string> list = {"list", "--format", "tsv"};
        list.insert(list.end(), c.options.begin(), c.options.end());
        list.push_back(dir.file("list.txt"));
        const auto listed = comets(list);
        std::vector<std::string> names;
        for (const auto& line : linesOf(listed.out)) {
            names.push_back(fieldsOf(line)[0]);
        }
        // Erasing the heading from an empty vector would be undefined, so a listing without output
        // has to end the test here.
        ASSERT_FALSE(names.empty());
        names.erase(names.begin());
        EXPECT_EQ(names, c.names) << c.options[0];
    }
}

// An element line's name may run past the 20 characters a comet file keeps: every
// listing shows it whole and --name looks in all of it, while what is written keeps the
// first 20, as the window's table does.
TEST(ChoosingComets, AWholeNameIsListedAndMatchedAndItsStartWritten) {
    TempDir dir;
    const std::string whole = "C/2026 A1 Bright-Tsuchinshan-ATLAS";
    std::string list = fiveComets();
    // The name is 16 characters padded with 18 spaces, exactly the 34 of the long name. Replacing
    // it therefore shifts none of the columns behind it, and this check fails if the fixture's
    // layout changes.
    ASSERT_EQ(list.substr(0, whole.size()), "C/2026 A1 Bright" + std::string(18, ' '));
    list.replace(0, whole.size(), whole);
    writeBytes(dir.file("list.txt"), list);

    const std::vector<std::string> place = {"--place", "48.14,11.58,520", "--night", "2026-12-19"};
    // Takes args by value, so the shared cases and place stay as they are and calls can be nested.
    const auto with = [](std::vector<std::string> args, const std::vector<std::string>& more) {
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    struct Case {
        std::vector<std::string> args;
        bool onlyIt;            // the whole name is the only one listed
        std::size_t field = 0;  // the name's column
    };
    // "atlas" stands at characters 29 to 34 and "TSUCHINSHAN-a" ends beyond the twentieth, so a
    // search of the shortened name would find neither. The plan has its names in column 1, not 0.
    const std::vector<Case> cases = {
        {{"list"}, false},
        {{"list", "--name", "atlas"}, true},
        {{"list", "--name", "TSUCHINSHAN-a"}, true},
        {{"list", "--sort", "Name"}, false},
        {{"list", "--ephemeris", "--on", night}, false},
        {with({"list", "--observe"}, place), false},
        {with({"list", "--name", "atlas", "--detectable", "--instrument", "10x50"}, place), true},
        {with({"plan", "--name", "atlas"}, place), true, 1},
    };
    for (const Case& c : cases) {
        const auto r = comets(with(c.args, {"--format", "tsv", dir.file("list.txt")}));
        std::string what;
        for (const std::string& a : c.args) {
            what += a + " ";
        }
        ASSERT_EQ(r.exitStatus, 0) << what << r.err;
        std::vector<std::string> names;
        for (const auto& line : linesOf(r.out)) {
            // at() throws if a row is too short for the column, where [] would read past its end.
            names.push_back(fieldsOf(line).at(c.field));
        }
        ASSERT_FALSE(names.empty()) << what;
        names.erase(names.begin());
        // The number of rows for the one comet is left open here, so the count is compared with
        // the number of rows. That needs the check for an empty list first, as 0 would equal 0.
        // Where other comets are listed too, the whole name must appear exactly once.
        if (c.onlyIt) {
            ASSERT_FALSE(names.empty()) << what;
            EXPECT_EQ(std::count(names.begin(), names.end(), whole), names.size()) << what;
        } else {
            EXPECT_EQ(std::count(names.begin(), names.end(), whole), 1) << what << r.out;
        }
    }
    const auto json = comets({"list", "--format", "json", "--name", "atlas", dir.file("list.txt")});
    EXPECT_NE(json.out.find("\"Name\": \"" + whole + "\""), std::string::npos) << json.out;

    // Written, the name is its first 20 characters, whether chosen by the whole or not.
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--name", "atlas"}, std::vector<std::string>{}}) {
        const auto r =
            comets(with(with({"convert"}, options), {dir.file("list.txt"), dir.file("out")}));
        ASSERT_EQ(r.exitStatus, 0) << r.err;
        const std::vector<std::string> names = namesIn(readBytes(dir.file("out")));
        ASSERT_FALSE(names.empty());
        // The first 20 characters are "C/2026 A1 Bright-Tsu". The comet is first in the list, so
        // it is names[0] with or without the criterion.
        EXPECT_EQ(names[0], whole.substr(0, 20));
        EXPECT_EQ(names.size(), options.empty() ? 5u : 1u);
    }
}

// Uses one path both as the file of comets to look for and as the output, so the old content must
// be read before it is replaced.
TEST(ChoosingComets, SameCometsAsRefreshesTheFileItReads) {
    TempDir dir;
    writeBytes(dir.file("list.txt"), fiveComets());
    // The planetarium's file knows Encke and the bright comet under older names, and a
    // comet the list no longer has.
    const std::string old = test::elementLine({"2P/Encke-old", "2027", "02", "01.0", "0.3", "0.8",
                                               "1", "2", "3", "10.0", "2.0"}) +
                            "\n" +
                            test::elementLine({"C/2026 A1", "2026", "12", "20.0", "0.6", "0.99",
                                               "1", "2", "3", "5.0", "2.0"}) +
                            "\n" +
                            test::elementLine({"C/1999 Z9 Gone", "1999", "01", "01.0", "1.0", "1.0",
                                               "1", "2", "3", "5.0", "2.0"}) +
                            "\n";
    writeBytes(dir.file("Varnel Comets"), test::cometFileOf(old));

    const auto r = comets({"convert", "--same-comets-as", dir.file("Varnel Comets"),
                           dir.file("list.txt"), dir.file("Varnel Comets")});
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    // "2P/Encke-old" finds "2P/Encke" and "C/2026 A1" finds "C/2026 A1 Bright", so a differing
    // name after the designation does not prevent a match. The old file had Encke first; the
    // result follows the order of the list.
    EXPECT_EQ(namesIn(readBytes(dir.file("Varnel Comets"))),
              (std::vector<std::string>{"C/2026 A1 Bright", "2P/Encke"}));
    EXPECT_EQ(r.err, "varnel-comets: 1 comet of \"" + dir.file("Varnel Comets") +
                         "\" is not in the list: C/1999 Z9 Gone.\n"
                         "varnel-comets: wrote 2 of 5 comets to \"" +
                         dir.file("Varnel Comets") + "\".\n");
    // The file holds the list's elements now, and nothing was left beside it.
    EXPECT_EQ(readBytes(dir.file("Varnel Comets")),
              test::cometFileOf(linesOf(fiveComets())[0] + "\n" + linesOf(fiveComets())[4] + "\n"));
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"Varnel Comets", "list.txt"}));
}

TEST(ChoosingComets, ListSortsByAnyHeading) {
    TempDir dir;
    writeBytes(dir.file("list.txt"), fiveComets());
    // Runs list with the given options and returns the first column without its heading, so each
    // check below is about order alone.
    const auto namesSortedBy = [&](std::vector<std::string> options) {
        std::vector<std::string> args = {"list", "--format", "tsv"};
        // The moment counts only for the ephemeris; elsewhere --on would be refused.
        if (std::find(options.begin(), options.end(), "--ephemeris") != options.end()) {
            args.insert(args.end(), {"--on", night});
        }
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(dir.file("list.txt"));
        const auto r = comets(args);
        EXPECT_EQ(r.exitStatus, 0) << r.err;
        std::vector<std::string> names;
        for (const auto& line : linesOf(r.out)) {
            names.push_back(fieldsOf(line)[0]);
        }
        names.erase(names.begin());
        return names;
    };
    // Numbers as numbers, empty cells last.
    EXPECT_EQ(namesSortedBy({"--ephemeris", "--sort", "estimated MAGNITUDE"}),
              (std::vector<std::string>{"C/2026 A1 Bright", "2P/Encke", "C/2025 C3 Middle",
                                        "P/2010 B2 Faint", "C/2020 D4 Damaged"}));
    // --reverse turns round only the comets that have a value: the damaged one stays at the end.
    EXPECT_EQ(namesSortedBy({"--ephemeris", "--sort", "Estimated magnitude", "--reverse"}),
              (std::vector<std::string>{"P/2010 B2 Faint", "C/2025 C3 Middle", "2P/Encke",
                                        "C/2026 A1 Bright", "C/2020 D4 Damaged"}));
    // 0.34 before 1.0 (not as texts), ties in list order: 1.000000 twice.
    EXPECT_EQ(namesSortedBy({"--sort", "perihelion"}),
              (std::vector<std::string>{"2P/Encke", "C/2026 A1 Bright", "C/2020 D4 Damaged",
                                        "C/2025 C3 Middle", "P/2010 B2 Faint"}));
    EXPECT_EQ(namesSortedBy({"--sort", "Eccentricity", "--reverse"}),
              (std::vector<std::string>{"C/2025 C3 Middle", "C/2026 A1 Bright", "2P/Encke",
                                        "C/2020 D4 Damaged", "P/2010 B2 Faint"}));
    // Texts alphabetically, whatever the case; numbers (as in "2P") first.
    EXPECT_EQ(namesSortedBy({"--sort", "name"}),
              (std::vector<std::string>{"2P/Encke", "C/2020 D4 Damaged", "C/2025 C3 Middle",
                                        "C/2026 A1 Bright", "P/2010 B2 Faint"}));
}

// Lists the same file with the moment spelt in different ways and compares the complete output, so
// a moment misread by a few hours would show in the ephemeris columns.
TEST(ChoosingComets, TheMomentOfOnInTheFormsScriptsPrintIsTheSameMomentInUt) {
    TempDir dir;
    writeBytes(dir.file("list.txt"), fiveComets());
    const auto listedOn = [&dir](const std::string& on) {
        const auto r =
            comets({"list", "--ephemeris", "--on", on, "--format", "tsv", dir.file("list.txt")});
        EXPECT_EQ(r.exitStatus, 0) << on << ": " << r.err;
        return r.out;
    };
    const std::string atNight = listedOn("2026-12-19T21:00");
    // An offset is subtracted to reach UT: 06:00+09:00 on the 20th is 21:00 on the 19th, and
    // 16:00-0500 is 21:00 the same day. The colon in the offset may be missing, and a space may
    // stand for the T.
    for (const char* same :
         {"2026-12-19 21:00", "2026-12-19T21:00Z", "2026-12-19T21:00:00", "2026-12-19T22:00+01:00",
          "2026-12-20T06:00+09:00", "2026-12-19T16:00-0500"}) {
        EXPECT_EQ(listedOn(same), atNight) << same;
    }
    // Seconds count: half a minute later the Earth distances differ in their last digits.
    EXPECT_NE(listedOn("2026-12-19T21:00:30"), atNight);
}

// A usage error ends with status 2, prints nothing on standard output and writes no file. The
// messages are compared from their start, so a case may give only the beginning of a long one.
TEST(ChoosingComets, MalformedValuesAndUnknownOptionsAreUsageErrors) {
    TempDir dir;
    writeBytes(dir.file("list.txt"), fiveComets());
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::string list = dir.file("list.txt");
    // The limits of --on apply to the moment in UT, not to the year as written:
    // 2100-12-31T23:30-01:00 is 00:30 on 1 January 2101 and is refused.
    const std::vector<Case> cases = {
        {{"list", "--on", "2026-13-01", list},
         "--on takes a moment as YYYY-MM-DD or YYYY-MM-DDTHH:MM[:SS]; \"2026-13-01\" is not "
         "one."},
        {{"list", "--on", "2026-12-19T21:00 UT", list}, "--on takes a moment as YYYY-MM-DD"},
        // The Earth's position is good for these years only.
        {{"list", "--on", "0000-01-01", list},
         "--on takes a moment from 1900 to 2100, the years in which the Earth's position is "
         "known well; \"0000-01-01\" is outside them."},
        {{"convert", "--on", "9999-12-31", list, dir.file("o")},
         "--on takes a moment from 1900 to 2100"},
        {{"list", "--on", "1899-12-31T23:59", list}, "--on takes a moment from 1900 to 2100"},
        {{"list", "--on", "2100-12-31T23:30-01:00", list}, "--on takes a moment from 1900 to 2100"},
        // The option took the file as its value: that is what is said, not the count of files.
        {{"list", "--max-q", list}, "--max-q takes a distance in AU, such as 1.5; \"" + list},
        {{"convert", "--on", list, dir.file("o")}, "--on takes a moment as YYYY-MM-DD"},
        {{"convert", "--perihelion-from", "2026/01/01", list, dir.file("o")},
         "--perihelion-from takes a date as YYYY-MM-DD; \"2026/01/01\" is not one."},
        {{"convert", "--perihelion-to", "2026-02-30", list, dir.file("o")},
         "--perihelion-to takes a date as YYYY-MM-DD; \"2026-02-30\" is not one."},
        {{"convert", "--max-q", "1,5", list, dir.file("o")},
         "--max-q takes a distance in AU, such as 1.5; \"1,5\" is not one."},
        {{"list", "--max-absolute-magnitude", "bright", list},
         "--max-absolute-magnitude takes a magnitude, such as 12; \"bright\" is not one."},
        {{"list", "--brighter-than", "nan", list},
         "--brighter-than takes a magnitude, such as 12; \"nan\" is not one."},
        {{"list", "--min-elongation", "", list},
         "--min-elongation takes an angle in degrees, such as 30; \"\" is not one."},
        {{"list", list, "--brighter-than"}, "the option --brighter-than needs a value."},
        {{"list", "--sort", "Brightness", list},
         "--sort takes a heading of the listing: \"Name\", \"Year\""},
        {{"list", "--reverse", list}, "--reverse turns the order of --sort round"},
        {{"list", "--faintest", list}, "unknown option --faintest."},
        {{"convert", "--ephemeris", list, dir.file("o")}, "unknown option --ephemeris."},
        {{"fetch", "--elements-only", "--name", "x", dir.file("o")},
         "--elements-only saves the whole list; it takes no criteria."},
        {{"convert", "--same-comets-as", "-", "-", dir.file("o")},
         "the standard input can be read only once; give --same-comets-as a file."},
    };
    for (const Case& c : cases) {
        const auto r = comets(c.args);
        EXPECT_EQ(r.exitStatus, 2) << c.message;
        // rfind with position 0 can match only at the very start, so this asks whether the output
        // begins with the message.
        EXPECT_EQ(r.err.rfind("varnel-comets: " + c.message, 0), 0u) << r.err;
        EXPECT_TRUE(r.err.ends_with(".\nTry 'varnel-comets " + c.args[0] + " --help'.\n")) << r.err;
        // Exactly two lines: the message and the hint naming the command's own --help.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(dir.names(), std::vector<std::string>{"list.txt"});
}

// The command line is well formed here and the file is what fails, so the status is 1 and not the
// 2 of a usage error. The message must name the missing file.
TEST(ChoosingComets, AnUnreadableSameCometsFileFailsAndWritesNothing) {
    TempDir dir;
    writeBytes(dir.file("list.txt"), fiveComets());
    const auto r = comets({"convert", "--same-comets-as", dir.file("missing"), dir.file("list.txt"),
                           dir.file("out")});
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_NE(r.err.find(dir.file("missing")), std::string::npos) << r.err;
    EXPECT_EQ(dir.names(), std::vector<std::string>{"list.txt"});
}
