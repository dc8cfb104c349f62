// The fan-out, the work loop, equal chunks and the processor count of src/parallel.
#include "parallel/fan_out.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <new>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace varnel {
namespace {

TEST(FanOut, RunsEveryTaskOnceAndReturnsWhenAllAreDone) {
    for (const unsigned tasks : {0u, 1u, 2u, 13u}) {
        std::vector<std::atomic<int>> runs(tasks);
        fanOut(tasks, [&](unsigned task) { ++runs[task]; });
        for (unsigned s = 0; s < tasks; ++s) {
            EXPECT_EQ(runs[s].load(), 1) << "task " << s << " of " << tasks;
        }
    }
}

TEST(FanOut, ChunksCoverTheRangeOnceInOrderAndKeepShortRunsOnOneThread) {
    struct Case {
        std::size_t count;
        unsigned threads;
        std::size_t minimum;
        unsigned chunks;
    };
    for (const Case c : {Case{0, 8, 100, 1}, Case{99, 8, 100, 1}, Case{250, 8, 100, 2},
                         Case{10'000, 3, 100, 3}, Case{10'001, 16, 1, 16}, Case{5, 0, 1, 1}}) {
        EXPECT_EQ(chunksFor(c.count, c.threads, c.minimum), c.chunks) << c.count;
        std::mutex lock;
        std::vector<std::pair<std::size_t, std::size_t>> seen;
        forEachChunk(c.count, c.threads, c.minimum, [&](std::size_t first, std::size_t last) {
            const std::scoped_lock hold(lock);
            seen.emplace_back(first, last);
        });
        std::sort(seen.begin(), seen.end());
        std::size_t next = 0;
        for (const auto& [first, last] : seen) {
            EXPECT_EQ(first, next) << c.count;
            EXPECT_LT(first, last) << c.count;
            next = last;
        }
        EXPECT_EQ(next, c.count);
        EXPECT_EQ(seen.size(), c.count == 0 ? 0u : c.chunks) << c.count;
    }
}

// Running out of memory on a helper thread must reach the caller, where the command-line
// tool tells of it, instead of ending the program; the other tasks still run.
TEST(FanOut, WhatATaskThrowsIsThrownOnTheCallerAfterEveryTaskEnded) {
    std::vector<std::atomic<int>> runs(6);
    EXPECT_THROW(fanOut(6,
                        [&](unsigned task) {
                            ++runs[task];
                            if (task == 4) {
                                throw std::bad_alloc();
                            }
                        }),
                 std::bad_alloc);
    for (const auto& r : runs) {
        EXPECT_EQ(r.load(), 1);
    }
}

TEST(ParallelFor, MakesEveryPieceOnceOnNoMoreThreadsThanAskedOrPieces) {
    struct Case {
        std::size_t pieces;
        unsigned threads;
    };
    for (const Case c : {Case{0, 4}, Case{1, 4}, Case{3, 8}, Case{100, 4}, Case{7, 0}}) {
        std::vector<std::atomic<int>> made(c.pieces);
        std::mutex lock;
        std::set<std::thread::id> threads;
        parallelFor(c.pieces, c.threads, [&](std::size_t piece) {
            ++made[piece];
            const std::scoped_lock hold(lock);
            threads.insert(std::this_thread::get_id());
        });
        for (std::size_t p = 0; p < c.pieces; ++p) {
            EXPECT_EQ(made[p].load(), 1) << "piece " << p << " of " << c.pieces;
        }
        EXPECT_LE(threads.size(),
                  std::max<std::size_t>(1, std::min<std::size_t>(c.threads, c.pieces)))
            << c.pieces;
    }
}

// The pieces are handed out one at a time: while one thread is held up by its piece, the
// other makes all the rest. Cut in fixed chunks (static scheduling), the held piece would
// wait forever for pieces of its own chunk.
TEST(ParallelFor, AThreadHeldUpByOnePieceLeavesTheRestToTheOthers) {
    constexpr std::size_t pieces = 10;
    std::atomic<std::size_t> madeElsewhere{0};
    std::atomic<bool> firstFound{false};
    parallelFor(pieces, 2, [&](std::size_t piece) {
        if (piece == 0) {
            firstFound = true;
            for (std::size_t seen = madeElsewhere; seen < pieces - 1; seen = madeElsewhere) {
                madeElsewhere.wait(seen);
            }
            return;
        }
        ++madeElsewhere;
        madeElsewhere.notify_all();
    });
    EXPECT_TRUE(firstFound);
    EXPECT_EQ(madeElsewhere.load(), pieces - 1);
}

TEST(ParallelFor, WhatAPieceThrowsIsThrownOnTheCaller) {
    EXPECT_THROW(parallelFor(50, 4,
                             [](std::size_t piece) {
                                 if (piece == 17) {
                                     throw std::bad_alloc();
                                 }
                             }),
                 std::bad_alloc);
}

// taskset and containers narrow the processors a process may use; the thread count
// follows them, not the machine's.
TEST(FanOut, UsableCoresFollowTheAffinity) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(usableCores(), static_cast<unsigned>(CPU_COUNT(&all)));
    std::size_t first = 0;
    while (!CPU_ISSET(first, &all)) {
        ++first;
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(usableCores(), 1u);
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
}

}  // namespace
}  // namespace varnel
