// An ordinary file opened for reading, the one way the file layer reads a named file;
// its POSIX and Windows halves live in posix/ and windows/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/failure.h"

namespace varnel {

class OrdinaryFile {
  public:
    // Opens `path` (its bytes as given on POSIX, UTF-8 on Windows). Folders, devices and
    // pipes are refused, judged by what was opened, so that no look at the name can
    // speak of another file than the one read.
    static Result<OrdinaryFile> open(const std::string& path);

    OrdinaryFile(OrdinaryFile&&) noexcept;
    OrdinaryFile& operator=(OrdinaryFile&&) noexcept;
    ~OrdinaryFile();

    // Up to `size` bytes into `buffer`; 0 at the end.
    Result<std::size_t> read(char* buffer, std::size_t size);
    // Back to the first byte.
    Result<void> rewind();
    // Its size now, when the system tells it.
    std::optional<std::uint64_t> size() const;

  private:
    struct Handle;
    OrdinaryFile(std::string path, std::unique_ptr<Handle> handle);

    std::string path_;
    std::unique_ptr<Handle> handle_;
};

}  // namespace varnel
