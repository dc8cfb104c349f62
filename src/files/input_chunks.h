// InputChunks: an input's bytes handed out piece by piece and again from the start, so a
// long file is streamed in mebibytes and a second pass can read it again.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "base/failure.h"

namespace varnel {

// The bytes of an input handed out piece by piece, and again from the start when a
// second pass needs them: a local file is read a mebibyte at a time, whatever its
// size; bytes already in memory (the standard input, a download) are one piece.
class InputChunks {
  public:
    virtual ~InputChunks() = default;

    // The next piece; an empty one at the end. It lives until the next call.
    virtual Result<std::string_view> next() = 0;
    // Starts again from the first byte.
    virtual Result<void> rewind() = 0;
};

// An ordinary file, refused as readFileBytes refuses it when it is no such file.
Result<std::unique_ptr<InputChunks>> openFileChunks(const std::string& path);

// Bytes already in memory, owned by the pieces: all of them in one piece, or pieces of
// `pieceSize` bytes (the last shorter), as a reader that must not care where a piece
// ends is tested.
inline constexpr std::size_t wholePiece = static_cast<std::size_t>(-1);
std::unique_ptr<InputChunks> memoryChunks(std::string bytes, std::size_t pieceSize = wholePiece);

// Hands every piece up to the end to `take`, which returns false to stop early; the
// failure of a read, if one fails.
template <typename Take>
Result<void> forEachPiece(InputChunks& input, Take take) {
    while (true) {
        auto piece = input.next();
        if (!piece.ok()) {
            return piece.failure();
        }
        if (piece.value().empty() || !take(piece.value())) {
            return {};
        }
    }
}

}  // namespace varnel
