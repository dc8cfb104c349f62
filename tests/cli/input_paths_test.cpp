// What varnel-comets does when the file it is given is no ordinary file, or is "-" for
// standard input: it must neither hang nor read for ever, and says what is wrong.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "cli/varnel_comets.h"
#include "support/fixtures.h"
#include "support/temp_dir.h"

using namespace varnel;
using test::readBytes;
using test::TempDir;
using test::writeBytes;

namespace {

// 67,108,864 bytes, the 64 MiB named in the expected message. It has to change together with the
// program's limit, because the tests below stand exactly on it and one byte above.
constexpr std::uintmax_t cap = 64 * 1024 * 1024;

// A file of NUL bytes that takes no room on disk; as a comet file it announces 0.
std::string sparseFile(const TempDir& dir, const char* name, std::uintmax_t size) {
    // resize_file needs a file that exists, so an empty one is created first; the part added by
    // growing it reads as zeros.
    std::string path = dir.file(name);
    writeBytes(path, "");
    std::filesystem::resize_file(path, size);
    return path;
}

// Relies on each line, the heading included, ending in a newline: three comets give four newlines
// and so 3. A heading alone gives 0, and empty text gives -1.
std::ptrdiff_t rowsListed(const std::string& tsv) {
    return std::count(tsv.begin(), tsv.end(), '\n') - 1;  // less the heading
}

}  // namespace

// Refused inputs must give status 1, one exact message and nothing on standard output; readable
// ones are listed, even when damaged.
TEST(VarnelCometsInput, RefusesFoldersDevicesAndEndlessInputAndReadsStandardInput) {
    TempDir dir;
    const std::string folder = dir.path().string();
    const std::string out = dir.file("out");
    const std::string list = dir.file("Soft01Cmt.txt");
    writeBytes(list, test::sampleElementList());
    writeBytes(dir.file("comets"), test::cometFileOf(test::sampleElementList()));
    // The whole file is 4 + 3 * 110 = 334 bytes. Taking off 20 leaves 314: the count, two whole
    // comets and 90 bytes of the third, which are the 90 bytes in the expected warning.
    std::string damaged = test::cometFileOf(test::sampleElementList());
    damaged[0] = '\x10';  // announces 16, holds 2 and part of the third
    damaged.resize(damaged.size() - 20);
    writeBytes(dir.file("damaged"), damaged);
    // This pair pins the limit from both sides: exactly 64 MiB is still read, and one byte more is
    // refused.
    const std::string atCap = sparseFile(dir, "at-cap", cap);
    const std::string overCap = sparseFile(dir, "over-cap", cap + 1);

    const std::string tooLarge =
        "varnel-comets: The standard input holds more than 64 MiB, far more than any comet "
        "list, so it was not read.\n";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        // The path of what is opened as standard input, not the text itself. Cases that name their
        // input as an argument get /dev/null.
        std::string input;
        int status;
        std::ptrdiff_t rows;  // -1: nothing listed
        std::string err;
    };
    // /dev/zero appears in two roles. Named as an argument it is refused without being opened; as
    // standard input it is read, and only the limit ends the reading. The file at the limit is all
    // zeros, so it announces no comets and lists as a heading with 0 rows, while empty input is an
    // error with no heading at all.
    const Case cases[] = {
        {"list a folder",
         {"list", "--format", "tsv", folder},
         "/dev/null",
         1,
         -1,
         "varnel-comets: \"" + folder + "\" is a folder, not a file.\n"},
        {"convert a folder",
         {"convert", folder, out},
         "/dev/null",
         1,
         -1,
         "varnel-comets: \"" + folder + "\" is a folder, not a file.\n"},
        {"convert a device",
         {"convert", "/dev/zero", out},
         "/dev/null",
         1,
         -1,
         "varnel-comets: \"/dev/zero\" is not an ordinary file (it may be a device or a pipe), "
         "so it was not opened.\n"},
        {"list an endless standard input", {"list", "-"}, "/dev/zero", 1, -1, tooLarge},
        {"convert an endless standard input", {"convert", "-", out}, "/dev/zero", 1, -1, tooLarge},
        {"standard input one byte over the cap", {"list", "-"}, overCap, 1, -1, tooLarge},
        {"standard input at the cap", {"list", "--format", "tsv", "-"}, atCap, 0, 0, ""},
        {"a folder as standard input",
         {"list", "-"},
         folder,
         1,
         -1,
         "varnel-comets: The standard input could not be read: is a directory.\n"},
        {"empty standard input",
         {"list", "--format", "tsv", "-"},
         "/dev/null",
         1,
         -1,
         "varnel-comets: The standard input holds no comet elements: it is empty.\n"},
        {"a comet file on standard input",
         {"list", "--format", "tsv", "-"},
         dir.file("comets"),
         0,
         3,
         ""},
        {"a damaged comet file on standard input",
         {"list", "--format", "tsv", "-"},
         dir.file("damaged"),
         0,
         2,
         "varnel-comets: The standard input announces 16 comets but holds only 2, which were "
         "loaded; the 90 bytes of an incomplete comet after them were left out.\n"},
        {"an element list on standard input", {"list", "--format", "tsv", "-"}, list, 0, 3, ""},
    };
    for (const Case& c : cases) {
        const auto r = test::comets(c.args, c.input);
        EXPECT_EQ(r.exitStatus, c.status) << c.what;
        EXPECT_EQ(r.err, c.err) << c.what;
        // A negative row count asks for wholly empty output, so even a heading alone fails such a
        // case. Otherwise the number of rows must match.
        EXPECT_EQ(c.rows < 0 ? r.out.empty() : rowsListed(r.out) == c.rows, true)
            << c.what << ": " << r.out.substr(0, 200);
        // The convert cases are the ones that name this file, and all of them must fail, so it may
        // not appear at any point in the loop.
        EXPECT_FALSE(std::filesystem::exists(out)) << c.what;
    }
}

// The counterpart to the refusals above: with "-" as input, convert must write the complete file
// and say nothing.
TEST(VarnelCometsInput, ConvertsAnElementListFromStandardInput) {
    TempDir dir;
    writeBytes(dir.file("Soft01Cmt.txt"), test::sampleElementList());
    const auto r =
        test::comets({"convert", "-", dir.file("Varnel Comets")}, dir.file("Soft01Cmt.txt"));
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The expected bytes come from the helper and not from a second run of convert, so a mistake
    // common to both ways of reading would still show.
    EXPECT_EQ(readBytes(dir.file("Varnel Comets")), test::cometFileOf(test::sampleElementList()));
}
