/*
 * Checks how a comet element list turns from raw bytes into table rows. Bytes are first decoded to
 * UTF-8, then split at line ends with blank lines dropped, and each remaining line is cut by fixed
 * character columns into a name and ten cells. Importing replaces the rows of a table, appending
 * leaves the existing ones alone. The tests of long lists take the plain one-line-at-a-time result
 * as the reference and demand the same from the cutting on several threads.
 */
#include <gtest/gtest.h>

#include "elements/element_lines.h"
#include "elements/import_elements.h"
#include "elements/row_from_element_line.h"
#include "support/fixtures.h"

using namespace varnel;
using varnel::test::elementLine;
using varnel::test::ElementValues;

namespace {

const ElementValues& vaisala = test::sampleComets()[0];

// Cells are numbered from 1 but the vector from 0, so cell 10 is found at index 9.
std::vector<std::string> cellsOf(const CometRow& row) {
    std::vector<std::string> cells;
    for (int k = 1; k <= 10; ++k) {
        cells.emplace_back(row.SubItems(k));
    }
    return cells;
}

}  // namespace

TEST(RowFromElementLine, PutsEachFieldInItsCell) {
    CometRow row;
    rowFromElementLine(elementLine(vaisala), row, false);
    // Perihelion stands before Eccentricity in the line, and Arg Peri, Longitude and
    // Inclination stand in the reverse of their cell order.
    EXPECT_EQ(cellsOf(row),
              (std::vector<std::string>{"2028", "09", "13.9762", "0.934878", "1.277543", "37.8727",
                                        "172.3201", "335.5629", "13.5", "4.0"}));
    EXPECT_FALSE(row.Checked());
}

// The last argument decides the trimming of the name: false keeps all 20 columns, true strips the
// spaces on both sides. Here 2 leading spaces and 15 characters leave 3 columns of padding.
TEST(RowFromElementLine, FileImportKeepsTheNameColumnsAndDownloadTrimsThem) {
    ElementValues v = vaisala;
    v.name = "  12P/Pons-Brooks";
    CometRow untrimmed;
    CometRow trimmed;
    rowFromElementLine(elementLine(v), untrimmed, false);
    rowFromElementLine(elementLine(v), trimmed, true);
    EXPECT_EQ(untrimmed.Text(), "  12P/Pons-Brooks   ");
    EXPECT_EQ(untrimmed.Text().size(), 20u);
    EXPECT_EQ(trimmed.Text(), "12P/Pons-Brooks");
}

// "C/1947 X1-B Southern" is exactly 20 characters, so the cut falls at the word's end and " comet"
// is lost.
TEST(RowFromElementLine, CutsALongNameAfterItsTwentiethCharacter) {
    ElementValues v = vaisala;
    v.name = "C/1947 X1-B Southern comet";
    CometRow row;
    rowFromElementLine(elementLine(v), row, true);
    EXPECT_EQ(row.Text(), "C/1947 X1-B Southern");
}

TEST(RowFromElementLine, TrimsSpacesButKeepsOtherCharactersAtAFieldsEdge) {
    std::string line = elementLine(vaisala);
    // The tab overwrites the 1 of "13.5". Trimming that took every kind of white space would give
    // "3.5" and hide the damaged column.
    line[116] = '\t';  // first column of Magnitude
    CometRow row;
    rowFromElementLine(line, row, false);
    EXPECT_EQ(row.SubItems(9), "\t3.5");
    // Year fills the four characters from index 47. A blank field must give an empty cell, also in
    // a row that held "2028" a moment ago.
    line.replace(47, 4, "    ");
    rowFromElementLine(line, row, false);
    EXPECT_EQ(row.SubItems(1), "");
}

TEST(RowFromElementLine, FieldsPastTheEndOfAShortLineTakeWhatIsThere) {
    const std::string full = elementLine(vaisala);
    CometRow row;
    // Day starts at index 55, so 60 characters leave five of its digits and point: "13.9762"
    // becomes "13.97".
    rowFromElementLine(full.substr(0, 60), row, true);  // ends inside Day
    EXPECT_EQ(row.Text(), "C/1942 EA Vaisala");
    EXPECT_EQ(row.SubItems(1), "2028");
    EXPECT_EQ(row.SubItems(3), "13.97");
    for (int k = 4; k <= 10; ++k) {
        EXPECT_EQ(row.SubItems(k), "") << "cell " << k;
    }
    // The row still holds the name from the call before, so this also shows that an empty line
    // clears it, and that no padding is made up when the name is kept untrimmed.
    rowFromElementLine("", row, false);
    EXPECT_EQ(row.Text(), "");
}

