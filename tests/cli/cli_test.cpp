/*
 * Runs the varnel-comets command as a user would and checks its exit status, both output streams
 * and the files it leaves behind. Tests that need files make them in a temporary folder, mostly
 * from one sample element list of three comets, and often run convert first to get a comet file
 * for list. The status is 0 for success, 1 when a file or the output fails, and 2 when the command
 * line itself is wrong. Messages are compared word for word in many places, so a changed wording
 * has to be changed here as well.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/varnel_comets.h"
#include "cometfile/comet_writer.h"
#include "elements/import_elements.h"
#include "listing_engine/observed_listing.h"
#include "support/fixtures.h"
#include "support/temp_dir.h"
#include "text/utf8.h"

using namespace varnel;
using test::comets;
using test::readBytes;
using test::TempDir;
using test::writeBytes;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::StartsWith;

TEST(VarnelComets, ConvertWritesEveryCometOfTheList) {
    TempDir dir;
    writeBytes(dir.file("Soft01Cmt.txt"), test::sampleElementList());
    const auto r = comets({"convert", dir.file("Soft01Cmt.txt"), dir.file("Varnel Comets")});
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    // Success is silent: with nothing to report, not even a note goes to the error stream.
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(readBytes(dir.file("Varnel Comets")), test::cometFileOf(test::sampleElementList()));
}

TEST(VarnelComets, ListPrintsCometFilesAndElementListsAsTsv) {
    TempDir dir;
    writeBytes(dir.file("list.txt"), test::sampleElementList());
    // An ASSERT, because everything below reads the file that this run writes.
    ASSERT_EQ(comets({"convert", dir.file("list.txt"), dir.file("comets")}).exitStatus, 0);

    const std::string heading =
        "Name\tYear\tMonth\tDay\tEccentricity\tPerihelion\tInclination\tLongitude\tArg Peri\t"
        "Magnitude\tSlope\n";
    // No --as is given here or for the element list below, so the command has to tell the two
    // kinds apart from the file itself.
    const auto fromFile = comets({"list", "--format", "tsv", dir.file("comets")});
    EXPECT_EQ(fromFile.exitStatus, 0) << fromFile.err;
    EXPECT_EQ(
        fromFile.out,
        heading +
            "C/1942 EA "
            "Vaisala\t2028\t9\t13.9762\t0.934878\t1.277543\t37.8727\t172.3201\t335.5629\t13.5\t4\n"
            "C/1995 O1 "
            "Hale-Bopp\t1997\t3\t29.0284\t0.994895\t0.925995\t89.7335\t281.8097\t130.7313\t-2\t4\n"
            "P/1996 R2 "
            "Lagerkvist\t2026\t6\t16.116\t0.313859\t2.587013\t2.5998\t39.988\t333.5666\t11.5\t2\n");

    const auto fromList = comets({"list", "--format=tsv", dir.file("list.txt")});
    EXPECT_EQ(fromList.exitStatus, 0);
    // The month reads "03" here and "3" from the comet file: a list's cells are shown as the text
    // they hold, while the comet file keeps numbers and loses the leading zero.
    EXPECT_NE(fromList.out.find("\nC/1995 O1 Hale-Bopp\t1997\t03\t29.0284\t0.994895\t0.925995\t"),
              std::string::npos)
        << fromList.out;

    // Forcing the wrong kind reads the bytes that way, and finds no element line in them.
    const auto forced = comets({"list", "--format", "tsv", "--as", "elements", dir.file("comets")});
    EXPECT_EQ(forced.exitStatus, 1);
    // Not even the heading is printed when the file cannot be read as the kind asked for.
    EXPECT_EQ(forced.out, "");
    EXPECT_EQ(forced.err, "varnel-comets: The file \"" + dir.file("comets") +
                              "\" holds no comet elements: no line of it has a comet's date and "
                              "orbit in the columns of the element list.\n");
}

TEST(VarnelComets, ListReportsADamagedCometFileAndShowsWhatItHolds) {
    TempDir dir;
    writeBytes(dir.file("list.txt"), test::sampleElementList());
    ASSERT_EQ(comets({"convert", dir.file("list.txt"), dir.file("comets")}).exitStatus, 0);
    std::string bytes = readBytes(dir.file("comets"));
    // The count stands at the start of the file with its low byte first, so changing this one byte
    // turns 3 into 16.
    bytes[0] = '\x10';  // announces 16, holds 3
    // The whole file is 334 bytes: 4 for the count and 110 for each of three comets. Without the
    // last 20 it has 314, which is 4 + 2 * 110 + 90, hence two whole comets and the 90 bytes that
    // the message names.
    bytes.resize(bytes.size() - 20);
    writeBytes(dir.file("damaged"), bytes);

    const auto r = comets({"list", "--format", "tsv", dir.file("damaged")});
    // Damage is a warning, not a failure: what could be loaded is listed and the status stays 0.
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.err, "varnel-comets: The file \"" + dir.file("damaged") +
                         "\" announces 16 comets but holds only 2, which were loaded; the 90 bytes "
                         "of an incomplete comet after them were left out.\n");
    // The heading and the two whole comets, one line each.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 3);
}

TEST(VarnelComets, ReportsCellsThatAreNotNumbersAndStrictWritesNothing) {
    TempDir dir;
    std::string list = test::sampleElementList();
    // Offset 47 is where the first row's year begins. The new text has the same four characters,
    // so the columns after it stay where they are.
    list.replace(47, 4, "20x8");
    writeBytes(dir.file("list.txt"), list);

    const auto lenient = comets({"convert", dir.file("list.txt"), dir.file("out")});
    EXPECT_EQ(lenient.exitStatus, 0);
    EXPECT_EQ(lenient.err,
              "varnel-comets: Row 1, \"C/1942 EA Vaisala\": Year \"20x8\" is not a number; 0 was "
              "written in its place.\n");
    // The size of three comets, 4 + 3 * 110: the row with the bad cell is written too, not
    // dropped.
    EXPECT_EQ(readBytes(dir.file("out")).size(), 334u);

    // Gives the output file known contents, so that the strict run can be seen to leave an
    // existing file alone, neither emptied nor replaced.
    writeBytes(dir.file("out"), "previous");
    const auto strict = comets({"convert", "--strict", dir.file("list.txt"), dir.file("out")});
    EXPECT_EQ(strict.exitStatus, 1);
    EXPECT_NE(strict.err.find("because of --strict"), std::string::npos) << strict.err;
    EXPECT_EQ(readBytes(dir.file("out")), "previous");
}

TEST(VarnelComets, FailsWithOneLineAndTheRightStatus) {
    TempDir dir;
    writeBytes(dir.file("list.txt"), test::sampleElementList());
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string errStart;
    };
    const Case cases[] = {
        {{"convert", dir.file("missing.txt"), dir.file("out")},
         1,
         "varnel-comets: The file \"" + dir.file("missing.txt") + "\" does not exist.\n"},
        {{"convert", dir.file("list.txt"), dir.path().string()},
         1,
         "varnel-comets: \"" + dir.path().string() + "\" is a folder, not a file.\n"},
        {{"list", "/dev/zero"}, 1, "varnel-comets: \"/dev/zero\" is not an ordinary file"},
        {{"convert", dir.file("list.txt")}, 2, "varnel-comets: convert takes"},
        {{"list", "--format", "xml", dir.file("list.txt")}, 2, "varnel-comets: the format must be"},
        {{"list", "--bogus", dir.file("list.txt")}, 2, "varnel-comets: unknown option --bogus."},
        {{"list", "--format"}, 2, "varnel-comets: the option --format needs a value.\n"},
        {{"frobnicate"}, 2, "varnel-comets: unknown command"},
        {{"-x", "list"}, 2, "varnel-comets: unknown option -x; the command comes first.\n"},
        {{}, 2, "varnel-comets: no command given."},
    };
    for (const Case& c : cases) {
        const auto r = comets(c.args);
        EXPECT_EQ(r.exitStatus, c.status) << r.err;
        EXPECT_THAT(r.err, StartsWith(c.errStart));
    }
}

TEST(VarnelComets, HelpForEveryCommandAndVersionWithTheLicence) {
    const auto all = comets({"--help"});
    EXPECT_EQ(all.exitStatus, 0);
    EXPECT_EQ(all.err, "");
    for (const char* command : {"convert", "fetch", "list", "plan"}) {
        // The space after the name makes sure that a usage line of the command is found, not a
        // longer word that begins the same way.
        EXPECT_NE(all.out.find(std::string("varnel-comets ") + command + " "), std::string::npos);
    }
    EXPECT_EQ(comets({"-h"}).out, all.out);
    EXPECT_EQ(comets({"help"}).out, all.out);

    struct Case {
        std::vector<std::string> args;
        const char* shows;
        // Text that must not appear: another command's usage, which would mean that the general
        // help was printed, or part of an error message that help should have replaced.
        const char* leavesOut;
    };
    const Case cases[] = {
        {{"convert", "--help"}, "varnel-comets convert [--strict]", "varnel-comets list"},
        {{"fetch", "-h"}, "--elements-only", "varnel-comets convert"},
        {{"list", "--format", "tsv", "--help"}, "--as comets|elements", "varnel-comets fetch"},
        {{"help", "list"}, "varnel-comets list [--format", "varnel-comets convert"},
        {{"plan", "--help"}, "the list carries no coma size", "varnel-comets list"},
        // Help wins over whatever else is wrong with the line.
        {{"list", "--bogus", "--help"}, "varnel-comets list", "unknown"},
        {{"convert", "-h", "only-one-file"}, "varnel-comets convert", "takes"},
    };
    for (const Case& c : cases) {
        const auto r = comets(c.args);
        // The message prints the first two arguments, so every row needs at least two.
        EXPECT_EQ(r.exitStatus, 0) << c.args[0] << ' ' << c.args[1] << ": " << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_NE(r.out.find(c.shows), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find(c.leavesOut), std::string::npos) << r.out;
    }

    // Every help fits a terminal of 80 columns.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--help"}, {"convert", "--help"}, {"fetch", "--help"}, {"list", "--help"}}) {
        std::istringstream lines(comets(args).out);
        for (std::string line; std::getline(lines, line);) {
            // Counts characters rather than bytes, so a letter of several bytes takes one place.
            // The offsets hold one entry more than the line has characters, hence the - 1; an
            // empty line counts as 0.
            EXPECT_LE(characterOffsets(line).size() - 1, 80u) << args[0] << ": " << line;
        }
    }

    const std::string version = std::string("varnel-comets ") + VARNEL_VERSION +
                                "\nCopyright (c) 2026 The Varnel Comet Editor authors\n"
                                "This is free software under the MIT licence; there is NO "
                                "WARRANTY.\n";
    // Compares the whole output, so nothing may be printed before or after these three lines.
    EXPECT_EQ(comets({"--version"}).out, version);
    EXPECT_EQ(comets({"-V"}).out, version);
    EXPECT_EQ(comets({"-V"}).exitStatus, 0);
}

// list's help gives the unit of every column it can print, by its heading, and the way
// the azimuth runs.
TEST(VarnelComets, TheHelpGivesEachColumnsUnit) {
    // The help with every run of spaces and line ends made into one space, and none at the start.
    // A phrase that the help breaks over two lines, such as "degrees from" and "north" on the
    // next, is then found by a plain search.
    std::string help;
    for (const char c : comets({"list", "--help"}).out) {
        if (c == '\n' || c == ' ') {
            if (!help.empty() && help.back() != ' ') {
                help += ' ';
            }
        } else {
            help += c;
        }
    }
    EXPECT_NE(help.find("Azimuth and Best azimuth in degrees from north through east"),
              std::string::npos)
        << help;
    // All switches are on to get the fullest set of observed columns; Moment is not taken from
    // that set and is added by hand. A new column there fails this test until the help names it.
    std::vector<ListingColumn> columns = varnel::observedColumns(true, true, true);
    columns.push_back({"Moment", ColumnKind::text});
    for (const ListingColumn& column : columns) {
        if (column.heading == "Name" || column.heading == "Year" || column.heading == "Month" ||
            column.heading == "Best night") {
            continue;  // named by what they are
        }
        // The search for a heading starts at the units paragraph, so a mention earlier in the help
        // does not count as its unit.
        const auto at = help.find("The columns' units:");
        ASSERT_NE(at, std::string::npos);
        EXPECT_NE(help.find(column.heading, at), std::string::npos) << column.heading;
    }
}

TEST(VarnelComets, HelpOrVersionThatCannotBeWrittenIsReported) {
    const struct {
        std::vector<std::string> args;
        const char* what;
    } cases[] = {{{"--help"}, "The help"}, {{"list", "-h"}, "The help"}, {{"-V"}, "The version"}};
    for (const auto& c : cases) {
        // With sh -c the first argument after the script becomes $0 and the rest $@, so the row
        // "-V" runs the binary with -V and its output sent to /dev/full, a device on which every
        // write fails as if the disk were full. Through exec the command takes the shell's place,
        // and the status is its own.
        std::vector<std::string> args{"-c", "exec \"$0\" \"$@\" > /dev/full", VARNEL_COMETS_BINARY};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = test::runProcess("/bin/sh", args);
        EXPECT_EQ(r.exitStatus, 1);
        EXPECT_EQ(r.err, std::string("varnel-comets: ") + c.what +
                             " could not be written to the standard output: the disk is full.\n");
    }
}

TEST(VarnelComets, DoubleDashEndsTheOptions) {
    TempDir dir;
    writeBytes(dir.file("list.txt"), test::sampleElementList());
    ASSERT_EQ(comets({"convert", dir.file("list.txt"), dir.file("comets")}).exitStatus, 0);
    // Files whose names look like options, in the folder the tool runs in.
    writeBytes(dir.file("--help"), test::sampleElementList());
    // The two odd names hold different kinds of file: "--help" an element list, "-h" a comet file.
    // Each can thus be given to the command that reads it.
    writeBytes(dir.file("-h"), readBytes(dir.file("comets")));
    // Runs the tool inside the folder, through env -C, so that bare names can be given. A path
    // from dir.file begins with the folder and never with a dash, and so would not test anything
    // here.
    const auto inDir = [&dir](std::vector<std::string> args) {
        args.insert(args.begin(), {"-C", dir.path().string(), VARNEL_COMETS_BINARY});
        return test::runProcess("/usr/bin/env", args);
    };

    const auto listed = inDir({"list", "--format", "tsv", "--", "-h"});
    EXPECT_EQ(listed.exitStatus, 0) << listed.err;
    // The month "3" without a zero shows that the comet file named -h was read.
    EXPECT_NE(listed.out.find("\nC/1995 O1 Hale-Bopp\t1997\t3\t"), std::string::npos) << listed.out;

    const auto converted = inDir({"convert", "--", "--help", "-out"});
    EXPECT_EQ(converted.exitStatus, 0) << converted.err;
    EXPECT_EQ(readBytes(dir.file("-out")), readBytes(dir.file("comets")));

    // Without "--" a name that begins with - is taken for an option.
    const auto refused = inDir({"list", "-out"});
    EXPECT_EQ(refused.exitStatus, 2);
    EXPECT_EQ(refused.err,
              "varnel-comets: unknown option -out.\nTry 'varnel-comets list --help'.\n");
}

TEST(VarnelComets, ShowsControlCharactersInsteadOfHandingThemToTheTerminal) {
    TempDir dir;
    CometTable table;
    // The name holds a tab, a line end, a backslash and an escape sequence that clears a terminal.
    // The file is encoded directly, since the lines of an element list could not carry such a
    // name.
    test::fillRow(table.Add(), "Tab\there\nLF\\back\x1b[2J",
                  {"2024", "3", "1.5", "0.9", "1.2", "10", "20", "30", "5", "4"}, true);
    writeBytes(dir.file("comets"), encodeCometFile(table).bytes);

    const auto tsv = comets({"list", "--format", "tsv", dir.file("comets")});
    EXPECT_EQ(tsv.exitStatus, 0) << tsv.err;
    // In TSV the tab, line end and backslash are escaped, the backslash doubled, so that a row
    // stays one row and the name can be recovered. The escape byte goes through as it is. The text
    // is compared from after the heading line.
    EXPECT_EQ(tsv.out.substr(tsv.out.find('\n') + 1),
              "Tab\\there\\nLF\\\\back\x1b[2J\t2024\t3\t1.5\t0.9\t1.2\t10\t20\t30\t5\t4\n");

    const auto aligned = comets({"list", dir.file("comets")});
    EXPECT_EQ(aligned.exitStatus, 0) << aligned.err;
    // The aligned table is for reading: the escape byte becomes visible as \x1b, while a backslash
    // stays single, so this form cannot be turned back for certain.
    EXPECT_NE(aligned.out.find("\nTab\\there\\nLF\\back\\x1b[2J  2024  "), std::string::npos)
        << aligned.out;
    EXPECT_EQ(aligned.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(aligned.out.find('\t'), std::string::npos);

    // A list that a server controls: the message quotes the cell without its escape.
    std::string list = test::sampleElementList();
    // The escape byte and "[2J" make four bytes, exactly the width of the year, so the other
    // columns do not move.
    list.replace(47, 4, "\x1b[2J");
    writeBytes(dir.file("list.txt"), list);
    // The output name carries control characters as well, because the --strict message quotes it;
    // both messages must show them as text.
    const std::string named = dir.file("out\x1b]0;title\x07");
    const auto converted = comets({"convert", "--strict", dir.file("list.txt"), named});
    EXPECT_EQ(converted.exitStatus, 1);
    EXPECT_EQ(converted.err,
              "varnel-comets: Row 1, \"C/1942 EA Vaisala\": Year \"\\x1b[2J\" is not a number; 0 "
              "was written in its place.\n"
              "varnel-comets: nothing was written to \"" +
                  dir.file("out\\x1b]0;title\\x07") + "\" because of --strict.\n");
}

TEST(VarnelComets, ListFailsAndSaysSoWhenItsOutputCannotBeWritten) {
    TempDir dir;
    writeBytes(dir.file("list.txt"), test::sampleElementList());
    test::ProcessOptions full;
    full.output = "/dev/full";
    const auto r = comets({"list", dir.file("list.txt")}, full);
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_EQ(r.err,
              "varnel-comets: The list could not be written to the standard output: the disk "
              "is full.\n");

    // A listing longer than the file size limit is cut where the limit stands.
    test::ProcessOptions limited;
    limited.output = dir.file("listed");
    // In bytes, and less than the JSON of three comets needs. Passing the limit raises SIGXFSZ,
    // which ends a process by default, so the status 1 and the message below can only come about
    // if that signal does not kill the tool.
    limited.fileSizeLimit = 300;
    const auto cut = comets({"list", "--format", "json", dir.file("list.txt")}, limited);
    EXPECT_EQ(cut.exitStatus, 1);
    EXPECT_EQ(cut.err,
              "varnel-comets: The list could not be written to the standard output: the size "
              "limit for files was reached.\n");
    // What was written before the failure stays in the file, exactly up to the limit.
    EXPECT_EQ(readBytes(dir.file("listed")).size(), 300u);
}

TEST(VarnelComets, ListsAndConvertsAListThatEndsInADosEndOfFileMark) {
    TempDir dir;
    writeBytes(dir.file("ten.txt"), test::sampleElementList() + "\x1A");
    const auto listed = comets({"list", "--format", "tsv", dir.file("ten.txt")});
    EXPECT_EQ(listed.exitStatus, 0);
    EXPECT_EQ(listed.err, "");
    // The heading and three comets: the mark adds no fourth row, and the empty error stream shows
    // that it is not reported as a damaged line.
    EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), 4) << listed.out;
    EXPECT_NE(listed.out.find("\nC/1942 EA Vaisala\t2028\t09\t"), std::string::npos) << listed.out;

    const auto converted = comets({"convert", dir.file("ten.txt"), dir.file("comets")});
    EXPECT_EQ(converted.exitStatus, 0);
    EXPECT_EQ(converted.err, "");
    // The same bytes as from the list without the mark.
    EXPECT_EQ(readBytes(dir.file("comets")), test::cometFileOf(test::sampleElementList()));
}

TEST(VarnelComets, ConvertRefusesToWriteOverTheListItReads) {
    TempDir dir;
    const std::string list = dir.file("list.txt");
    writeBytes(list, test::sampleElementList());
    // The target is relative, so it is looked up in the link's own folder.
    std::filesystem::create_symlink("list.txt", dir.file("link"));
    std::filesystem::create_hard_link(list, dir.file("hard"));
    const std::string refused =
        "\" is the element list being read; writing the comet file "
        "there would lose the list, so nothing was written.\n";
    // The input field is the file given to the process as standard input; it matters only in the
    // row with "-".
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string output;
    };
    // Every row leads to the same file by another way: the same name, a symbolic link, a hard
    // link, and standard input opened on the list. Comparing names would catch only the first, so
    // the files themselves have to be compared. The message quotes the output name as it was
    // given, not the file it leads to.
    const Case cases[] = {
        {{"convert", list, list}, "/dev/null", list},
        {{"convert", list, dir.file("link")}, "/dev/null", dir.file("link")},
        {{"convert", dir.file("hard"), list}, "/dev/null", list},
        {{"convert", "-", list}, list, list},
    };
    for (const Case& c : cases) {
        const auto r = comets(c.args, c.input);
        EXPECT_EQ(r.exitStatus, 1) << c.output;
        EXPECT_EQ(r.err, "varnel-comets: The file \"" + c.output + refused);
        // Read back in every row, since opening the output for writing could already empty the
        // list before a refusal.
        EXPECT_EQ(readBytes(list), test::sampleElementList());
    }
    // The same list with an output of its own still converts, so the refusals above are due to the
    // shared file alone.
    EXPECT_EQ(comets({"convert", list, dir.file("comets")}).exitStatus, 0);
}

TEST(VarnelComets, OpensAndWritesFilesByTheBytesOfTheirNames) {
    TempDir dir;
    // The bytes FF and FE are never valid in UTF-8, so a tool that converts names to text and back
    // would miss this file.
    const std::string input = dir.file("in\xFF\xFE.txt");
    writeBytes(input, test::sampleElementList());
    const auto r = comets({"convert", input, dir.file("old\xE9.bin")});
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    // The folder must hold exactly these two names, byte for byte; a re-encoded output name would
    // show up here.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"in\xFF\xFE.txt", "old\xE9.bin"}));
    EXPECT_EQ(readBytes(dir.file("old\xE9.bin")), test::cometFileOf(test::sampleElementList()));

    const auto missing = comets({"list", dir.file("gone\xE9.txt")});
    // Opening uses the raw byte, but the message shows it as the visible text \xe9, so the error
    // stream stays readable.
    EXPECT_EQ(missing.err,
              "varnel-comets: The file \"" + dir.file("gone\\xe9.txt") + "\" does not exist.\n");
}
