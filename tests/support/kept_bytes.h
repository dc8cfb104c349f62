// KeptBytes: a sink for tests that keeps its bytes in memory and can start over.
#pragma once

#include <string>
#include <string_view>

#include "base/byte_sink.h"

namespace varnel::test {

// A sink that keeps what it is given and can start over, as the conversion in chunks
// needs of its output. A start rewritten beyond what was written is a writer's fault:
// the sink fails it and remembers it.
class KeptBytes final : public ByteSink {
  public:
    Result<void> write(std::string_view bytes) override {
        bytes_.append(bytes);
        return {};
    }
    Result<void> rewriteStart(std::string_view bytes) override {
        if (bytes.size() > bytes_.size()) {
            overran_ = true;
            return Failure{FailureKind::writeFailed,
                           "The start rewritten is longer than the file."};
        }
        bytes_.replace(0, bytes.size(), bytes);
        return {};
    }
    bool canStartOver() const override { return true; }
    Result<void> startOver() override {
        bytes_.clear();
        return {};
    }
    Result<void> commit() override {
        committed_ = true;
        return {};
    }

    const std::string& bytes() const { return bytes_; }
    bool committed() const { return committed_; }
    bool overran() const { return overran_; }

  private:
    std::string bytes_;
    bool committed_ = false;
    bool overran_ = false;
};

}  // namespace varnel::test
