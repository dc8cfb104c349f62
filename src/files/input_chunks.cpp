#include "files/input_chunks.h"

#include <sys/types.h>
#include <unistd.h>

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
        do {
            got = ::read(fd_.get(), buffer_.data(), buffer_.size());
        } while (got < 0 && errno == EINTR);
        if (got < 0) {
            return file_messages::cannotRead(path_, file_messages::reasonFor(errno));
        }
        return std::string_view(buffer_.data(), static_cast<std::size_t>(got));
    }

    std::optional<Failure> rewind() override {
        if (::lseek(fd_.get(), 0, SEEK_SET) != 0) {
            return file_messages::cannotRead(path_, file_messages::reasonFor(errno));
        }
        return std::nullopt;
    }

  private:
    std::string path_;
    UniqueFd fd_;
    std::string buffer_;
};

class MemoryChunks final : public InputChunks {
  public:
    explicit MemoryChunks(std::string bytes) : bytes_(std::move(bytes)) {}

    Result<std::string_view> next() override {
        const std::string_view piece = given_ ? std::string_view{} : std::string_view(bytes_);
        given_ = true;
        return piece;
    }

    std::optional<Failure> rewind() override {
        given_ = false;
        return std::nullopt;
    }

  private:
    std::string bytes_;
    bool given_ = false;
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

std::unique_ptr<InputChunks> memoryChunks(std::string bytes) {
    return std::make_unique<MemoryChunks>(std::move(bytes));
}

}  // namespace varnel
