// Element lists as they arrive damaged or oddly saved. The import judges no content,
// so none of these gives a message: each gives the rows its lines hold.

#include <gtest/gtest.h>

#include "elements/import_elements.h"
#include "support/fixtures.h"

using namespace varnel;
using test::elementLine;
using test::ElementValues;

namespace {

// Makes whole lists from two well-formed element lines by changing their line ends, bytes,
// encoding or length, imports each one and checks the number of rows and one cell. Fields are
// taken by column, so the expected texts keep their padding, tabs and NULs.
const ElementValues& vaisala = test::sampleComets()[0];
const ElementValues& hale = test::sampleComets()[1];

// These use the two references above, which are initialized first because they are declared first.
const std::string v = elementLine(vaisala);
const std::string h = elementLine(hale);

std::string withTabsForSpaces(std::string line) {
    // One tab replaces one space, so each field keeps its column.
    for (char& c : line) {
        c = c == ' ' ? '\t' : c;
    }
    return line;
}

// ASCII text as UTF-16 after its byte-order mark, as some editors save it.
std::string utf16(const std::string& ascii, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : ascii) {
        // The braces list two characters, so the NUL is kept as half of the UTF-16 unit.
        bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return bytes;
}

}  // namespace

TEST(DamagedElementLists, GiveTheRowsTheirLinesHold) {
    ElementValues accented = vaisala;
    // In this encoding each accented letter is one byte, as the plain one was, so the columns
    // after the name do not move. The table gives the name back in UTF-8.
    accented.name = "C/1942 EA V\xE4is\xE4l\xE4";  // Windows-1252
    const std::string megabyte(1 << 20, 'x');
    struct Case {
        const char* what;
        std::string bytes;
        std::int32_t rows;
        std::int32_t row;  // the row to look at, from 1
        int cell;          // 0 for the name
        std::string text;
    };
    const Case cases[] = {
        {"CR only", v + "\r" + h + "\r", 2, 2, 1, "1997"},
        {"CRLF", v + "\r\n" + h + "\r\n", 2, 2, 0, "C/1995 O1 Hale-Bopp "},
        {"mixed line ends", v + "\r\n" + h + "\n" + v + "\r" + h, 4, 4, 10, "4.0"},
        {"NUL bytes in a name", std::string("C/1942\0", 7) + v.substr(7) + "\n" + h, 2, 1, 0,
         std::string("C/1942\0EA Vaisala   ", 20)},
        {"a line of NUL bytes", v + "\n" + std::string(126, '\0') + "\n" + h, 3, 2, 1,
         std::string(4, '\0')},
        {"tabs for spaces", withTabsForSpaces(v) + "\n" + h, 2, 1, 1, "2028"},
        {"tabs inside a field", v.substr(0, 116) + "\t\t" + v.substr(118) + "\n", 1, 1, 9,
         "\t\t.5"},
        {"a line of 1 MB", megabyte + "\n" + v + "\n", 2, 1, 10, "xxxx"},
        {"a line of 1 MB without a line end", v + "\n" + megabyte, 2, 2, 0, std::string(20, 'x')},
        {"Windows-1252 bytes", elementLine(accented) + "\n" + h, 2, 1, 0,
         "C/1942 EA V\xC3\xA4is\xC3\xA4l\xC3\xA4   "},
        {"a stray byte that is not UTF-8", v + "\n" + h + "\n\xFF\n", 3, 3, 0, "\xC3\xBF"},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF" + v + "\n", 1, 1, 0, "C/1942 EA Vaisala   "},
        {"only blank lines", "\n\n   \r\n\r  \n", 0, 0, 0, ""},
        {"a DOS end-of-file mark after the last line", v + "\n" + h + "\n\x1A", 2, 2, 1, "1997"},
        {"a line of tabs and no-break spaces", v + "\n\t \xA0\t\n" + h + "\n", 2, 2, 1, "1997"},
        {"UTF-16 little-endian", utf16(v + "\r\n" + h + "\r\n", false), 2, 2, 0,
         "C/1995 O1 Hale-Bopp "},
        {"UTF-16 big-endian", utf16(v + "\r\n" + h + "\r\n", true), 2, 2, 10, "4.0"},
    };
    for (const Case& c : cases) {
        CometTable table;
        // This row must be gone after the import, even when the list holds only blank lines and
        // the count has to be 0.
        table.Add().setText("from before");
        EXPECT_EQ(importElementText(c.bytes, table), c.rows) << c.what;
        ASSERT_EQ(table.Count(), c.rows) << c.what;
        // Row 0 marks a case that leaves no row to look at. For the others the ASSERT above has
        // made sure that the row exists before it is dereferenced.
        if (c.row > 0) {
            const CometRow& row = *table.Item(c.row);
            EXPECT_EQ(c.cell == 0 ? row.Text() : row.SubItems(c.cell), c.text) << c.what;
        }
    }
}
