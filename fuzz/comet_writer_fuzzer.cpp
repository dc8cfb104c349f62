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

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

CometTable tableFrom(std::string_view input) {
    CometTable table;
    for (std::string_view line : split(input, '\n')) {
        if (line.empty()) {
            continue;
        }
        CometRow& row = table.Add();
        row.setChecked((static_cast<unsigned char>(line.front()) & 1U) != 0);
        const std::vector<std::string_view> fields = split(line.substr(1), '\t');
        row.setText(std::string(fields[0]));
        for (std::size_t k = 1; k < fields.size() && k <= 10; ++k) {
            row.setSubItems(static_cast<int>(k), std::string(fields[k]));
        }
    }
    return table;
}

// What the reader must show for a cell after the writer has converted it.
std::string convertedText(const CometRow& row, int cell) {
    const std::string_view text = row.SubItems(cell);
    if (cell <= 2) {
        return integerText(parseWholeNumber(text).value);
    }
    if (cell == 10) {
        return slopeText(parseScaledSlope(text).value);
    }
    return realText(parseReal(text).value);
}

bool converts(const CometRow& row, int cell) {
    const std::string_view text = row.SubItems(cell);
    if (cell <= 2) {
        return !parseWholeNumber(text).problem;
    }
    return !(cell == 10 ? parseScaledSlope(text).problem : parseReal(text).problem);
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
            FUZZ_CHECK(back.SubItems(cell) == convertedText(row, cell));
            if (!converts(row, cell)) {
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
