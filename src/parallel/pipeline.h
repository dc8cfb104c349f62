// One batch ahead: a task run on a thread of its own while the caller goes on, and the
// double-buffered pipeline built on it, which makes one batch while the next is filled.
#pragma once

#include <array>
#include <cstddef>
#include <exception>
#include <functional>
#include <thread>
#include <utility>

namespace varnel {

// One task on a thread of its own while the caller does something else: the second stage
// of a two-stage pipeline. At most one task at a time; the destructor waits for it.
class BackgroundTask {
  public:
    BackgroundTask() = default;
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;
    ~BackgroundTask() = default;  // the thread is joined

    // Whether a task was started and not yet waited for.
    bool busy() const { return thread_.joinable(); }

    // Starts `task`; false when the system refuses the thread, the task then not run.
    bool start(std::function<void()> task);

    // Waits for the task; what it threw is thrown here.
    void finish();

  private:
    std::exception_ptr thrown_;
    std::jthread thread_;  // declared last: joined before what the task reports into goes
};

// Double buffering: two batches used by turns. The caller fills one while the one before
// is made on a background thread; each is then consumed on the caller's thread, in the
// order filled. Reading is what cannot be shared out, so it is kept from waiting on the
// making. `prepare` runs on the caller's thread just before a batch is made (after the
// batch before it was consumed), `make` on either thread, `consume` on the caller's,
// returning false to stop.
template <typename Batch>
class DoubleBufferedPipeline {
  public:
    using Step = std::function<void(Batch&)>;
    using Consume = std::function<bool(Batch&)>;

    // Without `overlap` each batch is made and consumed as soon as it is full, on the
    // caller's thread.
    DoubleBufferedPipeline(bool overlap, Step prepare, Step make, Consume consume)
        : overlap_(overlap),
          prepare_(std::move(prepare)),
          make_(std::move(make)),
          consume_(std::move(consume)) {}

    std::array<Batch, 2>& both() { return batches_; }
    Batch& filling() { return batches_[filling_]; }

    // The batch being filled is full: the one in flight is consumed, and this one made in
    // its place while the next is filled (here and now without overlap, or when the
    // system refuses the thread). False once `consume` was.
    bool swapBuffers() {
        Batch& full = batches_[filling_];
        if (!consumeInFlight()) {
            return false;
        }
        filling_ = 1 - filling_;
        prepare_(full);
        if (overlap_ && inFlight_.start([this, &full] { make_(full); })) {
            return true;
        }
        make_(full);
        return consume_(full);
    }

    // Waits for the batch in flight, if there is one, and consumes it; what making it
    // threw is thrown here.
    bool consumeInFlight() {
        if (!inFlight_.busy()) {
            return true;
        }
        inFlight_.finish();
        return consume_(batches_[1 - filling_]);
    }

    // Once the input has ended and consumeInFlight was called: the batch being filled is
    // made and consumed here and now.
    bool flush() {
        Batch& last = batches_[filling_];
        prepare_(last);
        make_(last);
        return consume_(last);
    }

  private:
    bool overlap_;
    Step prepare_;
    Step make_;
    Consume consume_;
    std::array<Batch, 2> batches_;
    std::size_t filling_ = 0;
    // Declared after the batches: should the caller stop early, the thread is joined
    // before what it works on goes.
    BackgroundTask inFlight_;
};

}  // namespace varnel
