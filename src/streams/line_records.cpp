// The record of each element line: the columns of a plain ASCII line read straight, any
// other line through its cell texts.
#include "streams/line_records.h"

#include <algorithm>

#include "cometfile/scaled_slope.h"
#include "elements/element_columns.h"
#include "elements/row_from_element_line.h"
#include "numbers/number_text.h"
#include "numbers/short_decimal.h"
#include "table/columns.h"
#include "text/utf8.h"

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
        judge.takeUsableLine();
        return;
    }
    const CometTexts comet = elementTexts(line, trimNames_);
    judge.take(comet);
    encoder_.encode(comet, lineNumber, out, problems);
}

bool LineRecordEncoder::encodePlainLine(std::string_view line, std::uint8_t* out) {
    RecordBuffer& r = plain_;
    double year = 0;
    double month = 0;
    double slope = 0;
    const bool read = readCell<column::year>(line, year) && readCell<column::month>(line, month) &&
                      readCell<column::day>(line, r.periDay) &&
                      readCell<column::eccentricity>(line, r.eccentricity) &&
                      readCell<column::perihelion>(line, r.periDistance) &&
                      readCell<column::inclination>(line, r.inclination) &&
                      readCell<column::longitude>(line, r.ascendingNode) &&
                      readCell<column::argPeri>(line, r.argPerihelion) &&
                      readCell<column::magnitude>(line, r.magnitude) &&
                      readCell<column::slope>(line, slope);
    if (!read) {
        return false;
    }
    const Converted<std::int32_t> wholeYear = wholeNumberOf(year);
    const Converted<std::int32_t> wholeMonth = wholeNumberOf(month);
    const Converted<double> scaled = scaledSlopeOf(slope);
    if (wholeYear.problem || wholeMonth.problem || scaled.problem) {
        return false;
    }
    r.periYear = wholeYear.value;
    r.periMonth = wholeMonth.value;
    r.slopeScaled = scaled.value;
    // The name as encodeName makes it of an ASCII text: without the spaces at its ends,
    // NUL after it.
    const std::string_view name = trimSpaces(asciiField<column::name>(line));
    r.name.fill(0);
    std::copy(name.begin(), name.end(), r.name.begin());
    putRecord(r, out);
    return true;
}

}  // namespace varnel
