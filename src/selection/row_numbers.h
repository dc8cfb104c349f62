#pragma once

#include "ephemeris/orbit.h"
#include "selection/cell_set.h"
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

// Reads only the cells in `wanted`.
RowNumbers rowNumbers(const CometTexts& comet, CellSet wanted);

}  // namespace varnel
