// The one-batch-ahead pipeline and the ordered work queue of src/parallel.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

#include "parallel/pipeline.h"
#include "parallel/task_group.h"
#include "parallel/work_queue.h"

namespace varnel {
namespace {

TEST(BackgroundTask, RunsBesideTheCallerAndTellsWhatItThrew) {
    BackgroundTask task;
    EXPECT_FALSE(task.busy());
    std::thread::id ranOn;
    ASSERT_TRUE(task.start([&] { ranOn = std::this_thread::get_id(); }));
    EXPECT_TRUE(task.busy());
    task.finish();
    EXPECT_FALSE(task.busy());
    EXPECT_NE(ranOn, std::this_thread::get_id());

    ASSERT_TRUE(task.start([] { throw std::bad_alloc(); }));
    EXPECT_THROW(task.finish(), std::bad_alloc);
    ASSERT_TRUE(task.start([] {}));
    EXPECT_NO_THROW(task.finish()) << "what the task before threw is told once";
}

// A task left running is waited for, and what it holds freed, before its owner goes.
TEST(BackgroundTask, TheOwnerGoesOnlyOnceTheTaskHasEndedAndIsFreed) {
    auto held = std::make_shared<int>(0);
    std::atomic<bool> release{false};
    std::atomic<bool> ended{false};
    {
        BackgroundTask task;
        ASSERT_TRUE(task.start([held, &release, &ended] {
            release.wait(false);
            ended = true;
        }));
        release = true;
        release.notify_all();
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(held.use_count(), 1);
}

struct Batch {
    std::vector<int> values;
    int sum = 0;
    bool prepared = false;
    std::thread::id madeOn;
};

// Each batch is prepared and consumed on the caller's thread, in the order filled, made
// once, on another thread while the next is filled when it may overlap.
TEST(DoubleBufferedPipeline, ConsumesEachBatchOnceInOrderMadeBesideTheFilling) {
    for (const bool overlap : {true, false}) {
        SCOPED_TRACE(overlap ? "overlapping" : "one after the other");
        const std::thread::id caller = std::this_thread::get_id();
        std::vector<int> sums;
        int made = 0;
        int madeElsewhere = 0;
        DoubleBufferedPipeline<Batch> pipeline(
            overlap,
            [&](Batch& b) {
                EXPECT_EQ(std::this_thread::get_id(), caller);
                b.prepared = true;
            },
            [](Batch& b) {
                EXPECT_TRUE(b.prepared);
                b.madeOn = std::this_thread::get_id();
                for (const int v : b.values) {
                    b.sum += v;
                }
            },
            [&](Batch& b) {
                EXPECT_EQ(std::this_thread::get_id(), caller);
                sums.push_back(b.sum);
                ++made;
                madeElsewhere += b.madeOn != caller ? 1 : 0;
                b = {};
                return true;
            });
        for (int batch = 0; batch < 5; ++batch) {
            EXPECT_TRUE(pipeline.filling().values.empty()) << "a batch is filled from empty";
            pipeline.filling().values = {batch, batch, batch};
            ASSERT_TRUE(pipeline.swapBuffers());
        }
        ASSERT_TRUE(pipeline.consumeInFlight());
        pipeline.filling().values = {100};
        ASSERT_TRUE(pipeline.flush());
        EXPECT_EQ(sums, (std::vector<int>{0, 3, 6, 9, 12, 100}));
        EXPECT_EQ(made, 6);
        EXPECT_EQ(madeElsewhere, overlap ? 5 : 0);
    }
}

TEST(DoubleBufferedPipeline, StopsWhenConsumingFailsAndTellsWhatMakingThrew) {
    int consumed = 0;
    DoubleBufferedPipeline<Batch> stopping(
        true, [](Batch&) {}, [](Batch&) {},
        [&](Batch&) {
            ++consumed;
            return false;
        });
    EXPECT_TRUE(stopping.swapBuffers()) << "the first batch is still in flight";
    EXPECT_FALSE(stopping.swapBuffers());
    EXPECT_EQ(consumed, 1);

    DoubleBufferedPipeline<Batch> throwing(
        true, [](Batch&) {}, [](Batch&) { throw std::runtime_error("made badly"); },
        [](Batch&) { return true; });
    EXPECT_TRUE(throwing.swapBuffers());
    EXPECT_THROW(throwing.consumeInFlight(), std::runtime_error);
}

struct Job {
    int index = 0;
    std::thread::id madeOn;
};

std::unique_ptr<Job> job(int index) {
    auto j = std::make_unique<Job>();
    j->index = index;
    return j;
}

// However the workers finish them, the jobs come back in the order they went in; the
// first here is made last, once the three after it are.
TEST(OrderedWorkQueue, HandsTheJobsBackInTheOrderPushedWhateverOrderTheyAreMadeIn) {
    std::atomic<int> madeAfterFirst{0};
    OrderedWorkQueue<Job> queue(4, [&](Job& j) {
        j.madeOn = std::this_thread::get_id();
        if (j.index == 0) {
            for (int seen = madeAfterFirst; seen < 3; seen = madeAfterFirst) {
                madeAfterFirst.wait(seen);
            }
        } else {
            ++madeAfterFirst;
            madeAfterFirst.notify_all();
        }
    });
    for (int i = 0; i < 4; ++i) {
        queue.push(job(i));
    }
    EXPECT_TRUE(queue.started());
    EXPECT_EQ(queue.size(), 4U);
    for (int i = 0; i < 4; ++i) {
        const std::unique_ptr<Job> done = queue.pop(true);
        ASSERT_NE(done, nullptr);
        EXPECT_EQ(done->index, i);
        EXPECT_NE(done->madeOn, std::this_thread::get_id());
    }
    EXPECT_EQ(queue.size(), 0U);
    EXPECT_EQ(queue.pop(true), nullptr);
}

// Without workers the thread that pops makes each job when it waits for it, and not
// before.
TEST(OrderedWorkQueue, WithoutWorkersTheJobsAreMadeByTheThreadThatWaits) {
    int made = 0;
    OrderedWorkQueue<Job> queue(0, [&](Job& j) {
        j.madeOn = std::this_thread::get_id();
        ++made;
    });
    queue.push(job(0));
    queue.push(job(1));
    EXPECT_EQ(queue.pop(false), nullptr);
    EXPECT_EQ(made, 0);
    const std::unique_ptr<Job> first = queue.pop(true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->index, 0);
    EXPECT_EQ(first->madeOn, std::this_thread::get_id());
    EXPECT_EQ(made, 1);
    EXPECT_EQ(queue.pop(true)->index, 1);
}

// What making a job throws (memory that runs out on a worker) reaches the thread that
// pops it, in its place in the order; the jobs after it still come back. Once the
// workers are stopped, the jobs left are made by the thread that waits for them.
TEST(OrderedWorkQueue, WhatMakingAJobThrewIsThrownWhereItIsPoppedAndTheRestGoOn) {
    for (const unsigned workers : {0U, 3U}) {
        SCOPED_TRACE(workers);
        OrderedWorkQueue<Job> queue(workers, [](Job& j) {
            if (j.index == 1) {
                throw std::bad_alloc();
            }
        });
        for (int i = 0; i < 3; ++i) {
            queue.push(job(i));
        }
        EXPECT_EQ(queue.pop(true)->index, 0);
        EXPECT_THROW(queue.pop(true), std::bad_alloc);
        queue.stop();
        EXPECT_EQ(queue.pop(true)->index, 2);
        queue.push(job(3));
        const std::unique_ptr<Job> afterStop = queue.pop(false);
        EXPECT_EQ(afterStop, nullptr) << "no worker takes it";
        EXPECT_EQ(queue.pop(true)->index, 3);
    }
}

}  // namespace
}  // namespace varnel

TEST(TaskGroup, RunsTasksSideBySideAndJoinsThoseThatEnded) {
    std::atomic<int> ran{0};
    std::atomic<bool> release{false};
    {
        varnel::TaskGroup group;
        // One task held until released, beside others that end at once.
        ASSERT_TRUE(group.start([&] {
            while (!release.load()) {
                std::this_thread::yield();
            }
            ++ran;
        }));
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(group.start([&] { ++ran; }));
        }
        // The three that end are joined, and the held one is not.
        while (group.joinEnded() != 1) {
            std::this_thread::yield();
        }
        EXPECT_EQ(ran.load(), 3);
        release.store(true);
        group.waitAll();
        EXPECT_EQ(group.joinEnded(), 0U);
        EXPECT_EQ(ran.load(), 4);
        ASSERT_TRUE(group.start([&] { ++ran; }));
    }  // the group waits for its last task as it goes
    EXPECT_EQ(ran.load(), 5);
}
