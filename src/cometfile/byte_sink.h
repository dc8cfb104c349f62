#pragma once

#include <string>
#include <string_view>

namespace varnel {

// Where the writer puts a comet file. Nothing written counts until commit()
// succeeds; a sink that is destroyed without a commit leaves the target as it was.
class ByteSink {
  public:
    virtual ~ByteSink() = default;

    [[nodiscard]] virtual bool write(std::string_view bytes) = 0;
    // Writes `bytes` again over as many of the first bytes already written, before the
    // commit: how a file whose start counts what follows is written in one pass.
    [[nodiscard]] virtual bool rewriteStart(std::string_view bytes) = 0;
    [[nodiscard]] virtual bool commit() = 0;
    // After a failed write or commit: a sentence saying what failed, naming the file.
    virtual std::string failureDescription() const = 0;
};

}  // namespace varnel
