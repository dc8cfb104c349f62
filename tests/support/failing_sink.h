// FailingSink: a sink that runs out of room after n bytes, as a full disk does.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "base/byte_sink.h"

namespace varnel::test {

// A sink that takes `room` bytes and then fails every further write and the commit, as
// a disk that fills up part-way does; with room for exactly the whole file the commit
// fails too, the disk being full at the sync. The bytes that fit go on to `next` (the
// real atomic sink, say) or, without one, are kept. Unlimited room makes a sink that
// keeps everything.
class FailingSink final : public ByteSink {
  public:
    static constexpr std::size_t unlimited = std::numeric_limits<std::size_t>::max();

    explicit FailingSink(std::size_t room = unlimited, std::string failure = "The disk is full.",
                         ByteSink* next = nullptr);

    Result<void> write(std::string_view bytes) override;
    // In place, so it needs no room; it fails only once the sink has.
    Result<void> rewriteStart(std::string_view bytes) override;
    Result<void> commit() override;

    // What it fails with: `failure` as the sentence, and no space left as the cause.
    Failure failure() const;

    // What was kept, when there is no `next`.
    const std::string& bytes() const { return bytes_; }
    std::size_t passed() const { return passed_; }
    bool committed() const { return committed_; }
    // Writes and commits tried after the sink had failed: a writer should try none.
    int callsAfterFailure() const { return callsAfterFailure_; }

  private:
    Result<void> afterFailure();

    std::size_t room_;
    std::string failure_;
    ByteSink* next_;
    std::string bytes_;
    std::size_t passed_ = 0;
    bool failed_ = false;
    bool committed_ = false;
    int callsAfterFailure_ = 0;
};

}  // namespace varnel::test
