// Tests of reading comet files: records, counts that disagree with the file, damaged files.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <random>

#include "cometfile/comet_reader.h"
#include "cometfile/comet_writer.h"
#include "cometfile/file_kind.h"
#include "support/fixtures.h"

using namespace varnel;
using test::fromHex;

namespace {

// Encodes the count that opens a comet file: four bytes, low byte first, so the largest value,
// 2147483647, becomes FF FF FF 7F. Negative values are encoded too, since the damaged-file cases
// need them.
std::string countBytes(std::int32_t n) {
    std::string b(4, '\0');
    putInt32(reinterpret_cast<std::uint8_t*>(b.data()), n);
    return b;
}

// The base record that most tests start from and then vary in one or a few fields. Its ten numeric
// fields give ten different cell texts, so two fields swapped on reading cannot go unnoticed. The
// stored slope of 10 is shown as 4, that is 10 / 2.5.
RecordBuffer abcRecord() {
    RecordBuffer r;
    r.leadTag = leadTagValue;
    // Only three characters are given; the rest of the name stays NUL, and the cell text keeps
    // those NULs.
    r.name = {'A', 'B', 'C'};
    r.nameTail = nameTailValue;
    r.fixedWord1 = fixedWord1Value;
    r.fixedWord2 = fixedWord2Value;
    r.periYear = 2007;
    r.periMonth = 1;
    r.periDay = 12.5;
    r.eccentricity = 0.5;
    r.periDistance = 1.25;
    r.inclination = 10;
    r.ascendingNode = 20;
    r.argPerihelion = 30;
    r.midTag = midTagValue;
    r.magnitude = 5.5;
    r.slopeScaled = 10;
    return r;
}

// One record exactly as it stands in a file, without the count. Cutting this string short gives
// the tests their incomplete records.
std::string recordBytes(const RecordBuffer& r) {
    std::string bytes(recordSize, '\0');
    putRecord(r, reinterpret_cast<std::uint8_t*>(bytes.data()));
    return bytes;
}

// Bytes from the standard's Mersenne Twister with its default seed: the same on
// every platform, so the header they make is known.
std::string randomBytes(std::size_t n) {
    // The seed must stay the default one. The first number drawn is 3499211612, whose four bytes
    // read back as a signed count are -795755684, the figure expected in the message for the
    // random file.
    std::mt19937 generator;
    std::string bytes;
    while (bytes.size() < n) {
        bytes += countBytes(static_cast<std::int32_t>(generator()));
    }
    // The loop adds four bytes at a time and may overshoot, so the result is cut to exactly `n`.
    return bytes.substr(0, n);
}

// `count` is written as given and never compared with `records.size()`, so a test can announce
// more comets than it supplies, or fewer.
std::string fileOf(std::int32_t count, const std::vector<RecordBuffer>& records) {
    std::string bytes = countBytes(count);
    for (const RecordBuffer& r : records) {
        bytes += recordBytes(r);
    }
    return bytes;
}

}  // namespace

// Follows one record from bytes to row: the name becomes the row's text, and the ten numbers
// become its cells in file order.
TEST(CometReader, ShowsEachFieldAsItsCellText) {
    CometTable table;
    const LoadReport report = loadCometFile(fileOf(1, {abcRecord()}), table);
    EXPECT_TRUE(report.ok());
    // ASSERT rather than EXPECT, because the next line dereferences the first row and must not run
    // without it.
    ASSERT_EQ(table.Count(), 1);
    const CometRow& row = *table.Item(1);
    EXPECT_EQ(row.Text(), std::string("ABC") + std::string(18, '\0'));  // all 21 characters
    const std::vector<std::string> expected = {"2007", "1",  "12.5", "0.5", "1.25",
                                               "10",   "20", "30",   "5.5", "4"};
    // Cells are numbered from 1 while the vector starts at 0, hence `k - 1`.
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(row.SubItems(k), expected[static_cast<std::size_t>(k - 1)]) << "cell " << k;
    }
    // A row read from a file starts unticked.
    EXPECT_FALSE(row.Checked());
}

