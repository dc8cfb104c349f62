// varnel-comets reads a local file a mebibyte at a time. Whatever the size, the line
// ends and the encoding of a list, it must give what the whole list read at once gives.

#include <gtest/gtest.h>
#include <sched.h>

#include <sstream>
#include <thread>

#include "cli/varnel_comets.h"
#include "cometfile/comet_reader.h"
#include "listing/listing_printer.h"
#include "support/fixtures.h"
#include "support/on_cores.h"
#include "support/temp_dir.h"

using namespace varnel;
using test::comets;
using test::onCores;
using test::readBytes;
using test::TempDir;
using test::writeBytes;

namespace {

// `count` comets in the published layout, each name different, their line ends
// taken in turn from `lineEnds`: well over a mebibyte for 10 000, so that lines and
// characters fall across the pieces the tool reads.
std::string elementList(int count, const std::vector<std::string>& lineEnds,
                        std::string_view oddName = {}) {
    std::string list;
    for (int i = 0; i < count; ++i) {
        std::string name = i == count / 2 && !oddName.empty()
                               ? std::string(oddName)
                               : "C/" + std::to_string(1900 + i % 120) + " X" + std::to_string(i);
        list += test::elementLine({name, std::to_string(1990 + i % 60), "07",
                                   std::to_string(1 + i % 28) + ".5",
                                   "0.9" + std::to_string(i % 97), "0.5",
                                   "1" + std::to_string(i % 300), "20.5", "3.25", "11.5", "4.0"});
        list += lineEnds[static_cast<std::size_t>(i) % lineEnds.size()];
    }
    return list;
}

// The same text as UTF-16, little-endian, after its byte-order mark.
std::string utf16(std::string_view ascii) {
    std::string bytes = "\xFF\xFE";
    for (char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

}  // namespace

TEST(StreamingCommands, ConvertAndListGiveWhatTheWholeListGives) {
    TempDir dir;
    struct Case {
        const char* what;
        std::string list;
    };
    const Case cases[] = {
        {"LF, CRLF and lone CRs", elementList(10000, {"\n", "\r\n", "\r", "\r\n\r\n  \t\n"})},
        {"UTF-8 with a byte-order mark",
         "\xEF\xBB\xBF" + elementList(10000, {"\n"}, "C/2001 Q4 caf\xC3\xA9")},
        {"one Windows-1252 byte, far into the list",
         elementList(10000, {"\r\n"}, "C/2001 Q4 caf\xE9")},
        {"a DOS end-of-file mark after the last line", elementList(10000, {"\n"}) + "\x1A\n\x1A"},
        {"UTF-16", utf16(elementList(5000, {"\r\n"}))},
    };
    for (const Case& c : cases) {
        writeBytes(dir.file("list.txt"), c.list);
        const auto converted = comets({"convert", dir.file("list.txt"), dir.file("comets")});
        ASSERT_EQ(converted.exitStatus, 0) << c.what << ": " << converted.err;
        // The window's way: the whole list cut into a table, every row written.
        EXPECT_EQ(readBytes(dir.file("comets")), test::cometFileOf(c.list)) << c.what;

        // A file read in pieces, twice for the aligned table, lists as the same bytes
        // read whole from standard input do.
        for (const char* format : {"tsv", "table"}) {
            for (const std::string& file : {dir.file("list.txt"), dir.file("comets")}) {
                const auto pieces = comets({"list", "--format", format, file});
                const auto whole = comets({"list", "--format", format, "-"}, file);
                EXPECT_EQ(pieces.exitStatus, 0) << c.what << ": " << pieces.err;
                EXPECT_EQ(pieces.out, whole.out) << c.what << ", " << format << ", " << file;
                EXPECT_GT(pieces.out.size(), 5000u * 40) << c.what;
            }
        }
    }
}

TEST(StreamingCommands, TheFirstThousandCellProblemsAreToldAndTheRestCounted) {
    TempDir dir;
    // One comet with its elements makes it a list; then names with ten empty cells.
    std::string list = test::sampleElementList().substr(0, 127);
    for (int i = 1; i <= 101; ++i) {
        list += "C/" + std::to_string(i) + "\n";
    }
    writeBytes(dir.file("list.txt"), list);
    const auto r = comets({"convert", dir.file("list.txt"), dir.file("comets")});
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(readBytes(dir.file("comets")).size(), 4 + 102 * 110u);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1001);
    EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1),
              "varnel-comets: Row 2, \"C/1\": Year is empty; 0 was written in its place.\n");
    EXPECT_TRUE(r.err.ends_with(
        "varnel-comets: Row 101, \"C/100\": Slope is empty; 0 was written in its place.\n"
        "varnel-comets: ... and 10 more cells that are not numbers; 0 was written in their "
        "place.\n"))
        << r.err.substr(r.err.size() - 300);

    writeBytes(dir.file("comets"), "the planetarium's file");
    const auto strict = comets({"convert", "--strict", dir.file("list.txt"), dir.file("comets")});
    EXPECT_EQ(strict.exitStatus, 1);
    EXPECT_TRUE(strict.err.ends_with("because of --strict.\n")) << strict.err;
    EXPECT_EQ(readBytes(dir.file("comets")), "the planetarium's file");
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"comets", "list.txt"}));
}

