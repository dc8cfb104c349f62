// Tests of the criteria: each condition, the cells it needs, and the verdict.
#include "selection/criteria.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "ephemeris/time_scales.h"
#include "rows/comet_ephemeris.h"
#include "selection/criteria_text.h"
#include "selection/prepared_comets.h"
#include "support/fixtures.h"

using namespace varnel;

namespace {

// Year, Month, Day, Eccentricity, Perihelion, Inclination, Longitude, Arg Peri,
// Magnitude, Slope.
const std::vector<std::pair<std::string, std::array<std::string, 10>>> comets = {
    {"C/1995 O1 Hale-Bopp ",
     {"1997", "03", "29.0284", "0.994895", "0.925995", "89.7335", "281.8097", "130.7313", "-2.0",
      "4.0"}},
    {"P/1996 R2 Lagerkvist",
     {"2026", "06", "30.9", "0.313859", "2.587013", "2.5998", "39.9880", "333.5666", "11.5",
      "4.0"}},
    {"2P/Encke",
     {"2026", "07", "01.0", "0.8471", "0.3302", "11.35", "334.1", "187.2", "14.0", "2.0"}},
    {"C/2023 A3 Tsuchinshan",
     {"2024", "09", "27.7", "1.0001", "0.3914", "139.11", "21.56", "308.49", "5.0", "4.0"}},
    {"C/2099 X1 Damaged", {"2026", "07", "x", "0.5", "1.0", "10", "20", "30", "10.0", "4.0"}},
};

CometTable cometTable() {
    CometTable table;
    for (const auto& [name, cells] : comets) {
        test::fillRow(table.Add(), name, cells, false);
    }
    return table;
}

const double someMoment = *julianDateTtFromUtc({2026, 7, 4, 21, 0, 0});

// The rows the criteria choose, judged from the rows' texts; judged from their prepared
// comets they must be the same.
std::vector<std::int32_t> matching(const Criteria& criteria, const CometTable& table) {
    Selector selector(criteria, someMoment);
    const TableSelection fromTexts = selectRows(table, selector);
    PreparedTable prepared;
    Selector again(criteria, someMoment);
    const TableSelection fromPrepared = selectRows(table, prepared.comets(table), again, 1);
    EXPECT_EQ(fromPrepared.matchingRows, fromTexts.matchingRows);
    EXPECT_EQ(fromPrepared.unjudged.message(), fromTexts.unjudged.message());
    return fromTexts.matchingRows;
}

}  // namespace

TEST(Criteria, EachCriterionAloneAndTogether) {
    struct Case {
        const char* what;
        Criteria criteria;
        std::vector<std::int32_t> rows;
    };
    auto with = [](auto set) {
        Criteria c;
        set(c);
        return c;
    };
    const std::vector<Case> cases = {
        {"none: every comet", {}, {1, 2, 3, 4, 5}},
        {"name, any case", with([](Criteria& c) { c.nameContains = "HALE-bopp"; }), {1}},
        {"name with a space inside", with([](Criteria& c) { c.nameContains = "1995 o1"; }), {1}},
        {"name with the spaces around it", with([](Criteria& c) { c.nameContains = "Bopp "; }), {}},
        {"empty name", with([](Criteria& c) { c.nameContains = ""; }), {1, 2, 3, 4, 5}},
        {"perihelion to a day, whatever its hour",
         with([](Criteria& c) {
             c.perihelionTo = CalendarMoment{2026, 6, 30};
         }),
         {1, 2, 4}},
        {"perihelion from a day, from its first instant",
         with([](Criteria& c) {
             c.perihelionFrom = CalendarMoment{2026, 7, 1};
         }),
         {3}},
        {"perihelion on one day",
         with([](Criteria& c) {
             c.perihelionFrom = CalendarMoment{2026, 6, 30};
             c.perihelionTo = CalendarMoment{2026, 6, 30};
         }),
         {2}},
        {"q at most, the limit included",
         with([](Criteria& c) { c.maxPerihelionDistance = 0.3914; }),
         {3, 4}},
        {"absolute magnitude at most",
         with([](Criteria& c) { c.maxAbsoluteMagnitude = 5; }),
         {1, 4}},
        {"all of them at once",
         with([](Criteria& c) {
             c.nameContains = "p";
             c.maxPerihelionDistance = 1;
         }),
         {1, 3}},
    };
    const CometTable table = cometTable();
    for (const Case& c : cases) {
        EXPECT_EQ(matching(c.criteria, table), c.rows) << c.what;
    }
}

