/*
 * Checks how observing criteria judge and rank a comet, how the brightest are picked from ranks,
 * and how a place is read from text and checked for range. The judging tests share a table of
 * three comets and build an ObservingJudge from criteria and a moment, then observe rows by their
 * number. With observing conditions the judge works from a span of nights; without them it has no
 * span and ranks by an estimate alone. The remaining tests call their functions directly on small
 * tables of cases.
 */
#include "selection/observing_criteria.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ephemeris/time_scales.h"
#include "support/fixtures.h"
#include "table/comet_table.h"

using namespace varnel;

namespace {

// Hale-Bopp at its best, in the evenings of spring 1997; a comet whose slope is not a
// number; one whose orbit is not.
CometTable cometTable() {
    // The tests address these rows by position, counted from 1: Item(1) is complete, Item(2) lacks
    // a usable slope and Item(3) a usable day. Adding a row in between would shift what they
    // check.
    CometTable table;
    test::fillRow(table.Add(), "C/1995 O1 Hale-Bopp",
                  {"1997", "03", "29.0284", "0.994895", "0.925995", "89.7335", "281.8097",
                   "130.7313", "-2.0", "4.0"},
                  false);
    test::fillRow(table.Add(), "C/1995 O1 No slope",
                  {"1997", "03", "29.0284", "0.994895", "0.925995", "89.7335", "281.8097",
                   "130.7313", "-2.0", "x"},
                  false);
    test::fillRow(table.Add(), "C/2099 X1 No day",
                  {"1997", "03", "x", "0.5", "1.0", "10", "20", "30", "10.0", "4.0"}, false);
    return table;
}

// Gives criteria that ask for nothing yet: a place at height 0, the default conditions and three
// nights from 30 March 1997. Each case then sets the limits it wants.
ObservingCriteria from(double latitude, double longitude) {
    ObservingCriteria c;
    c.conditions = ObservingConditions{};
    c.conditions->place = {latitude, longitude, 0};
    c.firstNight = *nightOf({1997, 3, 30});
    c.nights = 3;
    return c;
}

// The judge takes its moment as a Julian date in terrestrial time, so the UTC evening is converted
// once here for all the tests.
const double someMoment = *julianDateTtFromUtc({1997, 3, 30, 20, 0, 0});

}  // namespace

TEST(ObservingCriteria, VisibleAndSeenBrighterThanFromAPlace) {
    const CometTable table = cometTable();
    struct Case {
        std::string what;
        ObservingCriteria criteria;
        bool haleBopp;    // whether Hale-Bopp matches
        // Empty where only visibility is asked, since that needs the orbit alone; a magnitude
        // limit brings the slope in.
        CellSet noSlope;  // the cells the comet without a slope could not be judged by
    };
    // Takes the criteria by value, so each case changes its own copy and munich stays as it was
    // for the next one.
    auto with = [](ObservingCriteria c, auto set) {
        set(c);
        return c;
    };
    const ObservingCriteria munich = from(48.14, 11.58);
    const std::vector<Case> cases = {
        {"visible from Munich", with(munich, [](auto& c) { c.visible = true; }), true, {}},
        // 45 degrees north: it never rises at 60 south.
        {"not visible from 60 S",
         with(from(-60, -70), [](auto& c) { c.visible = true; }),
         false,
         {}},
        {"seen brighter than 0",
         with(munich, [](auto& c) { c.maxSeenMagnitude = 0; }),
         true,
         {column::slope}},
        {"not seen brighter than -3",
         with(munich, [](auto& c) { c.maxSeenMagnitude = -3; }),
         false,
         {column::slope}},
        {"with the sky darker than -18 and 40 degrees up",
         with(munich,
              [](auto& c) {
                  // Visibility, a darker sky and a higher altitude are asked together, and here
                  // they rule out a comet that the first case finds visible from the same place.
                  c.visible = true;
                  c.conditions->sunBelow = -18;
                  c.conditions->minAltitude = 40;
              }),
         false,
         {}},
    };
    for (const Case& c : cases) {
        const ObservingJudge judge(c.criteria, someMoment);
        const CometObservation haleBopp = judge.observe(table.Item(1)->texts());
        EXPECT_EQ(haleBopp.matches, c.haleBopp) << c.what;
        EXPECT_TRUE(haleBopp.unusable.empty()) << c.what;
        const CometObservation noSlope = judge.observe(table.Item(2)->texts());
        EXPECT_EQ(noSlope.unusable, c.noSlope) << c.what;
        // Visible or not, the same as Hale-Bopp: only its brightness is unknown.
        if (c.criteria.visible && !c.criteria.maxSeenMagnitude) {
            EXPECT_EQ(noSlope.matches, c.haleBopp) << c.what;
        } else {
            // A comet of unknown brightness fails any magnitude limit, even the limit of 0 that
            // Hale-Bopp passes with the same orbit.
            EXPECT_FALSE(noSlope.matches) << c.what;
        }
        const CometObservation noDay = judge.observe(table.Item(3)->texts());
        EXPECT_FALSE(noDay.matches) << c.what;
        // Without a day there is no orbit, so this comet matches under none of the criteria. Only
        // the presence of the day is checked, leaving open whether other cells are reported too.
        EXPECT_TRUE(noDay.unusable.contains(column::day)) << c.what;
    }
}