// convert shares a long list out between the cores it may use; what it writes and what
// it tells must be what it writes and tells on one core, whatever the list holds.
TEST(StreamingCommands, AConversionOnAnyNumberOfCoresIsTheConversionOnOne) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    const auto cores = static_cast<std::size_t>(CPU_COUNT(&all));
    // Cells that are not numbers all through the list, more than a thousand of them.
    std::string problems = elementList(20000, {"\r\n", "\n"});
    for (std::size_t at = 500; at < problems.size(); at += 2'000) {
        problems[at] = 'x';
    }
    std::string windows1252;
    for (int i = 0; i < 8; ++i) {
        windows1252 += elementList(3000, {"\r\n", "\n"},
                                   i % 2 == 0 ? "caf\xE9"
                                              : "Ca\xF1"
                                                "ete");
    }
    std::string tiny;
    for (int i = 0; i < 200'000; ++i) {
        tiny += i % 1000 == 0 ? elementList(1, {"\n"}) : std::string("x\n");
    }
    struct Case {
        const char* what;
        std::string list;
        bool strict = false;
    };
    const Case cases[] = {
        {"cells that are not numbers, CRLF and LF", problems},
        {"the same under --strict", problems, true},
        {"Windows-1252 names all through", windows1252},
        {"UTF-8 names, then one Windows-1252 byte near the end",
         elementList(10000, {"\n"}, "C/2001 Q4 caf\xC3\xA9") + elementList(10000, {"\n"}) +
             elementList(3, {"\n"},
                         "Ca\xF1"
                         "ete")},
        {"two-byte lines", tiny},
        {"end-of-file marks after the last line", elementList(10000, {"\r"}) + "\x1A\r\n \x1A\x1A"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        writeBytes(dir.file("list.txt"), c.list);
        std::vector<std::string> args = {"convert", dir.file("list.txt"), dir.file("comets")};
        if (c.strict) {
            args.insert(args.begin() + 1, "--strict");
        }
        const auto convert = [&] {
            auto r = comets(args);
            return std::pair(r, readBytes(dir.file("comets")));
        };
        const auto one = onCores(1, convert);
        EXPECT_EQ(one.second.empty(), c.strict) << c.what;
        for (const std::size_t n : {std::size_t{2}, cores}) {
            const auto several = onCores(n, convert);
            EXPECT_EQ(several.first.exitStatus, one.first.exitStatus) << c.what << ", " << n;
            EXPECT_EQ(several.first.err, one.first.err) << c.what << ", " << n;
            EXPECT_TRUE(several.second == one.second) << c.what << ", " << n << " cores";
        }
        writeBytes(dir.file("comets"), "");
    }
}

