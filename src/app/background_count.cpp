// The background count of app/background_count.h: the count on a BackgroundTask, its end
// told to the interface's thread through the event loop.
#include "app/background_count.h"

#include <new>
#include <utility>

namespace varnel {

BackgroundCount::BackgroundCount(QObject* parent) : QObject(parent) {}

BackgroundCount::~BackgroundCount() {
    stopRunning();
}

void BackgroundCount::start(Work work) {
    if (stopRunning()) {
        emit superseded();
    }
    outcome_ = std::make_unique<Outcome>();
    const std::uint64_t generation = ++generation_;
    running_ = true;
    Outcome* outcome = outcome_.get();
    // The thread holds the work, and with it what the work holds, until it ends; the
    // outcome is read once the thread has been joined.
    const auto count = [this, outcome, generation, work = std::move(work)] {
        try {
            outcome->result = work(outcome->stop);
        } catch (const std::bad_alloc&) {
            outcome->outOfMemory = true;
        }
        // Dropped, unhandled, should this object go first: it joins this thread before.
        QMetaObject::invokeMethod(
            this, [this, generation] { ended(generation); }, Qt::QueuedConnection);
    };
    if (!task_.start(count)) {
        // No thread to be had: the count runs here, the dialog waiting for it.
        count();
    }
}

void BackgroundCount::cancel() {
    if (stopRunning()) {
        emit superseded();
    }
}

void BackgroundCount::finishNow() {
    if (running_) {
        deliver();
    }
}

bool BackgroundCount::stopRunning() {
    if (!task_.busy()) {
        return std::exchange(running_, false);
    }
    outcome_->stop = true;
    task_.finish();
    return std::exchange(running_, false);
}

void BackgroundCount::ended(std::uint64_t generation) {
    // Handed over already by finishNow, or superseded.
    if (generation == generation_ && running_) {
        deliver();
    }
}

void BackgroundCount::deliver() {
    if (task_.busy()) {
        task_.finish();
    }
    running_ = false;
    const std::unique_ptr<Outcome> outcome = std::move(outcome_);
    if (outcome->outOfMemory) {
        emit outOfMemory();
    } else if (outcome->result) {
        emit counted(*outcome->result);
    }
}

}  // namespace varnel