TEST(RowFromElementLine, CountsColumnsInCharactersForNonAsciiNames) {
    ElementValues v = vaisala;
    v.name = "C/1942 EA V\xC3\xA4is\xC3\xA4l\xC3\xA4";  // three two-byte characters
    std::string line = elementLine(v);
    // The name has 17 characters in 20 bytes. Three more spaces complete its 20 columns and move
    // the later fields to where a count in characters looks for them; without them Year would be
    // read three columns off.
    line.insert(23, 3, ' ');  // the name took 23 bytes for 20 columns
    CometRow row;
    rowFromElementLine(line, row, true);
    EXPECT_EQ(row.Text(), "C/1942 EA V\xC3\xA4is\xC3\xA4l\xC3\xA4");
    EXPECT_EQ(cellsOf(row)[0], "2028");
    EXPECT_EQ(cellsOf(row)[9], "4.0");
}

TEST(SplitElementLines, CutsAtEveryKindOfLineEnd) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"LF", "a\nb\n", {"a", "b"}},
        {"CRLF", "a\r\nb\r\n", {"a", "b"}},
        {"CR alone", "a\rb\r", {"a", "b"}},
        {"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"no final line end", "a\nb", {"a", "b"}},
        {"blank and space-only lines", "\n\na\n   \n\r\nb\n  ", {"a", "b"}},
        {"tabs and no-break spaces are blank", "a\n\t\n \xC2\xA0\t\nb", {"a", "b"}},
        {"a no-break space beside text is no blank", "\xC2\xA0x\n", {"\xC2\xA0x"}},
        {"empty", "", {}},
        {"CR CR LF", "a\r\r\nb", {"a", "b"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        // Each line is copied into a string so that the result can be compared with the expected
        // list.
        for (auto l : splitElementLines(c.text)) {
            got.emplace_back(l);
        }
        EXPECT_EQ(got, c.lines) << c.what;
    }
}

TEST(DecodeElementText, ReadsUtf8AndFallsBackToWindows1252) {
    EXPECT_EQ(decodeElementText("\xEF\xBB\xBFHale"), "Hale");
    EXPECT_EQ(decodeElementText("V\xC3\xA4is\xC3\xA4l\xC3\xA4"), "V\xC3\xA4is\xC3\xA4l\xC3\xA4");
    // 0xE4 opens a multi-byte sequence in UTF-8, and the "i" after it cannot continue one, so the
    // text is read as Windows-1252.
    EXPECT_EQ(decodeElementText("V\xE4is\xE4l\xE4"), "V\xC3\xA4is\xC3\xA4l\xC3\xA4");
    // The length is given because a string built from the bare literal would end at the zero byte.
    EXPECT_EQ(decodeElementText(std::string("A\0B", 3)), std::string("A\0B", 3));
}

TEST(DecodeElementText, ReadsUtf16AfterItsByteOrderMark) {
    // FF FE announces the low byte first, FE FF in the next check the high byte first, where 20 AC
    // is the euro sign.
    EXPECT_EQ(decodeElementText(std::string("\xFF\xFEV\0\xE4\0\n\0", 8)), "V\xC3\xA4\n");
    EXPECT_EQ(decodeElementText(std::string("\xFE\xFF\0V\x20\xAC", 6)), "V\xE2\x82\xAC");
    // A pair of surrogates is one character; one alone, or an odd last byte, is U+FFFD.
    EXPECT_EQ(decodeElementText(std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6)), "\xF0\x9F\x98\x80");
    // D83D is the first half of a pair, but "x" follows instead of the second half. The final "y"
    // is half a code unit, so each of the two gives its own U+FFFD.
    EXPECT_EQ(decodeElementText(std::string("\xFF\xFE\x3D\xD8x\0y", 7)),
              "\xEF\xBF\xBDx\xEF\xBF\xBD");
}