// Every line of two bytes is a comet of ten empty cells: two million of them cost the
// tool no more memory than two, when it keeps only what it must.
TEST(StreamingCommands, MillionsOfTinyLinesTakeNoMoreMemoryThanAFew) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's shadow memory hides the program's own";
#else
    TempDir dir;
    std::string list = test::sampleElementList().substr(0, 127);
    for (int i = 0; i < 2 * 1024 * 1024; ++i) {
        list += "x\n";
    }
    writeBytes(dir.file("tiny.txt"), list);
    test::ProcessOptions options;
    options.addressSpaceLimit = 1024UL * 1024 * 1024;  // a fault fails, the machine does not
    options.output = "/dev/null";
    constexpr long limitKiB = 100 * 1000;  // 100 MB
    const auto convert =
        test::runProcess(VARNEL_COMETS_BINARY,
                         {"convert", "--strict", dir.file("tiny.txt"), dir.file("out")}, options);
    EXPECT_EQ(convert.exitStatus, 1) << convert.err;
    EXPECT_TRUE(convert.err.ends_with("because of --strict.\n"));
    EXPECT_LT(convert.peakResidentKiB, limitKiB);

    const auto listed = test::runProcess(
        VARNEL_COMETS_BINARY, {"list", "--format", "tsv", dir.file("tiny.txt")}, options);
    EXPECT_EQ(listed.exitStatus, 0) << listed.err;
    EXPECT_LT(listed.peakResidentKiB, limitKiB);
    // The measure does measure: the program's own code and libraries take some.
    EXPECT_GT(listed.peakResidentKiB, 1000);
#endif
}

// list --sort keeps of each comet its key and where it stands, beside the file itself:
// 600 000 comets sort in a few hundred megabytes (they took 1.15 KB each when the whole
// listing was held), and where even that is too much, the tool says so and fails
// instead of aborting. --same-comets-as holds each different comet once, so the same
// file compares in little memory. Each runs on one core: the address space a limit
// bounds holds the heap of every thread too, and a machine of many cores would then
// fail where one of few passes.
TEST(StreamingCommands, SortingInLittleMemoryAndSayingSoWhenItRunsOut) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer reserves more address space than any limit here";
#else
    TempDir dir;
    const std::string three = test::cometFileOf(test::sampleElementList());
    constexpr std::int32_t count = 600000;
    std::string file(4, '\0');
    putInt32(reinterpret_cast<std::uint8_t*>(file.data()), count);
    file.reserve(4 + 110 * static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count / 3; ++i) {
        file.append(three, 4, 3 * 110);
    }
    writeBytes(dir.file("comets"), file);
    file = {};
    const std::string tooLittle =
        "varnel-comets: There is not enough memory to sort the comets of \"" + dir.file("comets") +
        "\". Without --sort, list reads a file of any size in little memory.\n";
    struct Case {
        unsigned long limitMiB;
        std::vector<std::string> args;
        int exitStatus;
        std::string err;
    };
    const Case cases[] = {
        {384,
         {"list", "--sort", "Name", "--reverse", "--format", "tsv", dir.file("comets")},
         0,
         ""},
        {100, {"list", "--sort", "Name", dir.file("comets")}, 1, tooLittle},
        {100, {"list", "--same-comets-as", dir.file("comets"), dir.file("comets")}, 0, ""},
    };
    for (const Case& c : cases) {
        test::ProcessOptions options;
        options.addressSpaceLimit = c.limitMiB * 1024 * 1024;
        options.output = "/dev/null";
        const auto r = test::onCores(
            1, [&] { return test::runProcess(VARNEL_COMETS_BINARY, c.args, options); });
        EXPECT_EQ(r.exitStatus, c.exitStatus) << c.limitMiB << " MiB, " << c.args[1] << r.err;
        EXPECT_EQ(r.err, c.err) << c.limitMiB << " MiB, " << c.args[1];
    }
#endif
}

