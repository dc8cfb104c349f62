// Numbered file access: a table of up to 255 open files, each an RAII handle.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/byte_sink.h"
#include "base/failure.h"

namespace varnel {

class SaveFileSink;

enum class OpenMode { binaryRead, textInput, binaryWrite };

// 0 means no file.
using FileNumber = std::int16_t;

// Files open under the numbers 1 to 255. A file opened for reading is read whole at
// the open, so that a folder, device or oversized file is refused there; a file
// opened for writing is an atomic sink that replaces its target only on commit.
// Everything still open is closed (and an uncommitted write discarded) on destruction.
class NumberedFiles {
  public:
    static constexpr FileNumber maxFileNumber = 255;

    NumberedFiles();
    ~NumberedFiles();
    NumberedFiles(const NumberedFiles&) = delete;
    NumberedFiles& operator=(const NumberedFiles&) = delete;

    // The lowest number under which no file is open.
    Result<FileNumber> freeFileNumber() const;
    Result<void> openFileNumber(FileNumber number, const std::string& path, OpenMode mode);
    // A number under which no file is open is left alone.
    void closeFileNumber(FileNumber number);

    bool isOpen(FileNumber number) const;
    // The bytes of a file opened for reading; nullptr for any other number.
    const std::string* contents(FileNumber number) const;
    // The sink of a file opened for writing; nullptr for any other number.
    ByteSink* sink(FileNumber number);

  private:
    struct OpenFile;
    OpenFile* find(FileNumber number) const;

    std::array<std::unique_ptr<OpenFile>, maxFileNumber + 1> files_;
};

}  // namespace varnel