TEST(DecodeElementText, EndsAtADosEndOfFileMarkAfterTheLastLine) {
    EXPECT_EQ(decodeElementText("a\nb\n\x1A"), "a\nb\n");
    // The text ends at the first mark, since only line ends and another mark come after it.
    EXPECT_EQ(decodeElementText("a\nb\x1A\r\n\x1A"), "a\nb");
    EXPECT_EQ(decodeElementText("a\n\x1A\nb\n"), "a\n\x1A\nb\n");  // more follows: a character
}

TEST(ImportElementText, ReplacesTheTableWithOneUntickedRowPerLine) {
    CometTable table;
    // A ticked row to begin with: if it survived, both the count of 3 and the count of ticks would
    // be wrong.
    table.Add().setText("ticked before");
    table.Item(1)->setChecked(true);

    const std::int32_t added = importElementText(test::sampleElementList(), table);
    EXPECT_EQ(added, 3);
    ASSERT_EQ(table.Count(), 3);
    EXPECT_EQ(table.checkedCount(), 0);
    EXPECT_EQ(table.Item(1)->Text(), "C/1942 EA Vaisala   ");
    EXPECT_EQ(table.Item(2)->Text(), "C/1995 O1 Hale-Bopp ");
    EXPECT_EQ(table.Item(2)->SubItems(9), "-2.0");
    EXPECT_EQ(table.Item(3)->SubItems(10), "2.0");
}

TEST(ImportElementText, GivesTheSameRowsWhateverTheLineEnds) {
    const std::string lf = test::sampleElementList();
    std::string crlf;
    std::string strippedNoFinalEnd;
    for (auto line : splitElementLines(lf)) {
        crlf += std::string(line) + "\r\n";
        // Blank lines were dropped by the split, so there is always a last character that is not a
        // space.
        std::string_view stripped = line.substr(0, line.find_last_not_of(' ') + 1);
        // The separator goes before every line but the first, which leaves the last one without a
        // line end.
        strippedNoFinalEnd += (strippedNoFinalEnd.empty() ? "" : "\n") + std::string(stripped);
    }
    CometTable fromLf;
    CometTable fromCrlf;
    CometTable fromStripped;
    importElementText(lf, fromLf);
    importElementText(crlf, fromCrlf);
    importElementText(strippedNoFinalEnd, fromStripped);
    EXPECT_EQ(fromLf, fromCrlf);
    EXPECT_EQ(fromLf, fromStripped);
}

TEST(ImportElementText, AnEmptyFileEmptiesTheTable) {
    CometTable table;
    table.Add();
    EXPECT_EQ(importElementText("", table), 0);
    EXPECT_EQ(table.Count(), 0);
}

TEST(AppendElementRows, AddsAfterExistingRowsAndKeepsTheirTicks) {
    CometTable table;
    appendElementRows(test::sampleElementList(), table, true);
    table.Item(2)->setChecked(true);
    appendElementRows(test::sampleElementList(), table, true);
    ASSERT_EQ(table.Count(), 6);
    EXPECT_TRUE(table.Item(2)->Checked());
    EXPECT_EQ(table.checkedCount(), 1);
    // Row 5 is the second row of the second list, after the three already there; its name is
    // trimmed because of the true passed above.
    EXPECT_EQ(table.Item(5)->Text(), "C/1995 O1 Hale-Bopp");
}

namespace {

// A long list of every kind of line the cutting meets: LF, CRLF and lone CR ends,
// blank lines, short lines, names beyond ASCII, and no line end after the last line.
std::string mixedLongList(int comets) {
    // The last two entries put a blank line between comets. It must yield no row, or the row count
    // would exceed the number of comets.
    const std::string ends[] = {"\n", "\r\n", "\r", "\n  \t \n", "\r\n\r\n"};
    std::string text;
    for (int i = 0; i < comets; ++i) {
        ElementValues v = test::sampleComets()[static_cast<std::size_t>(i % 3)];
        v.name = (i % 7 == 0 ? "Čapek " : "C/") + std::to_string(i);
        v.day = std::to_string(i % 28) + ".5";
        const std::string line = elementLine(v);
        // Every eleventh line stops after 60 bytes and so lacks the fields beyond Day.
        text += i % 11 == 0 ? line.substr(0, 60) : line;
        if (i + 1 < comets) {
            text += ends[static_cast<std::size_t>(i) % std::size(ends)];
        }
    }
    return text;
}

}  // namespace

