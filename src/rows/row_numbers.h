// RowNumbers: the numbers a row's cells stand for, read as the comet file writer reads them,
// shared by the criteria, the listing and the window.
#pragma once

#include <array>

#include "cometfile/comet_record.h"
#include "ephemeris/orbit.h"
#include "numbers/number_text.h"
#include "table/cell_set.h"
#include "table/comet_table.h"

namespace varnel {

// The numbers a row's cells stand for, read the way the comet file writer reads them
// (Year and Month rounded to whole numbers). A cell is unusable when it is not a
// number, or not one its value can take: a month outside 1 to 12, a negative
// eccentricity, a perihelion distance that is not positive.
struct RowNumbers {
    OrbitalElements orbit;  // perihelion time as a TT Julian date
    double absoluteMagnitude = 0;
    double slope = 0;
    CellSet unusable;  // of the cells asked for; the values made from them are 0
};

// What each cell's text reads as (parseReal), for whoever needs a row's numbers for more
// than one purpose: read once, they serve the orbit and what is printed alike.
struct CellNumbers {
    std::array<Converted<double>, CometTexts::cellCount> cells;

    const Converted<double>& cell(int k) const { return cells[static_cast<std::size_t>(k - 1)]; }
};

// Reads only the cells in `wanted`; the others are left empty.
CellNumbers cellNumbers(const CometTexts& comet, CellSet wanted);

// Reads only the cells in `wanted`.
RowNumbers rowNumbers(const CellNumbers& cells, CellSet wanted);
inline RowNumbers rowNumbers(const CometTexts& comet, CellSet wanted) {
    return rowNumbers(cellNumbers(comet, wanted), wanted);
}

// The numbers of a comet file's record as it holds them, every cell wanted: the same as
// those of its texts, except that a text carries 15 significant digits and the record
// all of a double's. A value that is not finite is unusable, as its empty text would be.
RowNumbers recordNumbers(const RecordBuffer& record);

}  // namespace varnel
