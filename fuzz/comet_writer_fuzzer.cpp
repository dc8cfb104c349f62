// Writing any table and reading it back: the header counts the ticked rows, every
// record carries the fixed fields, and each cell comes back as the value the writer
// converted it to (0 where it was no number, each such cell reported once).
//
// Input: one table row per line; a row's first byte ticks it when odd, the rest is the
// name and up to ten cells separated by tabs.

#include <array>
#include <vector>

#include "cometfile/comet_reader.h"
#include "cometfile/comet_writer.h"
#include "fuzz_check.h"
#include "text/utf8.h"

namespace {

using namespace varnel;

// The text up to the first `separator`, which is taken off `text` with it.
std::string_view takeUpTo(std::string_view& text, char separator) {
    const std::size_t end = std::min(text.find(separator), text.size());
    const std::string_view part = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    return part;
}

CometTable tableFrom(std::string_view input) {
    CometTable table;
    while (!input.empty()) {
        std::string_view line = takeUpTo(input, '\n');
        if (line.empty()) {
            continue;
        }
        CometRow& row = table.Add();
        row.setChecked((static_cast<unsigned char>(line.front()) & 1U) != 0);
        line.remove_prefix(1);
        const bool hasCells = line.find('\t') != std::string_view::npos;
        row.setText(std::string(takeUpTo(line, '\t')));
        for (int k = 1; hasCells && k <= CometRow::cellCount; ++k) {
            const bool last = line.find('\t') == std::string_view::npos;
            row.setSubItems(k, std::string(takeUpTo(line, '\t')));
            if (last) {
                break;
            }
        }
    }
    return table;
}

// What the reader must show for a cell after the writer has converted it, and whether
// the cell converted at all.
struct ExpectedCell {
    std::string text;
    bool converts;
};

template <typename T>
ExpectedCell shownAs(const Converted<T>& c, std::string (*show)(T)) {
    return {show(c.value), !c.problem};
}

ExpectedCell expectedCell(const CometRow& row, int cell) {
    const std::string_view text = row.SubItems(cell);
    if (cell <= 2) {
        return shownAs(parseWholeNumber(text), integerText);
    }
    if (cell == 10) {
        return shownAs(parseScaledSlope(text), slopeText);
    }
    return shownAs(parseReal(text), realText);
}

void checkName(std::string_view written, std::string_view readBack) {
    if (!isAscii(written)) {
        FUZZ_CHECK(fuzz::utf8Length(readBack) == nameSize);
        return;
    }
    std::string expected(trimSpaces(written).substr(0, nameSize));
    expected.resize(nameSize, '\0');
    FUZZ_CHECK(readBack == expected);
}

void checkFixedFields(std::string_view record) {
    FUZZ_CHECK(record.substr(0, 4) == std::string_view("\x01\x00\x00\x00", 4));
    FUZZ_CHECK(record.substr(25, 9) == "\x0A\x56\x03\xAC\xCF\x57\x03\x48\xF6");
    FUZZ_CHECK(record.substr(90, 4) == std::string_view("\x01\x00\x00\x00", 4));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CometTable table = tableFrom(fuzz::bytesOf(data, size));
    CometFileState state;
    const EncodedCometFile file = encodeCometFile(table, state);
    const std::int32_t ticked = table.checkedCount();
    FUZZ_CHECK(file.recordCount == ticked);
    FUZZ_CHECK(file.bytes.size() == headerSize + recordSize * static_cast<std::size_t>(ticked));
    // A second press over the same table writes the same bytes.
    FUZZ_CHECK(encodeCometFile(table, state).bytes == file.bytes);

    CometTable loaded;
    CometFileState readState;
    FUZZ_CHECK(loadCometFile(file.bytes, loaded, readState).ok());
    FUZZ_CHECK(loaded.Count() == ticked);

    std::size_t problem = 0;
    std::int32_t rowNumber = 0;
    std::int32_t record = 0;
    for (const CometRow& row : table) {
        ++rowNumber;
        if (!row.Checked()) {
            continue;
        }
        const CometRow& back = *loaded.Item(++record);
        checkFixedFields(std::string_view(file.bytes)
                             .substr(headerSize + recordSize * static_cast<std::size_t>(record - 1),
                                     recordSize));
        checkName(row.Text(), back.Text());
        for (int cell = 1; cell <= CometRow::cellCount; ++cell) {
            const ExpectedCell expected = expectedCell(row, cell);
            FUZZ_CHECK(back.SubItems(cell) == expected.text);
            if (!expected.converts) {
                FUZZ_CHECK(back.SubItems(cell) == "0");
                // The first problems are kept in full, the rest only counted.
                const auto& listed = file.cellProblems.listed();
                if (problem < CellProblems::listedLimit) {
                    FUZZ_CHECK(problem < listed.size());
                    FUZZ_CHECK(listed[problem].row == rowNumber);
                    FUZZ_CHECK(listed[problem].cell == cell);
                }
                ++problem;
            }
        }
    }
    FUZZ_CHECK(static_cast<std::int64_t>(problem) == file.cellProblems.total());
    return 0;
}
