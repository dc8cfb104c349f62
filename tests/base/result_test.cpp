/*
 * Covers both forms of Result, one holding a value and one holding nothing, in success and in
 * failure. Two small helpers return either outcome on request, and the tests then read the value
 * or the failure back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/failure.h"

using namespace varnel;

namespace {

const Failure diskFull{FailureKind::writeFailed,
                       "\"comets\" could not be written: the disk is full.", 28};

// The value can only be moved, so Result must work without copying it.
Result<std::unique_ptr<int>> made(bool succeed) {
    if (!succeed) {
        return diskFull;
    }
    return std::make_unique<int>(7);
}

Result<void> done(bool succeed) {
    if (!succeed) {
        return diskFull;
    }
    return {};
}

}  // namespace

TEST(Result, HoldsAValueOrTheFailureWithItsCause) {
    auto good = made(true);
    ASSERT_TRUE(good.ok());
    EXPECT_EQ(*good.value(), 7);
    std::unique_ptr<int> taken = std::move(good.value());
    EXPECT_EQ(*taken, 7);

    const auto bad = made(false);
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.failure(), diskFull);
    EXPECT_EQ(bad.failure().systemError, 28);

    EXPECT_TRUE(done(true).ok());
    const Result<void> failed = done(false);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.failure(), diskFull);
}

TEST(ResultDeathTest, AskingForWhatIsNotThereIsCaught) {
#ifdef NDEBUG
    GTEST_SKIP() << "the checks are assertions";
#else
    // The pattern is matched against the text of the failed assertion, so it changes with the
    // condition written there.
    EXPECT_DEATH((void)made(false).value(), "ok\\(\\)");
    EXPECT_DEATH((void)made(true).failure(), "!ok\\(\\)");
    EXPECT_DEATH((void)done(true).failure(), "!ok\\(\\)");
#endif
}
