// The record of each element line: the columns of a plain ASCII line read straight, any
// other line through its cell texts.
#include "streams/line_records.h"

#include "elements/element_columns.h"
#include "elements/row_from_element_line.h"
#include "numbers/short_decimal.h"
#include "table/columns.h"

namespace varnel {

namespace {

// Where cell `cell` stands in an element line.
constexpr ElementField fieldOf(int cell) {
    for (const ElementField& f : elementFields) {
        if (f.cell == cell) {
            return f;
        }
    }
    throw "no such element field";
}

// The bytes of field `cell` of an ASCII line, where a character is a byte: as many of
// them as the line has.
template <int cell>
std::string_view asciiField(std::string_view line) {
    constexpr ElementField f = fieldOf(cell);
    constexpr std::size_t first = f.firstColumn - 1;
    return first < line.size() ? line.substr(first, f.length) : std::string_view{};
}

template <int cell>
bool readCell(std::string_view line, double& value) {
    return readShortDecimal(asciiField<cell>(line), value);
}

}  // namespace

void LineRecordEncoder::encode(std::string_view line, bool ascii, std::int64_t lineNumber,
                               std::uint8_t* out, CellProblems& problems, ElementListJudge& judge) {
    if (ascii && encodePlainLine(line, out)) {
        // Every cell a number: the line has its elements.
        judge.takeUsableLine(line);
        return;
    }
    const CometTexts comet = elementTexts(line, trimNames_);
    judge.take(comet);
    encoder_.encode(comet, lineNumber, out, problems);
}

bool LineRecordEncoder::encodePlainLine(std::string_view line, std::uint8_t* out) {
    ReadCells n;
    const bool read =
        readCell<column::year>(line, n.year) && readCell<column::month>(line, n.month) &&
        readCell<column::day>(line, n.day) &&
        readCell<column::eccentricity>(line, n.eccentricity) &&
        readCell<column::perihelion>(line, n.perihelion) &&
        readCell<column::inclination>(line, n.inclination) &&
        readCell<column::longitude>(line, n.longitude) &&
        readCell<column::argPeri>(line, n.argPeri) &&
        readCell<column::magnitude>(line, n.magnitude) && readCell<column::slope>(line, n.slope);
    return read && encoder_.encodeNumbers(asciiField<column::name>(line), n, out);
}

}  // namespace varnel
