// Writing any table and reading it back: the header counts the ticked rows, the reader
// takes the file with its names, every record carries the fixed fields, and each cell
// is stored as exactly the value its text converts to (0 where it was no number, each
// such cell reported once). How a stored value shows as text is the reader's and the
// number texts' own targets' business.
//
// Input: one table row per line; a row's first byte ticks it when odd, the rest is the
// name and up to ten cells separated by tabs.

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "cometfile/comet_reader.h"
#include "cometfile/comet_writer.h"
#include "cometfile/scaled_slope.h"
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
        CometTexts texts;
        const bool hasCells = line.find('\t') != std::string_view::npos;
        texts.name = takeUpTo(line, '\t');
        for (int k = 1; hasCells && k <= CometRow::cellCount; ++k) {
            const bool last = line.find('\t') == std::string_view::npos;
            texts.cells[static_cast<std::size_t>(k - 1)] = takeUpTo(line, '\t');
            if (last) {
                break;
            }
        }
        row.assign(texts);
    }
    return table;
}

// A stored value as bits, so that a value is the same only when every bit is.
std::uint64_t bitsOf(double value) {
    return std::bit_cast<std::uint64_t>(value);
}
std::uint64_t bitsOf(std::int32_t value) {
    return static_cast<std::uint32_t>(value);
}

// The value the writer must store for a cell, and whether the cell converted at all.
struct ExpectedCell {
    std::uint64_t bits;
    bool converts;
};

template <typename T>
ExpectedCell expectedFrom(const Converted<T>& c) {
    return {bitsOf(c.value), !c.problem};
}

ExpectedCell expectedCell(std::string_view text, int cell) {
    if (cell <= 2) {
        return expectedFrom(parseWholeNumber(text));
    }
    if (cell == 10) {
        return expectedFrom(parseScaledSlope(text));
    }
    return expectedFrom(parseReal(text));
}

// What a record holds for cells 1 to 10.
std::array<std::uint64_t, CometRow::cellCount> storedCells(const RecordBuffer& r) {
    return {bitsOf(r.periYear),      bitsOf(r.periMonth),     bitsOf(r.periDay),
            bitsOf(r.eccentricity),  bitsOf(r.periDistance),  bitsOf(r.inclination),
            bitsOf(r.ascendingNode), bitsOf(r.argPerihelion), bitsOf(r.magnitude),
            bitsOf(r.slopeScaled)};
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
    const EncodedCometFile file = encodeCometFile(table);
    const std::int32_t ticked = table.checkedCount();
    FUZZ_CHECK(file.recordCount == ticked);
    FUZZ_CHECK(file.bytes.size() == headerSize + recordSize * static_cast<std::size_t>(ticked));
    // A second press over the same table writes the same bytes.
    FUZZ_CHECK(encodeCometFile(table).bytes == file.bytes);

    CometTable loaded;
    FUZZ_CHECK(loadCometFile(file.bytes, loaded).ok());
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
        const std::string_view bytes =
            std::string_view(file.bytes)
                .substr(headerSize + recordSize * static_cast<std::size_t>(record - 1), recordSize);
        checkFixedFields(bytes);
        checkName(row.Text(), back.Text());
        const auto stored = storedCells(decodeRecord(bytes));
        for (int cell = 1; cell <= CometRow::cellCount; ++cell) {
            const ExpectedCell expected = expectedCell(row.SubItems(cell), cell);
            FUZZ_CHECK(stored[static_cast<std::size_t>(cell - 1)] == expected.bits);
            if (!expected.converts) {
                FUZZ_CHECK(expected.bits == 0);  // 0 is written in its place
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