TEST(Criteria, ACometWithoutTheNumbersACriterionNeedsDoesNotMatchAndIsTold) {
    const CometTable table = cometTable();
    Criteria dates;
    dates.perihelionFrom = CalendarMoment{2026, 1, 1};
    Selector selector(dates, someMoment);
    const TableSelection s = selectRows(table, selector);
    EXPECT_EQ(s.matchingRows, (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(s.unjudged.count(), 1u);
    EXPECT_EQ(s.unjudged.message(),
              "1 comet does not match because cells it needs do not hold usable numbers: "
              "\"C/2099 X1 Damaged\" (Day).");

    // A criterion that does not read the damaged cell judges the comet as usual.
    Criteria q;
    q.maxPerihelionDistance = 1;
    Selector byDistance(q, someMoment);
    EXPECT_EQ(selectRows(table, byDistance).matchingRows, (std::vector<std::int32_t>{1, 3, 4, 5}));
}

TEST(Criteria, CellsThatAreNumbersButNoValueTheyCanTake) {
    struct Case {
        int cell;
        std::string text;
    };
    const std::vector<Case> cases = {
        {1, ""},   {2, "13"},    {2, "0"}, {3, "nan"}, {4, "-0.1"},   {5, "0"},
        {5, "-1"}, {6, "1e999"}, {7, "x"}, {8, " "},   {9, "bright"}, {10, "inf"},
    };
    for (const Case& c : cases) {
        CometTable table;
        test::fillRow(table.Add(), "C/2020 F3 NEOWISE", comets[1].second, false);
        table.Item(1)->setSubItems(c.cell, c.text);
        Criteria criteria;
        criteria.maxEstimatedMagnitude = 99;
        Selector selector(criteria, someMoment);
        const Verdict v = selector.judge(*table.Item(1));
        EXPECT_FALSE(v.matches) << c.cell << " " << c.text;
        EXPECT_EQ(v.unusable, CellSet{c.cell}) << c.cell << " " << c.text;
    }
}

TEST(Criteria, TellsTenCometsByNameAndCountsTheRest) {
    UnjudgedComets unjudged;
    for (int i = 1; i <= 12; ++i) {
        unjudged.add("C" + std::to_string(i), i == 2 ? CellSet{1, 5} : CellSet{3});
    }
    EXPECT_EQ(unjudged.message(),
              "12 comets do not match because cells they need do not hold usable numbers: "
              "\"C1\" (Day), \"C2\" (Year, Perihelion), \"C3\" (Day), \"C4\" (Day), "
              "\"C5\" (Day), \"C6\" (Day), \"C7\" (Day), \"C8\" (Day), \"C9\" (Day), "
              "\"C10\" (Day) and 2 more.");
    EXPECT_EQ(UnjudgedComets().message(), "");
}

TEST(Criteria, BrightnessAndElongationAtTheMomentAgreeWithTheEphemeris) {
    const CometTable table = cometTable();
    const ObservingMoment moment(someMoment);
    for (std::int32_t i = 1; i <= 4; ++i) {
        const CometRow& row = *table.Item(i);
        const CometEphemeris e = cometEphemeris(row, moment);
        ASSERT_TRUE(e.estimatedMagnitude) << row.Text();
        auto verdictFor = [&](auto set) {
            Criteria c;
            set(c);
            return Selector(c, someMoment).judge(row).matches;
        };
        const double m = *e.estimatedMagnitude;
        const double elongation = e.sighting->elongation;
        EXPECT_TRUE(verdictFor([&](Criteria& c) { c.maxEstimatedMagnitude = m; })) << row.Text();
        EXPECT_FALSE(verdictFor([&](Criteria& c) { c.maxEstimatedMagnitude = m - 1e-9; }))
            << row.Text();
        EXPECT_TRUE(verdictFor([&](Criteria& c) { c.minElongation = elongation; })) << row.Text();
        EXPECT_FALSE(verdictFor([&](Criteria& c) { c.minElongation = elongation + 1e-9; }))
            << row.Text();
    }
}

TEST(Criteria, SameCometsAsACometFileAndThoseNotInTheList) {
    auto file = std::make_shared<CometTable>();
    test::fillRow(file->Add(), std::string("C/1995 O1 Hale-Bopp\0\0", 21), {}, false);
    test::fillRow(file->Add(), std::string("2P/Encke\0\0\0\0\0\0\0\0\0\0\0\0\0", 21), {}, false);
    test::fillRow(file->Add(), "C/2030 Z9 Gone", {}, false);
    const CometTable table = cometTable();

    Criteria same;
    same.sameCometsAs = designationsOf(*file);
    Selector selector(same, someMoment);
    EXPECT_EQ(selectRows(table, selector).matchingRows, (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(selector.sameCometsNotFound(), std::vector<std::string>{"C/2030 Z9 Gone"});

    // A comet the other criteria leave out is still in the list.
    same.maxPerihelionDistance = 0.1;
    Selector strict(same, someMoment);
    EXPECT_TRUE(selectRows(table, strict).matchingRows.empty());
    EXPECT_EQ(strict.sameCometsNotFound(), std::vector<std::string>{"C/2030 Z9 Gone"});

    EXPECT_EQ(describeNotInList({"C/2030 Z9 Gone"}, "Varnel Comets"),
              "1 comet of \"Varnel Comets\" is not in the list: C/2030 Z9 Gone.");
    EXPECT_EQ(describeNotInList({"A", "B"}, "old"),
              "2 comets of \"old\" are not in the list: A, B.");
    EXPECT_EQ(describeNotInList({}, "old"), "");
    // Millions missing are named a few and counted, in a sentence of a line.
    EXPECT_EQ(describeNotInList({"A", "B"}, "old", 2000000),
              "2000000 comets of \"old\" are not in the list: A, B and 1999998 more.");
    EXPECT_EQ(strict.sameCometsNotFoundCount(), 1u);
    EXPECT_TRUE(strict.sameCometsNotFound(0).empty());
}

TEST(CometEphemeris, LeavesOutOnlyWhatTheUnusableCellsAreNeededFor) {
    const ObservingMoment moment(someMoment);
    CometRow row;
    test::fillRow(row, "P/1996 R2", comets[1].second, false);
    const CometEphemeris whole = cometEphemeris(row, moment);
    EXPECT_TRUE(whole.sighting && whole.estimatedMagnitude);
    EXPECT_TRUE(whole.unusable.empty());

    row.setSubItems(10, "?");
    const CometEphemeris noSlope = cometEphemeris(row, moment);
    ASSERT_TRUE(noSlope.sighting);
    EXPECT_EQ(noSlope.sighting->earthDistance, whole.sighting->earthDistance);
    EXPECT_FALSE(noSlope.estimatedMagnitude);
    EXPECT_EQ(noSlope.unusable, CellSet{10});

    row.setSubItems(8, "");
    const CometEphemeris noOrbit = cometEphemeris(row, moment);
    EXPECT_FALSE(noOrbit.sighting);
    EXPECT_FALSE(noOrbit.estimatedMagnitude);
    EXPECT_EQ(noOrbit.unusable, (CellSet{8, 10}));
}

TEST(Criteria, NamesCompareWithoutCaseInEveryLetterOfWindows1252) {
    const struct {
        const char* name;
        const char* wanted;
    } matching[] = {
        {"C/2031 A1 Škoda", "ŠKODA"},    {"C/2031 A1 Škoda", "škoda"},
        {"C/2032 B2 Œuvre", "œUVRE"},    {"C/2033 C3 Žižek", "ŽIŽEK"},
        {"C/2034 D4 Ÿves", "ÿves"},      {"C/1942 EA Väisälä", "VÄISÄLÄ"},
        {"C/2035 E5 Straße", "STRASSE"}, {"C/2036 F6 Þór", "þÓR"},
    };
    CometRow row;
    for (const auto& m : matching) {
        Criteria criteria;
        criteria.nameContains = m.wanted;
        Selector selector(criteria, 0);
        row.setText(m.name);
        EXPECT_TRUE(selector.judge(row).matches) << m.name << " / " << m.wanted;
    }
    Criteria criteria;
    criteria.nameContains = "s";  // not a folded caron, nor a multiplication sign
    Selector selector(criteria, 0);
    for (const char* other : {"Ša", "×Ÿ"}) {
        row.setText(other);
        EXPECT_FALSE(selector.judge(row).matches) << other;
    }
}

TEST(CriteriaText, DatesInTheirOneFormAndMomentsInTheFormsScriptsPrint) {
    EXPECT_EQ(parseCalendarDate("2026-06-30"), (CalendarMoment{2026, 6, 30}));
    EXPECT_EQ(parseCalendarDate("2024-02-29"), (CalendarMoment{2024, 2, 29}));
    for (const char* bad :
         {"2026-6-30", "2026-06-31", "2025-02-29", "1900-02-29", "2026/06/30", "2026-06-30 ",
          "26-06-30", "2026-00-10", "2026-13-01", "", "+026-06-30", "2026-06-3x"}) {
        EXPECT_FALSE(parseCalendarDate(bad)) << bad;
    }
    // The forms scripts print, each read as the moment in UT.
    const struct {
        const char* text;
        CalendarMoment ut;
    } moments[] = {
        {"2026-12-19", {2026, 12, 19, 0, 0, 0}},
        {"2026-12-19T21:30", {2026, 12, 19, 21, 30, 0}},
        {"2026-12-19 21:30", {2026, 12, 19, 21, 30, 0}},
        {"2026-12-19T21:00Z", {2026, 12, 19, 21, 0, 0}},
        {"2026-12-19T21:00:30", {2026, 12, 19, 21, 0, 30}},
        {"2026-12-19T21:00:30.25Z", {2026, 12, 19, 21, 0, 30.25}},
        {"2026-12-19T22:00+01:00", {2026, 12, 19, 21, 0, 0}},
        {"2026-12-19T16:30-0430", {2026, 12, 19, 21, 0, 0}},
        {"2026-12-19T16:00:05-05", {2026, 12, 19, 21, 0, 5}},
        // Offsets that move the moment into another day, month or year.
        {"2026-12-20T00:30+01:00", {2026, 12, 19, 23, 30, 0}},
        {"2026-12-31T23:00-02:00", {2027, 1, 1, 1, 0, 0}},
        {"2024-03-01T01:00+05:30", {2024, 2, 29, 19, 30, 0}},
        {"2026-01-01T00:00:00+14:00", {2025, 12, 31, 10, 0, 0}},
    };
    for (const auto& m : moments) {
        const auto read = parseMoment(m.text);
        ASSERT_TRUE(read) << m.text;
        EXPECT_EQ((std::tuple(read->year, read->month, read->day, read->hour, read->minute,
                              read->second)),
                  std::tuple(m.ut.year, m.ut.month, m.ut.day, m.ut.hour, m.ut.minute, m.ut.second))
            << m.text;
    }
    for (const char* bad :
         {"2026-12-19T24:00", "2026-12-19T21:60", "2026-12-19T21", "2026-12-19T21:30:60",
          "2026-12-19T2:30", "2026-12-32T01:00", "2026-12-19t21:30", "2026-12-19T21:30:",
          "2026-12-19T21:30:0", "2026-12-19T21:30:00.", "2026-12-19T21:30 ", "2026-12-19T21:30+1",
          "2026-12-19T21:30+01:", "2026-12-19T21:30+24:00", "2026-12-19T21:30+01:60",
          "2026-12-19T21:30UTC", "2026-12-19T21:30ZZ", "2026-12-19  21:30", "2026-12-19T"}) {
        EXPECT_FALSE(parseMoment(bad)) << bad;
    }
}

namespace {

// `count` rows made from the comets above: perihelia spread over the years, and every
// 97th row with a cell that is no number.
CometTable manyComets(int count) {
    CometTable table;
    for (int i = 0; i < count; ++i) {
        const auto& [name, texts] = comets[static_cast<std::size_t>(i) % 4];
        std::array<std::string, 10> cells = texts;
        cells[0] = std::to_string(1990 + i % 70);
        cells[8] = std::to_string(i % 17);
        if (i % 97 == 0) {
            cells[static_cast<std::size_t>(i / 97) % 10] = "?";
        }
        test::fillRow(table.Add(), name + " " + std::to_string(i), cells, false);
    }
    return table;
}

}  // namespace

TEST(Criteria, PreparedCometsOnSeveralThreadsChooseAndTellAsTheTextsDo) {
    const CometTable table = manyComets(20000);
    auto file = std::make_shared<CometTable>();
    test::fillRow(file->Add(), "2P/Encke", {}, false);
    test::fillRow(file->Add(), "C/2030 Z9 Gone", {}, false);
    auto with = [](auto set) {
        Criteria c;
        set(c);
        return c;
    };
    const std::vector<Criteria> cases = {
        with([](Criteria& c) {
            c.maxEstimatedMagnitude = 12;
            c.minElongation = 30;
        }),
        with([](Criteria& c) {
            c.nameContains = "encke 1";
            c.maxPerihelionDistance = 0.5;
        }),
        with([](Criteria& c) {
            c.perihelionFrom = CalendarMoment{2000, 1, 1};
            c.maxAbsoluteMagnitude = 8;
        }),
        with([&file](Criteria& c) {
            c.sameCometsAs = designationsOf(*file);
            c.maxEstimatedMagnitude = 14;
        }),
    };
    PreparedTable prepared(4);
    for (std::size_t k = 0; k < cases.size(); ++k) {
        Selector fromTexts(cases[k], someMoment);
        const TableSelection expected = selectRows(table, fromTexts);
        ASSERT_FALSE(expected.matchingRows.empty()) << k;
        ASSERT_GT(expected.unjudged.count(), 0u) << k;
        for (unsigned threads : {1u, 2u, 7u}) {
            Selector selector(cases[k], someMoment);
            const TableSelection s = selectRows(table, prepared.comets(table), selector, threads);
            EXPECT_EQ(s.matchingRows, expected.matchingRows) << k << " on " << threads;
            EXPECT_EQ(s.unjudged.count(), expected.unjudged.count()) << k << " on " << threads;
            EXPECT_EQ(s.unjudged.message(), expected.unjudged.message()) << k << " on " << threads;
            EXPECT_EQ(selector.sameCometsNotFound(), fromTexts.sameCometsNotFound()) << k;
        }
    }
}

TEST(PreparedTable, PreparesRowsAppendedSinceAndAllAgainOnceTheyAreReplaced) {
    CometTable table = manyComets(3);
    PreparedTable prepared;
    ASSERT_EQ(prepared.comets(table).size(), 3u);
    EXPECT_EQ(prepared.comets(table)[1].perihelionDistance, 2.587013);
    EXPECT_TRUE(prepared.comets(table)[1].orbit);

    CometTable more = manyComets(98);
    table.append(std::move(more));
    const std::vector<PreparedComet>& comets = prepared.comets(table);
    ASSERT_EQ(comets.size(), 101u);
    EXPECT_EQ(comets[3].unusable, CellSet{1}) << "the first of the rows appended";
    EXPECT_FALSE(comets[3].orbit);
    EXPECT_EQ(comets[100].unusable, CellSet{2});

    // Rows replaced by as many others are read again only when told.
    table.Item(2)->setSubItems(column::perihelion, "0.5");
    EXPECT_EQ(prepared.comets(table)[1].perihelionDistance, 2.587013);
    prepared.forgetAll();
    EXPECT_EQ(prepared.comets(table)[1].perihelionDistance, 0.5);
}
