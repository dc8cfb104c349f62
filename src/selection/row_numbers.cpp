/*
 * Turns a comet's cells into the numbers of its orbit and brightness, along with the set of cells
 * that could not be used. Cells come either from texts, through cellNumbers, or from a record,
 * through recordNumbers; both fill a CellNumbers that rowNumbers then checks, so the two sources
 * obey the same rules. A cell that fails leaves its number at the initial value, so callers must
 * look at `unusable` before they rely on a number. The cells wanted of rowNumbers should be among
 * those already read into the CellNumbers.
 */
#include "selection/row_numbers.h"

#include <cmath>

#include "ephemeris/time_scales.h"

namespace varnel {

namespace {

// Takes cell k's number into `value` when it is wanted; marks it unusable when it is
// not a number or fails `valid`.
template <typename Valid>
void takeCell(const CellNumbers& cells, int k, CellSet wanted, double& value, RowNumbers& numbers,
              Valid valid) {
    // An unwanted cell is not even reported, however bad its content.
    if (!wanted.contains(k)) {
        return;
    }
    const Converted<double>& cell = cells.cell(k);
    // The problem is tested first, so `valid` sees only numbers that were really read.
    if (cell.problem || !valid(cell.value)) {
        numbers.unusable.add(k);
        return;
    }
    value = cell.value;
}

// For cells where any number read will do: angles are not held to a range, and a magnitude may be
// negative.
bool anyNumber(double) {
    return true;
}

bool isMonth(std::int32_t month) {
    return month >= 1 && month <= 12;
}

// The perihelion time of a date already read; Year unusable for a year before the
// Julian period.
void takePerihelionTime(std::int32_t year, std::int32_t month, double day, RowNumbers& n) {
    if (const auto jd = julianDate(year, month, day)) {
        n.orbit.perihelionTime = *jd;
    } else {
        n.unusable.add(column::year);
    }
}

}  // namespace

CellNumbers cellNumbers(const CometTexts& comet, CellSet wanted) {
    CellNumbers cells;
    for (int k = 1; k <= CometTexts::cellCount; ++k) {
        if (wanted.contains(k)) {
            // Cells count from 1 and the array from 0, so cell 1 goes to index 0.
            cells.cells[static_cast<std::size_t>(k - 1)] = parseReal(comet.cell(k));
        }
    }
    return cells;
}

RowNumbers rowNumbers(const CellNumbers& cells, CellSet wanted) {
    RowNumbers n;
    OrbitalElements& o = n.orbit;
    // Wanting any one of the date cells has all three judged, since the perihelion time needs them
    // together.
    if (!(wanted & perihelionDateCells).empty()) {
        const Converted<double>& yearCell = cells.cell(column::year);
        const Converted<double>& monthCell = cells.cell(column::month);
        // A problem met in reading is carried over, so wholeNumberOf is asked only about a number
        // that was read.
        const Converted<std::int32_t> year = yearCell.problem
                                                 ? Converted<std::int32_t>{0, yearCell.problem}
                                                 : wholeNumberOf(yearCell.value);
        const Converted<std::int32_t> month = monthCell.problem
                                                  ? Converted<std::int32_t>{0, monthCell.problem}
                                                  : wholeNumberOf(monthCell.value);
        // The day stays a real number, its fraction being the time of day: 1.5 is half a day after
        // 1.0.
        const Converted<double>& day = cells.cell(column::day);
        if (year.problem) {
            n.unusable.add(column::year);
        }
        if (month.problem || !isMonth(month.value)) {
            n.unusable.add(column::month);
        }
        if (day.problem) {
            n.unusable.add(column::day);
        }
        // The date is converted only when all three parts are usable; each bad part has been
        // marked by itself above, so several can be reported at once.
        if ((n.unusable & perihelionDateCells).empty()) {
            takePerihelionTime(year.value, month.value, day.value, n);
        }
    }
    // An eccentricity of 0 is accepted, as are 1 and more for open orbits. A perihelion distance
    // of 0 is not. NaN fails both comparisons.
    takeCell(cells, column::eccentricity, wanted, o.eccentricity, n,
             [](double e) { return e >= 0; });
    takeCell(cells, column::perihelion, wanted, o.perihelionDistance, n,
             [](double q) { return q > 0; });
    takeCell(cells, column::inclination, wanted, o.inclination, n, anyNumber);
    takeCell(cells, column::longitude, wanted, o.ascendingNode, n, anyNumber);
    takeCell(cells, column::argPeri, wanted, o.argPerihelion, n, anyNumber);
    takeCell(cells, column::magnitude, wanted, n.absoluteMagnitude, n, anyNumber);
    takeCell(cells, column::slope, wanted, n.slope, n, anyNumber);
    return n;
}

RowNumbers recordNumbers(const RecordBuffer& r) {
    CellNumbers cells;
    // A record holds numbers, not texts, so a NaN or an infinity is passed on as an empty cell;
    // rowNumbers then marks it unusable just as it would an empty text.
    const auto put = [&cells](int k, double value) {
        cells.cells[static_cast<std::size_t>(k - 1)] =
            std::isfinite(value) ? Converted<double>{value, std::nullopt}
                                 : Converted<double>{0, NumberProblem::empty};
    };
    put(column::year, r.periYear);
    put(column::month, r.periMonth);
    put(column::day, r.periDay);
    put(column::eccentricity, r.eccentricity);
    put(column::perihelion, r.periDistance);
    put(column::inclination, r.inclination);
    put(column::longitude, r.ascendingNode);
    put(column::argPeri, r.argPerihelion);
    put(column::magnitude, r.magnitude);
    // The record keeps the slope scaled, so it is converted before the check for a finite value.
    put(column::slope, slopeOfScaled(r.slopeScaled));
    return rowNumbers(cells, orbitCells | brightnessCells);
}

}  // namespace varnel