// The README's figures of memory hold for the inputs that once broke them: a list of
// nothing but line ends (70 MB where 15 to 50 are promised), and --same-comets-as of a
// file of many comets, which held the file, a table row and a map entry for each (2.3 GB
// for a comet file of 1 GiB), and list --sort, which holds the file and, of each comet,
// its key and its place. Each program runs in a child and is measured by its peak.
TEST(StreamingCommands, TheReadmesFiguresOfMemoryHoldForEveryInput) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's shadow memory hides the program's own";
#else
    TempDir dir;
    std::string lineEnds;
    for (int i = 0; i < 4 * 1024 * 1024; ++i) {
        lineEnds += "\r\n";
    }
    writeBytes(dir.file("line-ends.txt"), lineEnds);
    std::string().swap(lineEnds);  // a child forked from a large test starts large
    // 600 000 different comets, as a comet file (66 MB) and as an element list of short
    // lines (7 MB).
    constexpr std::int32_t count = 600000;
    const std::string three = test::cometFileOf(test::sampleElementList());
    std::string file(4, '\0');
    putInt32(reinterpret_cast<std::uint8_t*>(file.data()), count);
    std::string shortLines;
    for (std::int32_t i = 0; i < count; ++i) {
        std::string record = three.substr(4 + 110 * static_cast<std::size_t>(i % 3), 110);
        std::string name = "C/" + std::to_string(1900 + i % 120) + " Z" + std::to_string(i);
        shortLines += name + "\n";
        name.resize(21, '\0');
        record.replace(4, 21, name);
        file += record;
    }
    writeBytes(dir.file("comets"), file);
    writeBytes(dir.file("short.txt"), shortLines);
    std::string().swap(file);
    std::string().swap(shortLines);
    writeBytes(dir.file("three.txt"), test::sampleElementList());
    struct Case {
        std::vector<std::string> args;
        long limitKiB;
    };
    // 50 MB for what the README says is 15 to 50; with --same-comets-as, 40 bytes more a
    // comet for its name and some 20 bytes besides.
    const long sameCometsKiB = 50 * 1000 + count * 40 / 1000;
    const Case cases[] = {
        {{"convert", dir.file("line-ends.txt"), dir.file("out")}, 50 * 1000},
        {{"list", "--format", "tsv", dir.file("line-ends.txt")}, 50 * 1000},
        {{"list", "--format", "tsv", "--same-comets-as", dir.file("comets"), dir.file("three.txt")},
         sameCometsKiB},
        {{"convert", "--same-comets-as", dir.file("short.txt"), dir.file("three.txt"),
          dir.file("out")},
         sameCometsKiB},
        // list --sort holds the file and 40 bytes a comet sorted by name (73 before).
        {{"list", "--sort", "Name", "--format", "tsv", dir.file("comets")},
         20 * 1000 + (4 + 110 * count) / 1000 + count * 50 / 1000},
    };
    for (const Case& c : cases) {
        test::ProcessOptions options;
        options.addressSpaceLimit =
            4UL * 1024 * 1024 * 1024;  // a fault fails, the machine does not
        options.output = "/dev/null";
        const auto r = test::runProcess(VARNEL_COMETS_BINARY, c.args, options);
        EXPECT_NE(r.exitStatus, -1) << c.args[0] << " " << c.args.back() << r.err.substr(0, 200);
        EXPECT_LT(r.peakResidentKiB, c.limitKiB)
            << c.args[0] << " " << c.args[c.args.size() - 2] << " " << c.args.back();
        // The measure does measure: the program's own code and libraries take some.
        EXPECT_GT(r.peakResidentKiB, 1000);
    }
#endif
}