// Puts one real and one slope in each record and checks cells 9 and 10. 0.1 + 0.2 is not exactly
// 0.3, but fifteen digits hide the difference; a stored slope of 9 shows as 9 / 2.5 = 3.6. NaN and
// the infinities become empty cells, and the load still succeeds.
TEST(CometReader, WritesRealsWithFifteenDigitsAndSlopesDividedByTwoAndAHalf) {
    struct Case {
        double value;
        double slopeScaled;
        const char* real;
        const char* slope;
    };
    const Case cases[] = {
        {0.1 + 0.2, 10, "0.3", "4"},
        {-2.0, 9, "-2", "3.6"},
        {1234567.891, -5, "1234567.891", "-2"},
        {1e-7, 0, "1e-07", "0"},
        {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), "", ""},
        {-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), "",
         ""},
    };
    for (const Case& c : cases) {
        RecordBuffer r = abcRecord();
        r.magnitude = c.value;
        r.slopeScaled = c.slopeScaled;
        CometTable table;
        EXPECT_TRUE(loadCometFile(fileOf(1, {r}), table).ok());
        EXPECT_EQ(table.Item(1)->SubItems(9), c.real) << c.value;
        EXPECT_EQ(table.Item(1)->SubItems(10), c.slope) << c.slopeScaled;
    }
}

// Reading goes by the count and the offsets alone: unexpected fixed values don't stop a record
// from loading, and bytes after the last announced record are not reported. The file kind check is
// stricter and refuses a record with another fixed word.
TEST(CometReader, ReadsOtherFixedValuesLikeAnyOthersAndIgnoresTrailingBytes) {
    RecordBuffer odd = abcRecord();
    odd.leadTag = 7;
    odd.fixedWord1 = 0;
    odd.midTag = -3;
    odd.nameTail = 0;
    CometTable table;
    const LoadReport report =
        loadCometFile(fileOf(2, {abcRecord(), odd}) + "stale bytes of a longer file", table);
    EXPECT_TRUE(report.ok());
    ASSERT_EQ(table.Count(), 2);
    EXPECT_EQ(*table.Item(2), *table.Item(1)) << "the fixed fields show nowhere";
}

// Loading does not append to the two rows already there, and none of their ticks carries over to
// the three new ones.
TEST(CometReader, ReplacesTheTableEvenWithTickedRows) {
    CometTable table;
    table.Add().setChecked(true);
    table.Add().setChecked(true);
    EXPECT_TRUE(loadCometFile(fileOf(3, {abcRecord(), abcRecord(), abcRecord()}), table).ok());
    EXPECT_EQ(table.Count(), 3);
    EXPECT_EQ(table.checkedCount(), 0);
}