TEST(CutElementRows, GivesTheRowsOfOneThreadOnAnyNumberOfThreads) {
    const std::string text = mixedLongList(60'000);
    CometTable expected;
    // The reference is cut on this thread in list order, so the comparison below also fails if the
    // threads' rows are joined in another order.
    for (const auto line : splitElementLines(text)) {
        rowFromElementLine(line, expected.Add(), false);
    }
    ASSERT_EQ(expected.Count(), 60'000);
    for (const unsigned threads : {1u, 2u, 7u, 16u}) {
        const ElementRows cut = cutElementRows(text, false, maxTableRows, threads);
        EXPECT_EQ(cut.count, 60'000) << threads;
        EXPECT_TRUE(cut.rows == expected) << threads;
    }
}

// The limit is inclusive: 30,000 rows are kept at a limit of 30,000, while at 29,999 the table
// stays empty and the count still tells the full number.
TEST(CutElementRows, ALongerListThanTheMostIsCountedButNotKept) {
    const std::string text = mixedLongList(30'000);
    for (const unsigned threads : {1u, 5u}) {
        const ElementRows cut = cutElementRows(text, false, 29'999, threads);
        EXPECT_EQ(cut.count, 30'000) << threads;
        EXPECT_EQ(cut.rows.Count(), 0) << threads;
        EXPECT_EQ(cutElementRows(text, false, 30'000, threads).rows.Count(), 30'000) << threads;
    }
}

TEST(SharesAtLineEnds, PartNoLineAndLoseNoByte) {
    const std::string text = mixedLongList(2'000);
    // The largest number of shares exceeds the lines there are, so fewer pieces than asked for
    // must come back, none of them empty.
    for (const unsigned shares : {1u, 2u, 3u, 64u, 100'000u}) {
        std::string joined;
        for (const std::string_view piece : chunksAtLineEnds(text, shares)) {
            // This has to stop the test, as back() on an empty piece is undefined.
            ASSERT_FALSE(piece.empty());
            const bool atEnd = piece.data() + piece.size() == text.data() + text.size();
            // joined does not hold this piece yet, so the index names the byte right after it. A
            // piece may end in CR only if no LF follows, or one CRLF would be split between two
            // pieces.
            EXPECT_TRUE(atEnd || piece.back() == '\n' ||
                        (piece.back() == '\r' && text[joined.size() + piece.size()] != '\n'))
                << shares;
            joined += piece;
        }
        EXPECT_EQ(joined, text) << shares;
    }
    EXPECT_TRUE(chunksAtLineEnds("", 4).empty());
}

// The encoding of a long list is judged on several threads: one byte that is not UTF-8,
// far from the start, still makes the whole list Windows-1252.
TEST(ElementTextOf, OneByteBeyondUtf8AtTheEndOfALongListMakesItWindows1252) {
    std::string bytes = mixedLongList(80'000);
    ASSERT_GT(bytes.size(), 8u * 1024 * 1024);
    std::string converted;
    EXPECT_EQ(elementTextOf(bytes, converted).size(), bytes.size());  // UTF-8 as it stands
    // E9 would open a three-byte UTF-8 sequence, but the list ends there. In Windows-1252 it is é,
    // which is C3 A9 in UTF-8.
    bytes += "\n\xE9";
    const std::string_view text = elementTextOf(bytes, converted);
    EXPECT_TRUE(text.ends_with("\n\xC3\xA9"));
    // Č is C4 8C in UTF-8; read singly, the bytes are Ä and Œ. The literal is in two parts because
    // the "a" of "apek" would otherwise count as another hex digit of \x92.
    EXPECT_NE(text.find("\xC3\x84\xC5\x92"
                        "apek"),
              std::string_view::npos);  // Č read byte by byte
}