// list shares the records of each mebibyte of a comet file out between threads; what
// it prints must be what one thread, listing the table of the same comets, prints.
TEST(StreamingCommands, AListMadeByThreadsIsTheListOfOneThread) {
    if (std::thread::hardware_concurrency() < 2) {
        GTEST_SKIP() << "one core: the list is made by one thread";
    }
    TempDir dir;
    writeBytes(dir.file("list.txt"), elementList(30000, {"\n"}, "C/2001 Q4 caf\xC3\xA9\t\"x\""));
    ASSERT_EQ(comets({"convert", dir.file("list.txt"), dir.file("comets")}).exitStatus, 0);
    CometTable table;
    ASSERT_TRUE(loadCometFile(readBytes(dir.file("comets")), table).ok());
    const std::pair<const char*, ListFormat> formats[] = {{"tsv", ListFormat::tsv},
                                                          {"table", ListFormat::table},
                                                          {"csv", ListFormat::csv},
                                                          {"json", ListFormat::json}};
    for (const auto& [name, format] : formats) {
        std::ostringstream oneThread;
        printListing(listingOf(table), format, oneThread);
        const auto r = comets({"list", "--format", name, dir.file("comets")});
        EXPECT_EQ(r.exitStatus, 0) << r.err;
        EXPECT_TRUE(r.out == oneThread.str()) << name;
    }
}

TEST(StreamingCommands, AWriteThatFailsPartWayKeepsTheOldFileAndStops) {
    TempDir dir;
    writeBytes(dir.file("list.txt"), elementList(20000, {"\n"}));
    writeBytes(dir.file("comets"), "the planetarium's file");
    test::ProcessOptions options;
    options.fileSizeLimit = 1024 * 1024;  // the comet file would take 2.2 MB
    const auto r = test::runProcess(VARNEL_COMETS_BINARY,
                                    {"convert", dir.file("list.txt"), dir.file("comets")}, options);
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_TRUE(r.err.starts_with("varnel-comets: The file \"" + dir.file("comets") +
                                  "\" could not be written: "))
        << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(readBytes(dir.file("comets")), "the planetarium's file");
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"comets", "list.txt"}));
}

// list shares the comets of an element list or a comet file out between the cores it may
// use, with or without the ephemeris; on all of them it prints what it prints on one,
// even when the first share of the text holds no comet (json sets the first one apart).
TEST(StreamingCommands, AListOnAnyNumberOfCoresIsTheListOnOne) {
    TempDir dir;
    writeBytes(dir.file("list.txt"),
               std::string(600 * 1024, '\n') +
                   elementList(20000, {"\n", "\r\n"}, "C/2001 Q4 caf\xC3\xA9"));
    ASSERT_EQ(comets({"convert", dir.file("list.txt"), dir.file("comets")}).exitStatus, 0);
    for (const char* file : {"list.txt", "comets"}) {
        for (const char* format : {"tsv", "json", "table"}) {
            for (const bool ephemeris : {false, true}) {
                std::vector<std::string> args = {"list", "--format", format, dir.file(file)};
                if (ephemeris) {
                    args.insert(args.begin() + 1, {"--ephemeris", "--on", "2026-12-18"});
                }
                const auto one = onCores(1, [&] { return comets(args); });
                const auto all = comets(args);
                EXPECT_EQ(all.exitStatus, 0) << all.err;
                EXPECT_GT(all.out.size(), 20000u * 50) << file << ", " << format;
                EXPECT_TRUE(all.out == one.out) << file << ", " << format << ", " << ephemeris;
                if (std::string_view(file) == "list.txt") {
                    // Two cores: one reads while the other makes the lines read before.
                    const auto two = onCores(2, [&] { return comets(args); });
                    EXPECT_TRUE(two.out == one.out) << format << ", " << ephemeris;
                }
            }
        }
    }
}

