// The plan's rows as the engine hands them over: every comet's detectable windows, in the
// plan's order, the same whether the nights' rows are held all at once or a few at a time.
#include "listing_engine/plan_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "cli/listed_comets.h"
#include "cometfile/comet_reader.h"
#include "cometfile/name_codec.h"
#include "elements/import_elements.h"
#include "files/input_chunks.h"
#include "selection/prepared_comets.h"
#include "support/fixtures.h"

using namespace varnel;

namespace {

// The five comets of the command-line tests eight times over, each copy named apart: from
// Munich in the ten nights from 19 December 2026 through a telescope two of every five
// are detectable, night after night, and the copies tie on their best minutes.
std::string fortyComets() {
    const std::string five = test::fiveComets();
    std::string list;
    for (int copy = 0; copy < 8; ++copy) {
        for (const std::string& line : test::linesOf(five)) {
            std::string named = line;
            named.replace(0, 1, std::string(1, static_cast<char>('A' + copy)));
            list += named + "\n";
        }
    }
    return list;
}

PlanRequest munich() {
    PlanRequest r;
    r.place = {48.14, 11.58, 520};
    r.settings.instrument = *parseInstrument("67x200");
    r.first = *nightOf({2026, 12, 19});
    r.nights = 10;
    return r;
}

using Key = std::tuple<std::int32_t, UtMinute, std::uint64_t, UtMinute, UtMinute, int>;

Key keyOf(const PlanRow& r) {
    return {r.window.night.day, r.window.best,  r.position,
            r.window.from,      r.window.until, r.window.minutes};
}

// What the core says of each comet, in the plan's order.
std::vector<Key> expectedRows(const CometTable& table, const PlanRequest& r) {
    const DetectableNights nights(r.place, r.settings, r.first, r.nights, 1, r.from);
    std::vector<Key> rows;
    std::uint64_t position = 0;
    for (const CometRow& row : table) {
        const PreparedComet p = prepareComet(row.texts());
        if (p.orbit && p.unusable.empty()) {
            for (const DetectableWindow& w :
                 nights.windows(*p.orbit, Brightness{p.absoluteMagnitude, p.slope})) {
                rows.push_back({w.night.day, w.best, position, w.from, w.until, w.minutes});
            }
        }
        ++position;
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::vector<Key> expectedRows(const std::string& list, const PlanRequest& r) {
    CometTable table;
    importElementText(list, table);
    return expectedRows(table, r);
}

}  // namespace

TEST(PlanListing, RowsInThePlansOrderHoweverFewNightsAreHeld) {
    const std::string list = fortyComets();
    const PlanRequest request = munich();
    const std::vector<Key> expected = expectedRows(list, request);
    ASSERT_GE(expected.size(), 100u);
    for (const std::size_t held : {std::size_t{1}, std::size_t{7}, std::size_t{50}, planRowsHeld}) {
        SCOPED_TRACE(held);
        const auto input = memoryChunks(list, 1000);
        std::vector<Key> measured;
        std::vector<Key> taken;
        std::vector<std::string> names;
        PlanOutput out;
        out.measure = [&](const PlanRow& r) {
            EXPECT_TRUE(taken.empty()) << "every row is measured before the first is taken";
            measured.push_back(keyOf(r));
        };
        out.take = [&](const PlanRow& r) {
            taken.push_back(keyOf(r));
            names.push_back(r.name);
            return true;
        };
        const auto planned = planOverNights(*input, false, request, {}, out, held);
        ASSERT_TRUE(planned.ok());
        EXPECT_EQ(taken, expected);
        std::sort(measured.begin(), measured.end());
        EXPECT_EQ(measured, expected);
        EXPECT_EQ(planned.value().rows, expected.size());
        // The damaged comet of each copy is told, once.
        ASSERT_EQ(planned.value().notes.size(), 1u);
        EXPECT_NE(planned.value().notes[0].find("8 comets"), std::string::npos)
            << planned.value().notes[0];
        // Named as listed, without the name field's fill.
        EXPECT_EQ(names.front(), "AP/Encke");
    }
}

TEST(PlanListing, AFileOfCometsPlansAsItsListDoes) {
    // The file holds the damaged Day as the 0 it is written as.
    const std::string file = test::cometFileOf(fortyComets());
    CometTable table;
    ASSERT_TRUE(loadCometFile(file, table).ok());
    const auto input = memoryChunks(file, 333);
    std::vector<Key> taken;
    PlanOutput out;
    out.take = [&](const PlanRow& r) {
        taken.push_back(keyOf(r));
        return true;
    };
    const auto planned = planOverNights(*input, true, munich(), {}, out, 20);
    ASSERT_TRUE(planned.ok());
    EXPECT_TRUE(planned.value().report.ok());
    EXPECT_EQ(taken, expectedRows(table, munich()));
}

TEST(PlanListing, StopsWhenTheOutputFails) {
    const auto input = memoryChunks(fortyComets());
    std::size_t taken = 0;
    PlanOutput out;
    out.take = [&](const PlanRow&) { return ++taken < 3; };
    const auto planned = planOverNights(*input, false, munich(), {}, out, 5);
    ASSERT_TRUE(planned.ok());
    EXPECT_EQ(taken, 3u);
    EXPECT_EQ(planned.value().rows, 3u);
}

TEST(PlanListing, TheRestOfTonightHasNoMinuteBeforeItsStart) {
    const std::string list = fortyComets();
    PlanRequest request = munich();
    const std::vector<Key> whole = expectedRows(list, request);
    // An hour after the first night's earliest detectable minute, as tonight is planned
    // from the current minute.
    UtMinute earliest = std::get<3>(whole.front());
    for (const Key& k : whole) {
        if (std::get<0>(k) == request.first.day) {
            earliest = std::min(earliest, std::get<3>(k));
        }
    }
    request.from = earliest + 60;
    const std::vector<Key> expected = expectedRows(list, request);
    ASSERT_NE(expected, whole);
    const auto input = memoryChunks(list, 1000);
    std::vector<Key> taken;
    PlanOutput out;
    out.take = [&](const PlanRow& r) {
        EXPECT_GE(r.window.from, request.from);
        taken.push_back(keyOf(r));
        return true;
    };
    ASSERT_TRUE(planOverNights(*input, false, request, {}, out, 7).ok());
    EXPECT_EQ(taken, expected);
}
