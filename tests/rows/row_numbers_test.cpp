// Tests of reading a row's cells and a comet file's records into numbers.
#include "rows/row_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cometfile/comet_reader.h"

using namespace varnel;

namespace {

// Hale-Bopp's elements as a comet file holds them.
RecordBuffer haleBopp() {
    RecordBuffer r;
    r.periYear = 1997;
    r.periMonth = 3;
    r.periDay = 29.0284;
    r.eccentricity = 0.994895;
    r.periDistance = 0.925995;
    r.inclination = 89.7335;
    r.ascendingNode = 281.8097;
    r.argPerihelion = 130.7313;
    r.magnitude = -2.0;
    r.slopeScaled = 10.0;
    return r;
}

void expectSameNumbers(const RowNumbers& a, const RowNumbers& b) {
    EXPECT_EQ(a.unusable, b.unusable);
    EXPECT_EQ(a.orbit.perihelionTime, b.orbit.perihelionTime);
    EXPECT_EQ(a.orbit.perihelionDistance, b.orbit.perihelionDistance);
    EXPECT_EQ(a.orbit.eccentricity, b.orbit.eccentricity);
    EXPECT_EQ(a.orbit.inclination, b.orbit.inclination);
    EXPECT_EQ(a.orbit.ascendingNode, b.orbit.ascendingNode);
    EXPECT_EQ(a.orbit.argPerihelion, b.orbit.argPerihelion);
    EXPECT_EQ(a.absoluteMagnitude, b.absoluteMagnitude);
    EXPECT_EQ(a.slope, b.slope);
}

RowNumbers numbersOfTexts(const RecordBuffer& r) {
    const RecordTexts texts(r);
    return rowNumbers(texts.texts(), orbitCells | brightnessCells);
}

}  // namespace

TEST(RecordNumbers, AreWhatTheRecordsTextsReadAsAndTheSameCellsAreUnusable) {
    struct Case {
        const char* what;
        void (*change)(RecordBuffer&);
        CellSet unusable;
    };
    const Case cases[] = {
        {"short decimals", [](RecordBuffer&) {}, {}},
        {"month 0", [](RecordBuffer& r) { r.periMonth = 0; }, {column::month}},
        {"month 13", [](RecordBuffer& r) { r.periMonth = 13; }, {column::month}},
        {"day NaN",
         [](RecordBuffer& r) { r.periDay = std::numeric_limits<double>::quiet_NaN(); },
         {column::day}},
        {"negative e", [](RecordBuffer& r) { r.eccentricity = -0.5; }, {column::eccentricity}},
        {"q zero", [](RecordBuffer& r) { r.periDistance = 0; }, {column::perihelion}},
        {"node infinite",
         [](RecordBuffer& r) { r.ascendingNode = std::numeric_limits<double>::infinity(); },
         {column::longitude}},
        {"magnitude NaN",
         [](RecordBuffer& r) { r.magnitude = std::numeric_limits<double>::quiet_NaN(); },
         {column::magnitude}},
        {"slope -infinite",
         [](RecordBuffer& r) { r.slopeScaled = -std::numeric_limits<double>::infinity(); },
         {column::slope}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordBuffer r = haleBopp();
        c.change(r);
        const RowNumbers n = recordNumbers(r);
        EXPECT_EQ(n.unusable, c.unusable);
        expectSameNumbers(n, numbersOfTexts(r));
    }
}

TEST(RecordNumbers, KeepTheDigitsThatTheFifteenDigitTextsLeaveOut) {
    RecordBuffer r = haleBopp();
    r.periDistance = 0.1 + 0.2;  // 0.30000000000000004, shown as 0.3
    r.slopeScaled = 1.0 / 3.0;
    const RowNumbers n = recordNumbers(r);
    EXPECT_EQ(n.orbit.perihelionDistance, 0.1 + 0.2);
    EXPECT_EQ(numbersOfTexts(r).orbit.perihelionDistance, 0.3);
    EXPECT_EQ(n.slope, 1.0 / 3.0 / 2.5);
    EXPECT_TRUE(n.unusable.empty());
}