// With criteria too, list judges the comets on the threads that make their lines, and
// the comets seen from a place are judged on every core: on all of them it prints and
// tells what it prints and tells on one, even when the first shares choose no comet.
TEST(StreamingCommands, AChoiceOnAnyNumberOfCoresIsTheChoiceOnOne) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    const auto cores = static_cast<std::size_t>(CPU_COUNT(&all));
    TempDir dir;
    // The second half periodic: --name P/ chooses none of the first. A perihelion date
    // that is not a number now and then, more than the ten comets the message names.
    std::string late = elementList(6000, {"\n"});
    for (std::size_t at = late.find("C/"); at != std::string::npos; at = late.find("C/", at)) {
        late[at] = 'P';
    }
    std::string list = elementList(6000, {"\r\n"}, "C/2001 Q4 caf\xC3\xA9") + late;
    for (std::size_t at = 0, line = 0; at < list.size(); at = list.find('\n', at) + 1, ++line) {
        if (line % 797 == 5) {
            list[at + 55] = 'x';  // the day
        }
    }
    writeBytes(dir.file("list.txt"), list);
    ASSERT_EQ(comets({"convert", dir.file("list.txt"), dir.file("comets")}).exitStatus, 0);
    // Comets of the list and one it lacks, for --same-comets-as.
    writeBytes(dir.file("some.txt"),
               late.substr(0, 127 * 40) + elementList(1, {"\n"}, "9P/Tempel"));
    ASSERT_EQ(comets({"convert", dir.file("some.txt"), dir.file("some")}).exitStatus, 0);
    writeBytes(dir.file("few.txt"), list.substr(0, 127 * 800));
    const std::string place = "--place=48.14,11.58,520";
    // The comets judged from a place are read into a table and printed by one thread:
    // they are listed in one format.
    struct Case {
        std::vector<std::string> args;
        const char* file;
        bool everyFormat = false;
        const char* told = "";  // a part of what it tells
    };
    const Case cases[] = {
        {{"list", "--perihelion-from", "2000-01-01"}, "list.txt", true, "(Day) and "},
        {{"list", "--perihelion-from", "2000-01-01"}, "comets", true},
        {{"list", "--name", "P/", "--same-comets-as", dir.file("some")},
         "list.txt",
         true,
         "1 comet of"},
        {{"list", "--name", "P/", "--max-q", "0.95"}, "comets", true},
        {{"list", "--observe", place, "--night", "2026-12-19", "--nights", "2"}, "few.txt"},
        {{"list", "--visible", place, "--night", "2026-12-19", "--nights", "2", "--brightest", "30",
          "--perihelion-from", "2000-01-01"},
         "few.txt"},
        {{"list", "--ephemeris", place, "--on", "2026-12-19T22:00"}, "comets"},
        {{"convert", "--visible", place, "--night", "2026-12-19", "--nights", "2", "--brightest",
          "30", "--perihelion-from", "2000-01-01"},
         "few.txt"},
    };
    for (const Case& c : cases) {
        const bool converting = c.args[0] == "convert";
        for (const char* format : {"tsv", "json", "table"}) {
            if (!c.everyFormat && std::string_view(format) != "tsv") {
                continue;
            }
            std::vector<std::string> args = c.args;
            args.push_back(dir.file(c.file));
            if (converting) {
                args.push_back(dir.file("chosen"));
            } else {
                args.insert(args.begin() + 1, {"--format", format});
            }
            const auto run = [&] {
                auto r = comets(args);
                return std::pair(r, converting ? readBytes(dir.file("chosen")) : std::string());
            };
            const std::string what = c.args[1] + ", " + c.file + ", " + format;
            const auto one = onCores(1, run);
            EXPECT_EQ(one.first.exitStatus, 0) << what << ": " << one.first.err;
            EXPECT_NE(one.first.err.find(c.told), std::string::npos)
                << what << ": " << one.first.err;
            EXPECT_GT(one.first.out.size() + one.second.size(), 1000u) << what;
            for (const std::size_t n : {std::size_t{2}, cores}) {
                const auto several = onCores(n, run);
                EXPECT_EQ(several.first.exitStatus, one.first.exitStatus) << what << ", " << n;
                EXPECT_EQ(several.first.err, one.first.err) << what << ", " << n;
                EXPECT_TRUE(several.first.out == one.first.out) << what << ", " << n;
                EXPECT_TRUE(several.second == one.second) << what << ", " << n;
            }
        }
    }
}
