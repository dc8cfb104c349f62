// The background task of parallel/pipeline.h: one thread, joined before its next task.
#include "parallel/pipeline.h"

#include <system_error>

namespace varnel {

bool BackgroundTask::start(std::function<void()> task) {
    thrown_ = nullptr;
    try {
        thread_ = std::jthread([this, task = std::move(task)] {
            // Thrown out of the thread, it would end the program.
            try {
                task();
            } catch (...) {
                thrown_ = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void BackgroundTask::finish() {
    thread_.join();
    if (thrown_) {
        std::rethrow_exception(std::exchange(thrown_, nullptr));
    }
}

}  // namespace varnel
