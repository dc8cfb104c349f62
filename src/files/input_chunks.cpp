// A file or bytes in memory handed out in pieces, on any system.
#include "files/input_chunks.h"

#include <algorithm>

#include "files/ordinary_file.h"

namespace varnel {

namespace {

// Reads into one buffer that is reused, so each call to next() overwrites the piece handed out
// before it.
class FileChunks final : public InputChunks {
  public:
    static constexpr std::size_t pieceSize = 1024 * 1024;

    explicit FileChunks(OrdinaryFile file) : file_(std::move(file)), buffer_(pieceSize, '\0') {}

    Result<std::string_view> next() override {
        auto got = file_.read(buffer_.data(), buffer_.size());
        if (!got.ok()) {
            return got.failure();
        }
        // The view covers only the bytes just read, not the whole buffer. A read of zero bytes
        // thus becomes the empty piece that ends forEachPiece.
        return std::string_view(buffer_.data(), got.value());
    }

    Result<void> rewind() override { return file_.rewind(); }

  private:
    OrdinaryFile file_;
    std::string buffer_;
};

class MemoryChunks final : public InputChunks {
  public:
    MemoryChunks(std::string bytes, std::size_t pieceSize)
        : bytes_(std::move(bytes)), pieceSize_(std::max<std::size_t>(pieceSize, 1)) {}

    Result<std::string_view> next() override {
        // The count is cut to what remains: 10 bytes in pieces of 4 give 4, 4 and 2. Then at_
        // equals the size, where substr still is valid and gives the empty end piece.
        const std::string_view piece = std::string_view(bytes_).substr(at_, pieceSize_);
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
    auto file = OrdinaryFile::open(path);
    if (!file.ok()) {
        return file.failure();
    }
    std::unique_ptr<InputChunks> chunks = std::make_unique<FileChunks>(std::move(file.value()));
    return chunks;
}

std::unique_ptr<InputChunks> memoryChunks(std::string bytes, std::size_t pieceSize) {
    return std::make_unique<MemoryChunks>(std::move(bytes), pieceSize);
}

}  // namespace varnel
