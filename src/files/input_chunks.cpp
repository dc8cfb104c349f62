/*
 * Supplies the two sources behind InputChunks: one reads an open file into a buffer it uses again
 * for each piece, the other cuts views out of a string it owns. Both signal the end with an empty
 * piece and can be rewound for another pass. The views point into the object's own storage, so
 * they must not outlive it.
 */
#include "files/input_chunks.h"

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "files/file_messages.h"
#include "files/read_file.h"
#include "files/unique_fd.h"

namespace varnel {

namespace {

class FileChunks final : public InputChunks {
  public:
    static constexpr std::size_t pieceSize = 1024 * 1024;

    FileChunks(std::string path, UniqueFd fd)
        : path_(std::move(path)), fd_(std::move(fd)), buffer_(pieceSize, '\0') {}

    Result<std::string_view> next() override {
        ssize_t got = 0;
        // A signal may interrupt the read before any byte arrives; that is tried again. A count of
        // 0 is the end of the file and becomes the empty piece.
        do {
            got = ::read(fd_.get(), buffer_.data(), buffer_.size());
        } while (got < 0 && errno == EINTR);
        if (got < 0) {
            return file_messages::cannotRead(path_, errno);
        }
        return std::string_view(buffer_.data(), static_cast<std::size_t>(got));
    }

    Result<void> rewind() override {
        if (::lseek(fd_.get(), 0, SEEK_SET) != 0) {
            return file_messages::cannotRead(path_, errno);
        }
        return {};
    }

  private:
    std::string path_;
    UniqueFd fd_;
    std::string buffer_;
};

class MemoryChunks final : public InputChunks {
  public:
    // A piece size of 0 is raised to 1, since an empty first piece would pass for the end of the
    // input.
    MemoryChunks(std::string bytes, std::size_t pieceSize)
        : bytes_(std::move(bytes)), pieceSize_(std::max<std::size_t>(pieceSize, 1)) {}

    Result<std::string_view> next() override {
        const std::string_view piece = std::string_view(bytes_).substr(at_, pieceSize_);
        // Advancing by what was really cut keeps the position within the string, where substr does
        // not throw: 10 bytes in pieces of 4 come as 4, 4, 2 and then 0.
        at_ += piece.size();
        return piece;
    }

    Result<void> rewind() override {
        at_ = 0;
        return {};
    }

  private:
    std::string bytes_;
    std::size_t pieceSize_;
    std::size_t at_ = 0;
};

}  // namespace

Result<std::unique_ptr<InputChunks>> openFileChunks(const std::string& path) {
    auto fd = openOrdinaryFile(path);
    if (!fd.ok()) {
        return fd.failure();
    }
    std::unique_ptr<InputChunks> chunks = std::make_unique<FileChunks>(path, std::move(fd.value()));
    return chunks;
}

std::unique_ptr<InputChunks> memoryChunks(std::string bytes, std::size_t pieceSize) {
    return std::make_unique<MemoryChunks>(std::move(bytes), pieceSize);
}

}  // namespace varnel
