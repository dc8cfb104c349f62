/*
 * Builds small comet tables, encodes them and compares the bytes with hand-worked hex, which pins
 * the binary layout down at fixed offsets. A file is a 4-byte count followed by little-endian
 * records of 110 bytes, one for each ticked row. Rows come from fillRow, loadCometFile or
 * importElementText and go through encodeCometFile into memory or through writeCometFile into a
 * sink. Rows that were loaded or imported are ticked before they are encoded, because an unticked
 * row is left out of the file.
 */
#include <gtest/gtest.h>

#include "cometfile/comet_reader.h"
#include "cometfile/comet_writer.h"
#include "cometfile/name_codec.h"
#include "elements/import_elements.h"
#include "support/failing_sink.h"
#include "support/fixtures.h"

using namespace varnel;
using test::fillRow;
using test::fromHex;
using test::toHex;

namespace {

// The record of " ABC " with 2007, 1, 12.5, 0.5, 1.25, 10, 20, 30, 5.5 and 4.2,
// field by field.
const std::string abcRecordHex =
    "01 00 00 00 | 41 42 43 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 | 0A |"
    "56 03 AC CF | 57 03 48 F6 | D7 07 00 00 | 01 00 00 00 |"
    "00 00 00 00 00 00 29 40 | 00 00 00 00 00 00 E0 3F | 00 00 00 00 00 00 F4 3F |"
    "00 00 00 00 00 00 24 40 | 00 00 00 00 00 00 34 40 | 00 00 00 00 00 00 3E 40 |"
    "01 00 00 00 | 00 00 00 00 00 00 16 40 | 00 00 00 00 00 00 24 40";

// Index 0 here is cell 1 of a row, the year, and index 9 is cell 10, the slope; the name is passed
// separately. The slope is stored as 4.2 * 2.5 = 10.5 rounded down, so the last double of the
// record above is 10 and not 4.2.
const std::array<std::string, 10> abcCells = {"2007", "1",  "12.5", "0.5", "1.25",
                                              "10",   "20", "30",   "5.5", "4.2"};

// Keeps the size of every write it is given.
class CountingSink final : public ByteSink {
  public:
    Result<void> write(std::string_view bytes) override {
        sizes.push_back(bytes.size());
        all += bytes;
        return {};
    }
    // Overwrites the leading bytes in place and leaves sizes alone, so a rewrite of the start does
    // not count as a slice. Four bytes put over a longer text change its first four and keep its
    // length.
    Result<void> rewriteStart(std::string_view bytes) override {
        all.replace(0, std::min(bytes.size(), all.size()), bytes);
        return {};
    }
    Result<void> commit() override { return {}; }
    std::vector<std::size_t> sizes;
    std::string all;
};

}  // namespace

TEST(CometWriter, WritesTheWorkedExampleByteForByte) {
    CometTable table;
    fillRow(table.Add(), " ABC ", abcCells, true);
    const EncodedCometFile file = encodeCometFile(table);
    // Sending the expected hex through fromHex and toHex drops the bars that lay out the constant,
    // so both sides are spelled alike and a mismatch prints as readable hex.
    EXPECT_EQ(toHex(file.bytes), toHex(fromHex("01 00 00 00") + fromHex(abcRecordHex)));
    EXPECT_TRUE(file.cellProblems.empty());
    EXPECT_EQ(file.recordCount, 1);
}

TEST(CometWriter, WritesOnlyTickedRowsInTableOrder) {
    CometTable table;
    fillRow(table.Add(), "first", abcCells, true);
    fillRow(table.Add(), "second", abcCells, false);
    fillRow(table.Add(), "third", abcCells, true);
    const std::string bytes = encodeCometFile(table).bytes;
    // Two ticked rows give 4 + 2 * 110 = 224 bytes. A wrong size ends the test here, before substr
    // is asked for offsets that may lie past the end.
    ASSERT_EQ(bytes.size(), 224u);
    EXPECT_EQ(toHex(bytes.substr(0, 4)), "02 00 00 00");
    // The records start at 4 and at 4 + 110 = 114, and the name follows the 4-byte tag that leads
    // each of them.
    EXPECT_EQ(bytes.substr(4 + 4, 5), "first");
    EXPECT_EQ(bytes.substr(114 + 4, 5), "third");
    for (std::size_t record : {4u, 114u}) {
        EXPECT_EQ(toHex(bytes.substr(record, 4)), "01 00 00 00");
        // Offset 25 is the byte after the 21-byte name, with the two fixed words right behind it.
        // The second tag, at 90, sits between the sixth and the seventh double.
        EXPECT_EQ(toHex(bytes.substr(record + 25, 9)), "0A 56 03 AC CF 57 03 48 F6");
        EXPECT_EQ(toHex(bytes.substr(record + 90, 4)), "01 00 00 00");
    }
    // The table itself is left as it was.
    EXPECT_EQ(table.checkedCount(), 2);
}

