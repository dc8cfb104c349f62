// Reading a row's cells, or a comet file's record, into its orbit and brightness.
#include "rows/row_numbers.h"

#include <cmath>

#include "cometfile/scaled_slope.h"
#include "ephemeris/time_scales.h"

namespace varnel {

namespace {

// Takes cell k's number into `value` when it is wanted; marks it unusable when it is
// not a number or fails `valid`.
template <typename Valid>
void takeCell(const CellNumbers& cells, int k, CellSet wanted, double& value, RowNumbers& numbers,
              Valid valid) {
    // A cell that is not wanted is neither taken nor marked, so its value keeps what it started
    // with.
    if (!wanted.contains(k)) {
        return;
    }
    const Converted<double>& cell = cells.cell(k);
    // The problem is tested first, because a cell that did not read has no number for `valid` to
    // judge. On failure `value` stays untouched, and the mark in `unusable` is what tells the
    // caller not to use it.
    if (cell.problem || !valid(cell.value)) {
        numbers.unusable.add(k);
        return;
    }
    value = cell.value;
}

bool anyNumber(double) {
    return true;
}

bool isMonth(std::int32_t month) {
    return month >= 1 && month <= 12;
}

// The perihelion time of a date read already; Year unusable too for a year before the
// Julian period.
void takePerihelionDate(const Converted<std::int32_t>& year, const Converted<std::int32_t>& month,
                        const Converted<double>& day, RowNumbers& n) {
    // The three parts are tested without returning early, so a date with both a bad month and a
    // bad day has both marked.
    if (year.problem) {
        n.unusable.add(column::year);
    }
    if (month.problem || !isMonth(month.value)) {
        n.unusable.add(column::month);
    }
    if (day.problem) {
        n.unusable.add(column::day);
    }
    // The conversion needs all three parts, so one bad part leaves the perihelion time unset.
    if (!(n.unusable & perihelionDateCells).empty()) {
        return;
    }
    if (const auto jd = julianDate(year.value, month.value, day.value)) {
        n.orbit.perihelionTime = *jd;
    } else {
        n.unusable.add(column::year);
    }
}

// Every cell but the date's.
void takeElements(const CellNumbers& cells, CellSet wanted, RowNumbers& n) {
    OrbitalElements& o = n.orbit;
    // Parabolas and hyperbolas are let in: 1 and 1.2 pass, -0.1 does not.
    takeCell(cells, column::eccentricity, wanted, o.eccentricity, n,
             [](double e) { return e >= 0; });
    takeCell(cells, column::perihelion, wanted, o.perihelionDistance, n,
             [](double q) { return q > 0; });
    takeCell(cells, column::inclination, wanted, o.inclination, n, anyNumber);
    takeCell(cells, column::longitude, wanted, o.ascendingNode, n, anyNumber);
    takeCell(cells, column::argPeri, wanted, o.argPerihelion, n, anyNumber);
    takeCell(cells, column::magnitude, wanted, n.absoluteMagnitude, n, anyNumber);
    takeCell(cells, column::slope, wanted, n.slope, n, anyNumber);
}

}  // namespace

// Cell numbers start at 1 and the array at 0, so cell k is kept at index k - 1.
CellNumbers cellNumbers(const CometTexts& comet, CellSet wanted) {
    CellNumbers cells;
    for (int k = 1; k <= CometTexts::cellCount; ++k) {
        if (wanted.contains(k)) {
            cells.cells[static_cast<std::size_t>(k - 1)] = parseReal(comet.cell(k));
        }
    }
    return cells;
}

RowNumbers rowNumbers(const CellNumbers& cells, CellSet wanted) {
    RowNumbers n;
    // Wanting one date cell brings in all three, so `cells` must have been read with the whole of
    // perihelionDateCells. The day keeps its fraction, while year and month are made whole.
    if (!(wanted & perihelionDateCells).empty()) {
        takePerihelionDate(wholeNumberOf(cells.cell(column::year)),
                           wholeNumberOf(cells.cell(column::month)), cells.cell(column::day), n);
    }
    takeElements(cells, wanted, n);
    return n;
}

RowNumbers recordNumbers(const RecordBuffer& r) {
    CellNumbers cells;
    const auto put = [&cells](int k, double value) {
        // A NaN or an infinity becomes a cell with a problem, so takeCell refuses it by the same
        // path as an unreadable text.
        cells.cells[static_cast<std::size_t>(k - 1)] =
            std::isfinite(value) ? Converted<double>{value, std::nullopt}
                                 : Converted<double>{0, NumberProblem::empty};
    };
    put(column::day, r.periDay);
    put(column::eccentricity, r.eccentricity);
    put(column::perihelion, r.periDistance);
    put(column::inclination, r.inclination);
    put(column::longitude, r.ascendingNode);
    put(column::argPeri, r.argPerihelion);
    put(column::magnitude, r.magnitude);
    put(column::slope, slopeOfScaled(r.slopeScaled));
    RowNumbers n;
    // Year and month are whole numbers in the record already and bypass `cells`; the month still
    // has its range checked.
    takePerihelionDate({r.periYear, std::nullopt}, {r.periMonth, std::nullopt},
                       cells.cell(column::day), n);
    // The date cells in this set have no effect here, as takeElements does not look at them.
    takeElements(cells, orbitCells | brightnessCells, n);
    return n;
}

}  // namespace varnel