// Each case is loaded whole, then again in pieces, and both ways must give the same rows and the
// same message. Complete records ahead of the damage are kept, except under a negative count,
// where nothing is loaded even if a whole record follows.
TEST(CometReader, LoadsWhatADamagedFileHoldsAndSaysWhatWasWrong) {
    const std::string one = recordBytes(abcRecord());
    struct Case {
        const char* what;
        std::string bytes;
        std::int32_t rows;
        LoadReport::Problem problem;
        const char* message;
    };
    // The leftover sizes follow from records of 110 bytes: 300 random bytes hold two and leave 300
    // - 220 = 80. The explicit lengths on the short strings are needed because a plain literal
    // would end at its first NUL.
    const Case cases[] = {
        {"empty", "", 0, LoadReport::Problem::tooShortForCount,
         "The file \"f\" is empty, so it holds no comets."},
        {"one byte", std::string(1, '\x01'), 0, LoadReport::Problem::tooShortForCount,
         "The file \"f\" is too short to be a comet file: it has 1 of the 4 bytes of its comet "
         "count."},
        {"two bytes", std::string("\x01\x00", 2), 0, LoadReport::Problem::tooShortForCount,
         "The file \"f\" is too short to be a comet file: it has 2 of the 4 bytes of its comet "
         "count."},
        {"three bytes", std::string("\x01\x00\x00", 3), 0, LoadReport::Problem::tooShortForCount,
         "The file \"f\" is too short to be a comet file: it has 3 of the 4 bytes of its comet "
         "count."},
        {"count 0", countBytes(0), 0, LoadReport::Problem::none, ""},
        {"negative count", countBytes(-5) + one, 0, LoadReport::Problem::negativeCount,
         "The file \"f\" is damaged: it announces -5 comets, so no comet was loaded."},
        {"huge count over one record", countBytes(std::numeric_limits<std::int32_t>::max()) + one,
         1, LoadReport::Problem::missingRecords,
         "The file \"f\" announces 2147483647 comets but holds only 1, which was loaded."},
        {"huge count over no record", countBytes(std::numeric_limits<std::int32_t>::max()), 0,
         LoadReport::Problem::missingRecords,
         "The file \"f\" announces 2147483647 comets but holds none."},
        {"huge count over 109 bytes",
         countBytes(std::numeric_limits<std::int32_t>::max()) + one.substr(0, 109), 0,
         LoadReport::Problem::missingRecords,
         "The file \"f\" announces 2147483647 comets but holds no complete one; the 109 bytes "
         "of an incomplete comet were left out."},
        {"random bytes", randomBytes(1000), 0, LoadReport::Problem::negativeCount,
         "The file \"f\" is damaged: it announces -795755684 comets, so no comet was loaded."},
        {"random bytes after a count of 3", countBytes(3) + randomBytes(300), 2,
         LoadReport::Problem::missingRecords,
         "The file \"f\" announces 3 comets but holds only 2, which were loaded; the 80 bytes of "
         "an incomplete comet after them were left out."},
        {"partial last record", countBytes(2) + one + one.substr(0, 109), 1,
         LoadReport::Problem::missingRecords,
         "The file \"f\" announces 2 comets but holds only 1, which was loaded; the 109 bytes of "
         "an incomplete comet after it were left out."},
        {"count 1000 over three", countBytes(1000) + one + one + one, 3,
         LoadReport::Problem::missingRecords,
         "The file \"f\" announces 1000 comets but holds only 3, which were loaded."},
    };
    for (const Case& c : cases) {
        CometTable table;
        // A row left from before, so the cases that expect no rows also show that the table was
        // emptied.
        table.Add();
        const LoadReport report = loadCometFile(c.bytes, table);
        EXPECT_EQ(table.Count(), c.rows) << c.what;
        EXPECT_EQ(report.problem, c.problem) << c.what;
        EXPECT_EQ(report.loaded, c.rows) << c.what;
        EXPECT_EQ(describeLoadProblem(report, "f"), c.message) << c.what;
        // list takes each of these for the comet file it was, but for random bytes and a
        // lone count whose four bytes might as well be text (FF FF FF 7F).
        const std::string_view what = c.what;
        // The expectation hangs on the case labels, so renaming a case that starts with "random",
        // or the lone huge count, changes what is tested here.
        const bool text =
            c.bytes.empty() || what.starts_with("random") || what == "huge count over no record";
        EXPECT_EQ(looksLikeCometFile(c.bytes), !text) << c.what;
        // Counting without loading must agree with the rows loaded: a huge count over one record
        // gives 1, a negative count gives 0.
        EXPECT_EQ(cometFileRowCount(c.bytes), c.rows) << c.what;

        // The same comets and the same report from bytes that arrive in pieces cut
        // anywhere, as the command-line tool reads a file.
        for (std::size_t piece : {1u, 3u, 4u, 109u, 110u, 111u, 4096u}) {
            // A new scanner for each piece size, since it carries a partly received count or
            // record from one `feed` to the next. Sizes 3 and 4 cut within and right after the
            // count, 109 to 111 drift across the record boundaries, and 4096 passes each of these
            // files in one go.
            CometFileScanner scanner;
            CometTable pieced;
            for (std::size_t at = 0; at < c.bytes.size(); at += piece) {
                // The callback gets one complete record at a time and turns it into a row.
                // `substr` shortens the last piece by itself.
                scanner.feed(
                    std::string_view(c.bytes).substr(at, piece),
                    [&](const RecordBuffer& r) { pieced.Add().assign(RecordTexts(r).texts()); });
            }
            // Only after the last piece can missing records be told from records still to come.
            // For the empty file `feed` is never called, and `finish` alone must report it.
            const LoadReport again = scanner.finish();
            EXPECT_EQ(pieced, table) << c.what << ", pieces of " << piece;
            EXPECT_EQ(describeLoadProblem(again, "f"), c.message)
                << c.what << ", pieces of " << piece;
            EXPECT_EQ(again.fileSize, c.bytes.size()) << c.what;
        }
    }
}