TEST(ObservingCriteria, WhatBrightestRanksBy) {
    const CometTable table = cometTable();
    ObservingCriteria withPlace = from(48.14, 11.58);
    withPlace.brightest = 1;
    const ObservingJudge seen(withPlace, someMoment);
    const CometObservation o = seen.observe(table.Item(1)->texts());
    // The lines below read through all three optionals, so the test has to stop here if one is
    // empty.
    ASSERT_TRUE(o.rank && o.visibility && o.visibility->best);
    // With a place, the rank is the magnitude as seen at the best moment, not the estimated one.
    // Greater magnitudes are fainter, so the dimmed value must be the larger of the two.
    EXPECT_EQ(*o.rank, *o.visibility->best->seenMagnitude);
    // Its estimated magnitude, about -1.7 then, dimmed by the air above the place.
    EXPECT_GT(*o.rank, *o.visibility->best->estimatedMagnitude);
    EXPECT_NEAR(*o.visibility->best->estimatedMagnitude, -1.7, 0.2);

    // No conditions are set, so there is no sky to compute: the span is null, the observation
    // carries no visibility, and the rank is the magnitude estimated for someMoment.
    ObservingCriteria noPlace;
    noPlace.brightest = 1;
    const ObservingJudge estimated(noPlace, someMoment);
    EXPECT_EQ(estimated.span(), nullptr);
    const CometObservation e = estimated.observe(table.Item(1)->texts());
    ASSERT_TRUE(e.rank);
    EXPECT_NEAR(*e.rank, -1.7, 0.2);
    EXPECT_FALSE(e.visibility);
    // A comet whose brightness is unknown has no rank.
    const CometObservation unknown = estimated.observe(table.Item(2)->texts());
    EXPECT_FALSE(unknown.rank);
    EXPECT_EQ(unknown.unusable, CellSet{column::slope});
}

TEST(ObservingCriteria, BrightestKeepsTheLeastRanksInListOrder) {
    // Comets never up in darkness have no rank.
    const std::vector<std::optional<double>> ranks = {3.0, std::nullopt, 1.0, 3.0, 1.0, 2.0};
    struct Case {
        std::size_t count;
        std::vector<std::size_t> kept;
    };
    const std::vector<Case> cases = {
        {0, {}},
        {1, {2}},  // of two equal, the earlier
        {2, {2, 4}},
        {3, {2, 4, 5}},
        {4, {0, 2, 4, 5}},  // of the two at 3, the earlier, kept in list order
        {5, {0, 2, 3, 4, 5}},
        {10, {0, 2, 3, 4, 5}},  // never the one never up, however many are asked for
    };
    for (const Case& c : cases) {
        EXPECT_EQ(brightestOf(ranks, c.count), c.kept) << c.count;
    }
    // No ranks at all, or none with a value, give an empty result whatever the count.
    EXPECT_TRUE(brightestOf({}, 3).empty());
    EXPECT_TRUE(brightestOf({std::nullopt, std::nullopt}, 3).empty());
}

TEST(ObservingCriteria, PlacesAsText) {
    struct Case {
        std::string text;
        std::optional<Place> place;
    };
    // Two or three numbers make a place: a missing height is 0, while an empty field is refused
    // instead of read as 0. A sign and a space after the comma are accepted.
    const std::vector<Case> cases = {
        {"48.14,11.58,520", Place{48.14, 11.58, 520}},
        {"48.14,11.58", Place{48.14, 11.58, 0}},
        {"-33.9, 151.2", Place{-33.9, 151.2, 0}},
        {"+70,350,-10", Place{70, 350, -10}},
        {"48.14", std::nullopt},
        {"48.14,11.58,520,1", std::nullopt},
        {"48.14,,520", std::nullopt},
        {"48,14,11,58", std::nullopt},  // a comma for a decimal point
        {"north,east", std::nullopt},
        {"", std::nullopt},
        {"48.14;11.58", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto place = parsePlace(c.text);
        // Stops on a mismatch, so that once place holds a value the expected one can be read as
        // well.
        ASSERT_EQ(place.has_value(), c.place.has_value()) << c.text;
        if (place) {
            EXPECT_EQ(place->latitude, c.place->latitude) << c.text;
            EXPECT_EQ(place->longitude, c.place->longitude) << c.text;
            EXPECT_EQ(place->height, c.place->height) << c.text;
        }
    }
    // Out of range is valueOutOfRange's to tell.
    EXPECT_EQ(valueOutOfRange({90.5, 0, 0}), PlaceValue::latitude);
    EXPECT_EQ(valueOutOfRange({0, -180.1, 0}), PlaceValue::longitude);
    // Longitudes may be counted from -180 or up to 360, so 350 and -10 are both in range and only
    // values beyond either end are refused.
    EXPECT_EQ(valueOutOfRange({0, 360.1, 0}), PlaceValue::longitude);
    EXPECT_EQ(valueOutOfRange({0, 0, 10001}), PlaceValue::height);
    // The limits themselves are allowed: latitude -90, longitude 360 and height -1000 pass
    // together.
    EXPECT_EQ(valueOutOfRange({-90, 360, -1000}), std::nullopt);
}
