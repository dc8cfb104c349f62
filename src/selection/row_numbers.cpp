#include "selection/row_numbers.h"

#include "cometfile/number_text.h"
#include "ephemeris/time_scales.h"

namespace varnel {

namespace {

// Reads cell k into `value` when it is wanted; marks it unusable when it is not a
// number or fails `valid`.
template <typename Valid>
void readCell(const CometTexts& comet, int k, CellSet wanted, double& value, RowNumbers& numbers,
              Valid valid) {
    if (!wanted.contains(k)) {
        return;
    }
    const Converted<double> cell = parseReal(comet.cell(k));
    if (cell.problem || !valid(cell.value)) {
        numbers.unusable.add(k);
        return;
    }
    value = cell.value;
}

bool anyNumber(double) {
    return true;
}

}  // namespace

RowNumbers rowNumbers(const CometTexts& comet, CellSet wanted) {
    RowNumbers n;
    OrbitalElements& o = n.orbit;
    if (!(wanted & perihelionDateCells).empty()) {
        const Converted<std::int32_t> year = parseWholeNumber(comet.cell(column::year));
        const Converted<std::int32_t> month = parseWholeNumber(comet.cell(column::month));
        const Converted<double> day = parseReal(comet.cell(column::day));
        if (year.problem) {
            n.unusable.add(column::year);
        }
        if (month.problem || month.value < 1 || month.value > 12) {
            n.unusable.add(column::month);
        }
        if (day.problem) {
            n.unusable.add(column::day);
        }
        if ((n.unusable & perihelionDateCells).empty()) {
            if (const auto jd = julianDate(year.value, month.value, day.value)) {
                o.perihelionTime = *jd;
            } else {
                n.unusable.add(column::year);  // a year before the Julian period
            }
        }
    }
    readCell(comet, column::eccentricity, wanted, o.eccentricity, n,
             [](double e) { return e >= 0; });
    readCell(comet, column::perihelion, wanted, o.perihelionDistance, n,
             [](double q) { return q > 0; });
    readCell(comet, column::inclination, wanted, o.inclination, n, anyNumber);
    readCell(comet, column::longitude, wanted, o.ascendingNode, n, anyNumber);
    readCell(comet, column::argPeri, wanted, o.argPerihelion, n, anyNumber);
    readCell(comet, column::magnitude, wanted, n.absoluteMagnitude, n, anyNumber);
    readCell(comet, column::slope, wanted, n.slope, n, anyNumber);
    return n;
}

}  // namespace varnel
