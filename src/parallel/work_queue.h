// An ordered work queue: jobs handed in by one thread are made by a pool of workers and
// taken back in the order handed in, so a stream can be converted on every core.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "parallel/fan_out.h"
#include "parallel/pipeline.h"

namespace varnel {

// Producer/consumer with a pool: the producer (the thread that reads) pushes jobs, up to
// `workers` threads of their own make them, and the same thread pops them back, oldest
// first, once made (to write them in order). With no worker, or when the system refuses
// the threads, the popping thread makes each job itself when it waits for it. How many
// jobs are in flight is the caller's to bound (size()). Every call but `make` is the
// producer's; the destructor stops the workers and waits for them.
template <typename Job>
class OrderedWorkQueue {
  public:
    using Make = std::function<void(Job&)>;

    OrderedWorkQueue(unsigned workers, Make make) : workers_(workers), make_(std::move(make)) {}
    OrderedWorkQueue(const OrderedWorkQueue&) = delete;
    OrderedWorkQueue& operator=(const OrderedWorkQueue&) = delete;
    ~OrderedWorkQueue() { stop(); }

    // Jobs pushed and not yet popped.
    std::size_t size() const { return inFlight_.size(); }
    // Whether the workers were started: they are, at the first push.
    bool started() const { return started_; }

    void push(std::unique_ptr<Job> job) {
        startWorkers();
        {
            const std::scoped_lock hold(lock_);
            inFlight_.emplace_back();
            inFlight_.back().job = std::move(job);
            waiting_.push_back(&inFlight_.back());
        }
        arrived_.notify_one();
    }

    // The oldest job once it is made; without `wait`, nothing when it is not made yet.
    // With `wait`, waits for it (makes it here when no worker runs). What making it threw
    // is thrown here, the job then dropped. Nothing when the queue is empty.
    std::unique_ptr<Job> pop(bool wait) {
        if (inFlight_.empty()) {
            return nullptr;
        }
        Slot& head = inFlight_.front();
        std::unique_lock hold(lock_);
        if (!head.made) {
            if (!wait) {
                return nullptr;
            }
            if (workersRun_) {
                made_.wait(hold, [&] { return head.made; });
            } else {
                // No worker takes the jobs, so they wait in order and the head is first.
                waiting_.pop_front();
                hold.unlock();
                try {
                    make_(*head.job);
                } catch (...) {
                    head.thrown = std::current_exception();
                }
                hold.lock();
                head.made = true;
            }
        }
        std::unique_ptr<Job> job = std::move(head.job);
        const std::exception_ptr thrown = head.thrown;
        inFlight_.pop_front();
        hold.unlock();
        if (thrown) {
            std::rethrow_exception(thrown);
        }
        return job;
    }

    // The workers end once they have made the job in hand; the jobs still waiting are
    // then made by pop(true), on this thread. No worker starts again.
    void stop() {
        {
            const std::scoped_lock hold(lock_);
            stopping_ = true;
            workersRun_ = false;
        }
        arrived_.notify_all();
        if (pool_.busy()) {
            pool_.finish();
        }
    }

  private:
    struct Slot {
        std::unique_ptr<Job> job;
        bool made = false;
        std::exception_ptr thrown;
    };

    void startWorkers() {
        if (started_) {
            return;
        }
        started_ = true;
        if (workers_ == 0) {
            return;
        }
        {
            const std::scoped_lock hold(lock_);
            workersRun_ = !stopping_;
        }
        // The workers are fanned out from a thread of their own, so that the producer
        // stays free to read and write.
        if (!pool_.start([this] { fanOut(workers_, [this](unsigned) { work(); }); })) {
            const std::scoped_lock hold(lock_);
            workersRun_ = false;
        }
    }

    void work() {
        while (true) {
            Slot* slot = nullptr;
            {
                std::unique_lock hold(lock_);
                arrived_.wait(hold, [&] { return stopping_ || !waiting_.empty(); });
                if (stopping_) {
                    return;
                }
                slot = waiting_.front();
                waiting_.pop_front();
            }
            std::exception_ptr thrown;
            try {
                make_(*slot->job);
            } catch (...) {
                thrown = std::current_exception();
            }
            {
                const std::scoped_lock hold(lock_);
                slot->thrown = thrown;
                slot->made = true;
            }
            made_.notify_all();
        }
    }

    unsigned workers_;
    Make make_;
    bool started_ = false;

    std::mutex lock_;
    std::condition_variable arrived_;
    std::condition_variable made_;
    // A deque keeps every slot where it is while others are added and removed at its
    // ends, so a worker may hold one outside the lock.
    std::deque<Slot> inFlight_;  // in the order pushed
    std::deque<Slot*> waiting_;  // not yet taken by a worker
    bool stopping_ = false;
    bool workersRun_ = false;
    BackgroundTask pool_;  // last: joined before the rest goes
};

}  // namespace varnel