TEST(CometWriter, AnEmptyTableGivesFourZeroBytes) {
    CometTable table;
    // The table does hold a row, but not a ticked one, so the count is zero and no record follows
    // it.
    fillRow(table.Add(), "unticked", abcCells, false);
    const EncodedCometFile file = encodeCometFile(table);
    EXPECT_EQ(file.bytes, std::string(4, '\0'));
    EXPECT_EQ(file.recordCount, 0);
}

TEST(CometWriter, EncodesNamesTrimmedCutToTwentyOneAndInWindows1252) {
    struct Case {
        std::string name;
        std::string field;  // 21 bytes
    };
    // Only spaces are trimmed, so the leading tab stays. A name of exactly 21 characters fills the
    // field and leaves no NUL to end it; shorter ones are filled up with zeros. An a-umlaut is two
    // bytes in UTF-8 but one in the field, so the fourth name takes 7 bytes and 14 zeros follow.
    const Case cases[] = {
        {"  Hale-Bopp  ", "Hale-Bopp" + std::string(12, '\0')},
        {"123456789012345678901", "123456789012345678901"},
        {"123456789012345678901234567890", "123456789012345678901"},
        {"V\xC3\xA4is\xC3\xA4l\xC3\xA4", "V\xE4is\xE4l\xE4" + std::string(14, '\0')},
        {"\xC5\x81ow \xE2\x82\xAC", "?ow \x80" + std::string(16, '\0')},  // L-stroke lacks a byte
        {"\tTab", "\tTab" + std::string(17, '\0')},
    };
    for (const Case& c : cases) {
        CometTable table;
        fillRow(table.Add(), c.name, abcCells, true);
        const std::string bytes = encodeCometFile(table).bytes;
        EXPECT_EQ(toHex(bytes.substr(8, 21)), toHex(c.field)) << c.name;
    }
}

TEST(NameCodec, NameWithoutFillStopsAtTheFirstNul) {
    // The lengths are given because a string made from the literal alone would already end at its
    // first NUL. Spaces are kept: this function only cuts off the fill and does not trim.
    EXPECT_EQ(nameWithoutFill(std::string("ABC\0\0", 5)), "ABC");
    EXPECT_EQ(nameWithoutFill(" A B "), " A B ");
    EXPECT_EQ(nameWithoutFill(std::string("\0x", 2)), "");
}

TEST(CometWriter, ConvertsYearsMonthsAndSlopesAsTheFileExpects) {
    struct Case {
        const char* year;
        const char* slope;
        const char* yearHex;
        const char* slopeHex;
    };
    // The two columns round differently: a year goes to the nearest whole number, while a slope is
    // multiplied by 2.5 and then rounded down. The year -44.5 becomes -44, which is D4 FF FF FF as
    // an int32.
    const Case cases[] = {
        {"2007", "4.2", "D7 07 00 00", "00 00 00 00 00 00 24 40"},     // 10.5 rounds down to 10
        {"2006.5", "-1", "D6 07 00 00", "00 00 00 00 00 00 08 C0"},    // -2.5 rounds down to -3
        {"2007.5", "4.0", "D8 07 00 00", "00 00 00 00 00 00 24 40"},   // halves go to even
        {" +2007 ", "3.9", "D7 07 00 00", "00 00 00 00 00 00 22 40"},  // 9.75 gives 9
        {"-44.5", "0", "D4 FF FF FF", "00 00 00 00 00 00 00 00"},
    };
    for (const Case& c : cases) {
        std::array<std::string, 10> cells = abcCells;
        cells[0] = c.year;
        cells[9] = c.slope;
        CometTable table;
        fillRow(table.Add(), "X", cells, true);
        const std::string bytes = encodeCometFile(table).bytes;
        // The 4 skips the count. Within the record the year is at 34 and the slope at 102, its
        // last eight bytes.
        EXPECT_EQ(toHex(bytes.substr(4 + 34, 4)), c.yearHex) << c.year;
        EXPECT_EQ(toHex(bytes.substr(4 + 102, 8)), c.slopeHex) << c.slope;
    }
}

