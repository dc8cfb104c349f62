// ByteSink: where written bytes go, nothing counting until the commit; the writer's
// seam, below both the comet file and the files that implement it.
#pragma once

#include <cstddef>
#include <string_view>

#include "base/failure.h"

namespace varnel {

// Where the writer puts a comet file. Nothing written counts until commit()
// succeeds; a sink that is destroyed without a commit leaves the target as it was.
// A failure says what failed, naming the file, and keeps the system's cause (errno);
// once a step has failed, every later one fails with the same failure.
class ByteSink {
  public:
    virtual ~ByteSink() = default;

    virtual Result<void> write(std::string_view bytes) = 0;
    // Writes `bytes` again over as many of the first bytes already written, before the
    // commit: how a file whose start counts what follows is written in one pass.
    virtual Result<void> rewriteStart(std::string_view bytes) = 0;
    virtual Result<void> commit() = 0;

    // Whether startOver() can take back what was written: a writer that may find its
    // guess about the input wrong asks before it writes a byte.
    virtual bool canStartOver() const { return false; }
    // Before the commit: forgets every byte written, as if none had been.
    virtual Result<void> startOver() {
        return Failure{FailureKind::writeFailed,
                       "The output cannot be written again from its start."};
    }
};

// Writes `bytes` to `sink`, `slice` bytes at a time, and commits them; the first failure
// ends it.
inline Result<void> writeAndCommit(ByteSink& sink, std::string_view bytes, std::size_t slice) {
    Result<void> written;
    for (std::size_t at = 0; written.ok() && at < bytes.size(); at += slice) {
        written = sink.write(bytes.substr(at, slice));
    }
    return written.ok() ? sink.commit() : written;
}

}  // namespace varnel
