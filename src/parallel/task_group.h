// Tasks on threads of their own, any number at once, for work a window starts and must
// not outlive: each is joined once it has ended, at the next start, or when the group goes.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace varnel {

// Used from one thread (the window's); the tasks themselves run on others.
class TaskGroup {
  public:
    TaskGroup() = default;
    TaskGroup(const TaskGroup&) = delete;
    TaskGroup& operator=(const TaskGroup&) = delete;
    ~TaskGroup() { waitAll(); }

    // Starts `task` on a thread of its own; false when the system refuses the thread,
    // the task then not run.
    bool start(std::function<void()> task);

    // Waits for every task started.
    void waitAll();

    // Joins the tasks that have ended; how many are left running.
    std::size_t joinEnded();

  private:
    struct Running {
        std::shared_ptr<std::atomic<bool>> ended;
        std::jthread thread;
    };
    std::vector<Running> running_;
};

}  // namespace varnel
