// The task group: the threads of ended tasks joined as new ones start.
#include "parallel/task_group.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace varnel {

bool TaskGroup::start(std::function<void()> task) {
    joinEnded();
    auto ended = std::make_shared<std::atomic<bool>>(false);
    try {
        std::jthread thread([task = std::move(task), ended] {
            task();
            ended->store(true);
        });
        running_.push_back({std::move(ended), std::move(thread)});
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

std::size_t TaskGroup::joinEnded() {
    // A thread that has ended still holds its stack until it is joined.
    std::erase_if(running_, [](const Running& r) { return r.ended->load(); });
    return running_.size();
}

void TaskGroup::waitAll() {
    running_.clear();  // each jthread joins as it goes
}

}  // namespace varnel
