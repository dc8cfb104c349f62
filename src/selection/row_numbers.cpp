#include "selection/row_numbers.h"

#include "cometfile/number_text.h"
#include "ephemeris/time_scales.h"

namespace varnel {

namespace {

// Reads cell k into `value` when it is wanted; marks it unusable when it is not a
// number or fails `valid`.
template <typename Valid>
void readCell(const CometRow& row, int k, CellSet wanted, double& value, RowNumbers& numbers,
              Valid valid) {
    if (!wanted.contains(k)) {
        return;
    }
    const Converted<double> cell = parseReal(row.SubItems(k));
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

RowNumbers rowNumbers(const CometRow& row, CellSet wanted) {
    RowNumbers n;
    OrbitalElements& o = n.orbit;
    if (!(wanted & perihelionDateCells).empty()) {
        const Converted<std::int32_t> year = parseWholeNumber(row.SubItems(1));
        const Converted<std::int32_t> month = parseWholeNumber(row.SubItems(2));
        const Converted<double> day = parseReal(row.SubItems(3));
        if (year.problem) {
            n.unusable.add(1);
        }
        if (month.problem || month.value < 1 || month.value > 12) {
            n.unusable.add(2);
        }
        if (day.problem) {
            n.unusable.add(3);
        }
        if ((n.unusable & perihelionDateCells).empty()) {
            if (const auto jd = julianDate(year.value, month.value, day.value)) {
                o.perihelionTime = *jd;
            } else {
                n.unusable.add(1);  // a year before the Julian period
            }
        }
    }
    readCell(row, 4, wanted, o.eccentricity, n, [](double e) { return e >= 0; });
    readCell(row, 5, wanted, o.perihelionDistance, n, [](double q) { return q > 0; });
    readCell(row, 6, wanted, o.inclination, n, anyNumber);
    readCell(row, 7, wanted, o.ascendingNode, n, anyNumber);
    readCell(row, 8, wanted, o.argPerihelion, n, anyNumber);
    readCell(row, 9, wanted, n.absoluteMagnitude, n, anyNumber);
    readCell(row, 10, wanted, n.slope, n, anyNumber);
    return n;
}

}  // namespace varnel
