// The slope's scaling for a record: towards minus infinity, and back from what a file shows.
#include "cometfile/scaled_slope.h"

#include <gtest/gtest.h>

#include <string>

namespace varnel {
namespace {

TEST(ScaledSlope, ScaledSlopeRoundsTowardsMinusInfinity) {
    EXPECT_EQ(parseScaledSlope("4.0").value, 10);
    EXPECT_EQ(parseScaledSlope("4.2").value, 10);
    EXPECT_EQ(parseScaledSlope("3.9").value, 9);
    EXPECT_EQ(parseScaledSlope("-1").value, -3);
    EXPECT_EQ(parseScaledSlope("1e308").problem, NumberProblem::outOfRange);
}

TEST(ScaledSlope, ASlopeShownFromAFileScalesBackToTheSameValue) {
    // Otherwise each open-and-write would lower some slopes by 0.4.
    for (int k = -2000; k <= 2000; ++k) {
        const std::string shown = slopeText(k);
        ASSERT_EQ(parseScaledSlope(shown).value, k) << shown;
    }
}

}  // namespace
}  // namespace varnel