TEST(CometWriter, WritesZeroForCellsThatAreNotNumbersAndReportsThem) {
    CometTable table;
    fillRow(table.Add(), "good", abcCells, true);
    fillRow(table.Add(), "C/2023 A3  ",
            {"20x7", "", "12,5", "inf", "nan", "1e400", "20", "30", "5.5", "4.2"}, true);
    fillRow(table.Add(), "unticked", {"bad", "", "", "", "", "", "", "", "", ""}, false);
    // Rows and cells both count from 1 here, so this fills the empty month of the second row. The
    // text is a proper number that does not fit, hence outOfRange below and not notANumber.
    table.Item(2)->setSubItems(2, "3e10");  // beyond an int32

    const EncodedCometFile file = encodeCometFile(table);
    ASSERT_EQ(file.bytes.size(), 4 + 2 * 110u);
    const std::string second = file.bytes.substr(114);
    // Cells 1 to 6 take 4 + 4 + 8 * 4 = 40 bytes from offset 34. A cell that cannot be read
    // becomes zero without shifting or dropping anything, so cell 7 is still found at 74.
    EXPECT_EQ(toHex(second.substr(34, 4 + 4 + 8 * 4)), toHex(std::string(40, '\0')));
    EXPECT_EQ(toHex(second.substr(74, 8)), "00 00 00 00 00 00 34 40");  // 20 still written

    std::vector<std::pair<int, NumberProblem>> got;
    for (const CellProblem& p : file.cellProblems) {
        // The unticked third row has a bad year too, but it is not encoded and so adds no problem.
        EXPECT_EQ(p.row, 2);
        got.emplace_back(p.cell, p.problem);
    }
    EXPECT_EQ(got, (std::vector<std::pair<int, NumberProblem>>{{1, NumberProblem::notANumber},
                                                               {2, NumberProblem::outOfRange},
                                                               {3, NumberProblem::notANumber},
                                                               {4, NumberProblem::notANumber},
                                                               {5, NumberProblem::notANumber},
                                                               {6, NumberProblem::outOfRange}}));
    EXPECT_EQ(describeCellProblem(file.cellProblems.listed()[0]),
              "Row 2, \"C/2023 A3\": Year \"20x7\" is not a number; 0 was written in its place.");
    EXPECT_EQ(describeCellProblem({4, "N", 9, "", NumberProblem::empty}),
              "Row 4, \"N\": Magnitude is empty; 0 was written in its place.");

    // The 2 limits only the lines shown: the heading still counts all 6, and 6 - 2 = 4 are left
    // for the last line.
    EXPECT_EQ(summarizeCellProblems(file.cellProblems, 2),
              "6 values could not be read as numbers:\n"
              "Row 2, \"C/2023 A3\": Year \"20x7\" is not a number; 0 was written in its place.\n"
              "Row 2, \"C/2023 A3\": Month \"3e10\" is out of range; 0 was written in its place.\n"
              "... and 4 more.");
}

TEST(CometWriter, SetsEveryFixedFieldWhateverTheFileReadHeld) {
    // A file whose fixed fields hold other values, read and written again.
    std::string odd = fromHex("01 00 00 00") + fromHex(abcRecordHex);
    auto* record = reinterpret_cast<std::uint8_t*>(odd.data() + headerSize);
    putInt32(record + offsetOf("leadTag"), 99);
    putInt32(record + offsetOf("fixedWord1"), 5);
    putInt32(record + offsetOf("fixedWord2"), 0);
    putInt32(record + offsetOf("midTag"), -1);
    record[offsetOf("nameTail")] = 0;
    CometTable table;
    ASSERT_TRUE(loadCometFile(odd, table).ok());
    test::tickEveryRow(table);
    // The altered fields do not make the load fail, and the encoder writes its own values for them
    // instead of carrying over those from the file.
    EXPECT_EQ(toHex(encodeCometFile(table).bytes.substr(4)), toHex(fromHex(abcRecordHex)));
    // Two writes over the same table give the same bytes.
    EXPECT_EQ(encodeCometFile(table).bytes, encodeCometFile(table).bytes);
}

