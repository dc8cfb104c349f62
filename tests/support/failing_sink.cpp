#include "support/failing_sink.h"

#include <utility>

namespace varnel::test {

FailingSink::FailingSink(std::size_t room, std::string failure, ByteSink* next)
    : room_(room), failure_(std::move(failure)), next_(next) {}

bool FailingSink::write(std::string_view bytes) {
    if (failed_) {
        ++callsAfterFailure_;
        return false;
    }
    const std::string_view fits = bytes.substr(0, room_ - passed_);
    if (next_ == nullptr) {
        bytes_ += fits;
    } else if (!next_->write(fits)) {
        return false;
    }
    passed_ += fits.size();
    failed_ = fits.size() < bytes.size();
    return !failed_;
}

bool FailingSink::rewriteStart(std::string_view bytes) {
    if (failed_ || bytes.size() > passed_) {
        callsAfterFailure_ += failed_ ? 1 : 0;
        failed_ = true;
        return false;
    }
    if (next_ == nullptr) {
        bytes_.replace(0, bytes.size(), bytes);
        return true;
    }
    return next_->rewriteStart(bytes);
}

bool FailingSink::commit() {
    if (failed_ || passed_ == room_) {
        callsAfterFailure_ += failed_ ? 1 : 0;
        failed_ = true;
        return false;
    }
    committed_ = next_ == nullptr || next_->commit();
    return committed_;
}

}  // namespace varnel::test
