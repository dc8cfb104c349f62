// StandardOutputSink: a command's output of "-", held in memory until the commit.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "base/byte_sink.h"

namespace varnel {

// Whether an output named on the command line is the standard output: "-", or one of
// the names the system gives it, which lead to no file that could be replaced.
bool namesStandardOutput(std::string_view output);

// What a command writes to standard output for an output of "-": kept in memory and
// handed to `out` at commit(), so that the count at the start of a comet file can be set
// last and nothing at all goes out when the command gives up (under --strict, say).
class StandardOutputSink final : public ByteSink {
  public:
    // `what` names the bytes in a message: "The comet file".
    StandardOutputSink(std::ostream& out, std::string_view what) : out_(out), what_(what) {}

    Result<void> write(std::string_view bytes) override;
    Result<void> rewriteStart(std::string_view bytes) override;
    bool canStartOver() const override { return true; }
    Result<void> startOver() override {
        bytes_.clear();
        return {};
    }
    Result<void> commit() override;

  private:
    std::ostream& out_;
    std::string what_;
    std::string bytes_;
};

}  // namespace varnel
