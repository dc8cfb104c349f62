#pragma once

#include <sys/resource.h>

#include <csignal>

namespace varnel::test {

// Lowers this process's file size limit while it lives, so that a write past `bytes`
// fails as on a full disk (SIGXFSZ ignored, the write gives EFBIG); the old limit and
// signal handler come back however the test leaves the scope. It works for root too.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) : previousHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
        if (getrlimit(RLIMIT_FSIZE, &saved_) == 0) {
            rlimit low = saved_;
            low.rlim_cur = bytes;
            lowered_ = setrlimit(RLIMIT_FSIZE, &low) == 0;
        }
    }
    ~FileSizeLimit() {
        if (lowered_) {
            setrlimit(RLIMIT_FSIZE, &saved_);
        }
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // False when the limit could not be lowered: the test has nothing to stand on.
    bool lowered() const { return lowered_; }

  private:
    void (*previousHandler_)(int);
    rlimit saved_{};
    bool lowered_ = false;
};

}  // namespace varnel::test
