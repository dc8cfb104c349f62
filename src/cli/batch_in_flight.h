#pragma once

#include <exception>
#include <functional>
#include <system_error>
#include <thread>
#include <utility>

namespace varnel {

// One batch of a listing made on a thread of its own while the caller reads the next:
// reading is the one part that cannot be shared out, so it is kept from waiting on the
// rest.
class BatchInFlight {
  public:
    bool busy() const { return thread_.joinable(); }

    // False when the system refuses the thread: the batch is then still to be made.
    bool start(const std::function<void()>& make) {
        thrown_ = nullptr;
        try {
            thread_ = std::jthread([this, make] {
                try {
                    make();
                } catch (...) {
                    thrown_ = std::current_exception();
                }
            });
        } catch (const std::system_error&) {
            return false;
        }
        return true;
    }

    // Waits for the batch; what making it threw is thrown here.
    void finish() {
        thread_.join();
        if (thrown_) {
            std::rethrow_exception(std::exchange(thrown_, nullptr));
        }
    }

  private:
    std::exception_ptr thrown_;
    std::jthread thread_;
};

}  // namespace varnel
