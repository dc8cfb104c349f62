/*
 * Passes bytes on, or keeps them, until a chosen amount of room is used up, and then fails. The
 * first shortfall sets a flag, after which writes, start rewrites and commits are only counted and
 * refused. A failure of the next sink is handed back without setting that flag.
 */
#include "support/failing_sink.h"

#include <cerrno>
#include <utility>

namespace varnel::test {

FailingSink::FailingSink(std::size_t room, std::string failure, ByteSink* next)
    : room_(room), failure_(std::move(failure)), next_(next) {}

Failure FailingSink::failure() const {
    return {FailureKind::writeFailed, failure_, ENOSPC};
}

Result<void> FailingSink::afterFailure() {
    ++callsAfterFailure_;
    return failure();
}

Result<void> FailingSink::write(std::string_view bytes) {
    if (failed_) {
        return afterFailure();
    }
    // passed_ never exceeds room_, so the subtraction cannot wrap. With room for 10 and 8 passed,
    // a write of 5 hands on 2 and then fails.
    const std::string_view fits = bytes.substr(0, room_ - passed_);
    if (next_ == nullptr) {
        bytes_ += fits;
    } else if (auto passed = next_->write(fits); !passed.ok()) {
        return passed;
    }
    passed_ += fits.size();
    failed_ = fits.size() < bytes.size();
    return failed_ ? Result<void>(failure()) : Result<void>();
}

Result<void> FailingSink::rewriteStart(std::string_view bytes) {
    if (failed_) {
        return afterFailure();
    }
    if (bytes.size() > passed_) {
        failed_ = true;
        return failure();
    }
    if (next_ == nullptr) {
        bytes_.replace(0, bytes.size(), bytes);
        return {};
    }
    return next_->rewriteStart(bytes);
}

Result<void> FailingSink::commit() {
    if (failed_) {
        return afterFailure();
    }
    if (passed_ == room_) {
        failed_ = true;
        return failure();
    }
    if (next_ != nullptr) {
        if (auto committed = next_->commit(); !committed.ok()) {
            return committed;
        }
    }
    committed_ = true;
    return {};
}

}  // namespace varnel::test
