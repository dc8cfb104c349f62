#pragma once

#include <QSaveFile>
#include <memory>
#include <string>

#include "base/failure.h"
#include "cometfile/byte_sink.h"

namespace varnel {

// Writes a file atomically: the bytes go to a temporary file in the target's folder,
// which replaces the target only when commit() has synced it. An existing target keeps
// its permission bits; until the commit, and after any failure, it is untouched.
class SaveFileSink final : public ByteSink {
  public:
    static Result<std::unique_ptr<SaveFileSink>> open(const std::string& path);

    [[nodiscard]] bool write(std::string_view bytes) override;
    [[nodiscard]] bool commit() override;
    std::string failureDescription() const override { return failure_; }

    const std::string& path() const { return path_; }

    // Use open(); the sink is not usable before its file has been opened.
    explicit SaveFileSink(const std::string& path);

  private:
    bool fail(const Failure& failure);
    // The device's description of its error; empty when it reports none.
    std::string deviceReason() const;

    std::string path_;
    QSaveFile file_;
    qint64 written_ = 0;
    std::string failure_;
};

}  // namespace varnel
