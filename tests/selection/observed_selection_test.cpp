/*
 * Checks the choice of observable comets against slower or simpler ways of reaching the same
 * answer. The first test computes one span of nights in turn and again on threads, then has both
 * observe every sample comet. The second ranks the candidates itself through ObservingJudge and
 * expects selectObserved to pick the same rows, then runs it again with the stop flag already set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "selection/observed_selection.h"
#include "support/fixtures.h"

namespace varnel {
namespace {

ObservingConditions munich() {
    ObservingConditions c;
    c.place = {48.14, 11.58, 520};
    return c;
}

// The skies of a span computed on several threads are those computed one night after
// the other: every comet is judged alike in both.
TEST(ObservedSelection, ASpanComputedOnThreadsIsTheSpanComputedInTurn) {
    const Night first = *nightOf({2026, 12, 19});
    const ObservingSpan inTurn(munich(), first, 9);
    // Nine nights do not divide evenly among four threads, so a night lost or misplaced where the
    // work is split would show in the comparisons below.
    const std::shared_ptr<const ObservingSpan> onThreads = spanOnThreads(munich(), first, 9, 4);
    ASSERT_EQ(onThreads->nights().size(), 9U);
    const CometTable table = test::tickedSampleTable();
    for (const CometRow& row : table) {
        const PreparedComet comet = prepareComet(row.texts());
        const Brightness brightness{comet.absoluteMagnitude, comet.slope};
        const Visibility a = inTurn.observe(*comet.orbit, brightness);
        const Visibility b = onThreads->observe(*comet.orbit, brightness);
        ASSERT_EQ(a.visible(), b.visible()) << row.Text();
        EXPECT_EQ(a.bestNight, b.bestNight);
        EXPECT_EQ(a.darkMinutesUp, b.darkMinutesUp);
        // Both are optional and are read only when present. The values are compared exactly, with
        // no tolerance, as threads may change who computes a night but not its arithmetic.
        if (a.best && b.best) {
            EXPECT_EQ(a.best->minute, b.best->minute);
            EXPECT_EQ(a.best->seenMagnitude, b.best->seenMagnitude);
        }
    }
}

// The brightest are chosen among the comets that passed the other criteria and listed in
// list order; a stopped judging gives nothing at all.
TEST(ObservedSelection, KeepsTheBrightestInListOrderAndGivesNothingWhenStopped) {
    const CometTable table = test::tickedSampleTable();
    PreparedTable prepared;
    const std::vector<PreparedComet>& comets = prepared.comets(table);
    TableSelection all;
    all.matchingRows = {1, 2, 3};
    const std::vector<Candidate> candidates = candidatesOf(table, comets, all);
    ASSERT_EQ(candidates.size(), 3U);

    ObservingCriteria criteria;
    criteria.conditions = munich();
    criteria.firstNight = *nightOf({2026, 12, 19});
    criteria.nights = 10;
    criteria.brightest = 2;
    const ObservingJudge judge(criteria, 0);
    // With the rank first in the pair, sorting puts the least magnitude, the brightest, in front,
    // and equal ranks fall back to the lower row.
    std::vector<std::pair<double, std::int32_t>> ranked;
    for (const Candidate& c : candidates) {
        if (const auto rank = judge.observe(c.comet).rank) {
            ranked.emplace_back(*rank, c.row);
        }
    }
    ASSERT_GE(ranked.size(), 2U) << "two of the sample comets are up in darkness";
    std::sort(ranked.begin(), ranked.end());
    std::vector<std::int32_t> expected = {ranked[0].second, ranked[1].second};
    // Goes back from brightness order to list order: had rows 3 and 1 been the two brightest, {3,
    // 1} would become {1, 3}.
    std::sort(expected.begin(), expected.end());

    const std::atomic<bool> go{false};
    const auto chosen = selectObserved(candidates, judge, 3, {}, go);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->matchingRows, expected);

    // Set before the call, so the result must be an empty optional, which a caller can tell from a
    // selection without rows.
    const std::atomic<bool> stop{true};
    EXPECT_FALSE(selectObserved(candidates, judge, 3, {}, stop).has_value());
}

}  // namespace
}  // namespace varnel