TEST(CometWriter, ReportsAFailedWriteAndDoesNotCommit) {
    CometTable table;
    fillRow(table.Add(), "A", abcCells, true);
    // The whole file would be 4 + 110 = 114 bytes, so a sink that takes 50 fails inside the first
    // record. Those 50 bytes stay in the sink, and the missing commit is what marks them as
    // unfinished.
    test::FailingSink sink(50);
    const WriteReport report = writeCometFile(table, sink);
    ASSERT_TRUE(report.failure.has_value());
    EXPECT_EQ(report.failure->description, "The disk is full.");
    EXPECT_EQ(sink.bytes().size(), 50u);
    EXPECT_EQ(sink.callsAfterFailure(), 0) << "nothing written or committed after the failure";
    EXPECT_FALSE(sink.committed());

    // Without a limit the same table goes through and is committed, and the sink ends up with the
    // bytes that encodeCometFile gives.
    test::FailingSink memory;
    EXPECT_FALSE(writeCometFile(table, memory).failure.has_value());
    EXPECT_TRUE(memory.committed());
    EXPECT_EQ(memory.bytes(), encodeCometFile(table).bytes);
}

TEST(CometFileRoundTrip, ElementListToFileToRowsToFileGivesTheSameBytes) {
    CometTable imported;
    importElementText(test::sampleElementList(), imported);
    test::tickEveryRow(imported);
    const EncodedCometFile first = encodeCometFile(imported);
    // A cell that cannot be read is written as 0 and would survive the round trip unnoticed, so
    // the comparison means something only when there are no problems.
    ASSERT_TRUE(first.cellProblems.empty());

    CometTable loaded;
    ASSERT_TRUE(loadCometFile(first.bytes, loaded).ok());
    ASSERT_EQ(loaded.Count(), 3);
    EXPECT_EQ(loaded.Item(2)->SubItems(3), "29.0284");
    EXPECT_EQ(loaded.Item(3)->SubItems(10), "2");
    test::tickEveryRow(loaded);
    // Bytes are compared and not cells, since a text may come back in another form: a slope of
    // "4.0" is stored as 10 and shown as "4".
    EXPECT_EQ(toHex(encodeCometFile(loaded).bytes), toHex(first.bytes));
}

TEST(CometWriter, KeepsTheFirstThousandCellProblemsInFullAndCountsTheRest) {
    CometTable table;
    for (int i = 0; i < 101; ++i) {
        fillRow(table.Add(), "N" + std::to_string(i + 1), {}, true);  // ten empty cells
    }
    const EncodedCometFile file = encodeCometFile(table);
    EXPECT_EQ(file.bytes.size(), 4 + 101 * 110u);
    // 101 rows of ten empty cells give 1010 problems. The thousandth is cell 10 of row 100, so the
    // ten of row 101 are only counted, though their record is written like the others.
    EXPECT_EQ(file.cellProblems.listed().size(), CellProblems::listedLimit);
    EXPECT_EQ(file.cellProblems.unlisted(), 10);
    EXPECT_EQ(file.cellProblems.total(), 1010);
    EXPECT_EQ(file.cellProblems.listed().back(),
              (CellProblem{100, "N100", 10, "", NumberProblem::empty}));

    const std::string summary = summarizeCellProblems(file.cellProblems, 2);
    EXPECT_EQ(summary.substr(0, summary.find('\n')), "1010 values could not be read as numbers:");
    // The summary counts what it does not show, not what is unlisted: 1010 - 2 = 1008.
    EXPECT_NE(summary.find("\n... and 1008 more."), std::string::npos) << summary;
    EXPECT_EQ(describeUnlistedCellProblems(10),
              "... and 10 more cells that are not numbers; 0 was written in their place.");
    EXPECT_EQ(describeUnlistedCellProblems(1),
              "... and 1 more cell that is not a number; 0 was written in its place.");
}

TEST(CometWriter, HandsTheSinkSlicesOfAMebibyteAtMost) {
    CometTable table;
    for (int i = 0; i < 20000; ++i) {
        fillRow(table.Add(), "C/" + std::to_string(i), abcCells, i % 3 != 0);
    }
    CountingSink sink;
    const WriteReport report = writeCometFile(table, sink);
    ASSERT_FALSE(report.failure.has_value());
    EXPECT_EQ(sink.all, encodeCometFile(table).bytes);
    // The count and 13 333 records of 110 bytes: one full slice and the rest.
    ASSERT_EQ(sink.sizes.size(), 2u);
    for (std::size_t size : sink.sizes) {
        EXPECT_LE(size, SlicedWriter::sliceSize);
    }
    // The file has 4 + 13 333 * 110 = 1 466 634 bytes, more than one slice of 1 048 576. The bound
    // lets a slice end at a record's edge: the count and 9532 records make 1 048 524 bytes, 52
    // short of full.
    EXPECT_GT(sink.sizes[0], SlicedWriter::sliceSize - recordSize);
}