// A plausible count is not enough to make a comet file: text starting with "xxxx" also reads as a
// positive number, so the bytes after it have to match as far as the file goes. After a count of 0
// there is nothing to match, and whatever follows is ignored.
TEST(FileKind, TellsCometFilesByTheirFixedBytesWhateverControlBytesATextHolds) {
    const std::string one = recordBytes(abcRecord());
    const std::string line(126, 'x');
    std::string otherFixedWord = one;
    // Changes one byte of the record, at offset 32 of the file once the count is in front.
    otherFixedWord[28] = '\x57';
    struct Case {
        const char* what;
        std::string bytes;
        bool comets;
    };
    const Case cases[] = {
        {"three comets", fileOf(3, {abcRecord(), abcRecord(), abcRecord()}), true},
        {"no comets", countBytes(0), true},
        {"no comets and the tail of a longer file", countBytes(0) + one.substr(3), true},
        {"a count and part of a lead tag", countBytes(2) + "\x01", true},
        {"a record cut inside its name", countBytes(1) + one.substr(0, 12), true},
        {"another fixed word", countBytes(1) + otherFixedWord, false},
        {"a list ending in a DOS end-of-file mark", line + "\n" + line + "\n\x1A", false},
        {"a list holding ESC", line + "\x1b[2J\n", false},
        {"a list holding NUL", std::string("C/1942\0", 7) + line + "\n", false},
        {"a UTF-16 list",
         std::string("\xFF\xFE"
                     "C\0/\0"
                     "1\0\n\0",
                     10),
         false},
        {"a short UTF-16 list",
         std::string("\xFF\xFE"
                     "C\0",
                     4),
         false},
        {"a DOS end-of-file mark alone", "\x1A", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(looksLikeCometFile(c.bytes), c.comets) << c.what;
    }
}

// Both a count of 0 and a negative count leave the table empty, but only the second is a problem.
// The table is filled again in between, so that each check starts from a row that has to go.
TEST(CometReader, AFileWithoutRecordsEmptiesTheTable) {
    CometTable table;
    ASSERT_TRUE(loadCometFile(fileOf(1, {abcRecord()}), table).ok());
    EXPECT_TRUE(loadCometFile(countBytes(0), table).ok());
    EXPECT_EQ(table.Count(), 0);
    ASSERT_TRUE(loadCometFile(fileOf(1, {abcRecord()}), table).ok());
    EXPECT_EQ(loadCometFile(countBytes(-1), table).problem, LoadReport::Problem::negativeCount);
    EXPECT_EQ(table.Count(), 0);
}

// Record k starts at 4 + (k - 1) * 110, which is 224 for the third. The year 1986 marks that
// record, so reading a neighbour instead would show 2007.
TEST(CometReader, FindsRecordKAtItsOffset) {
    RecordBuffer third = abcRecord();
    third.periYear = 1986;
    const std::string bytes = fileOf(3, {abcRecord(), abcRecord(), third});
    EXPECT_EQ(bytes.substr(224, 110), recordBytes(third));
    CometTable table;
    EXPECT_TRUE(loadCometFile(bytes, table).ok());
    EXPECT_EQ(table.Item(3)->SubItems(1), "1986");
}
