// Reading a whole file or the standard input, on any system: through OrdinaryFile and stdio.
#include "files/read_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

#include "files/file_messages.h"
#include "files/ordinary_file.h"

namespace varnel {

namespace {

// Reads chunk by chunk until the source ends or has given one byte more than `cap`,
// so memory grows with what is really there, never with the cap. `readSome(buffer,
// size)` gives the number of bytes read, 0 at the end, or -1 on an error.
template <typename ReadSome>
bool readUpTo(std::size_t cap, std::string& bytes, ReadSome readSome) {
    constexpr std::size_t chunk = 1024 * 1024;
    while (bytes.size() <= cap) {
        const std::size_t had = bytes.size();
        std::size_t wanted = std::min(chunk, cap + 1 - had);
        // Room made beforehand is filled before the buffer grows.
        if (bytes.capacity() > had) {
            wanted = std::min(wanted, bytes.capacity() - had);
        }
        bytes.resize(had + wanted);
        const long long got = readSome(bytes.data() + had, wanted);
        bytes.resize(had + static_cast<std::size_t>(std::max(got, 0LL)));
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break;
        }
    }
    return true;
}

}  // namespace

Result<std::string> readFileBytes(const std::string& path, std::size_t cap) {
    auto file = OrdinaryFile::open(path);
    if (!file.ok()) {
        return file.failure();
    }
    std::string bytes;
    // The size it has now, and a byte more to meet the end: the buffer is made once,
    // not grown by doubling. A file that grows meanwhile is read on, chunk by chunk.
    if (const auto size = file.value().size(); size && *size > 0 && *size < cap) {
        bytes.reserve(static_cast<std::size_t>(*size) + 1);
    }
    const std::size_t limit = cap == noSizeLimit ? noSizeLimit - 1 : cap;
    std::optional<Failure> failure;
    const bool read = readUpTo(limit, bytes, [&file, &failure](char* buffer, std::size_t size) {
        auto got = file.value().read(buffer, size);
        if (!got.ok()) {
            failure = got.failure();
            return -1LL;
        }
        return static_cast<long long>(got.value());
    });
    if (!read) {
        return *failure;
    }
    if (bytes.size() > cap) {
        return file_messages::tooLarge(path, cap);
    }
    return bytes;
}

Result<std::string> readStandardInput(std::size_t cap) {
    std::string bytes;
    const bool read = readUpTo(cap, bytes, [](char* buffer, std::size_t size) {
        const std::size_t got = std::fread(buffer, 1, size, stdin);
        return got == 0 && std::ferror(stdin) != 0 ? -1LL : static_cast<long long>(got);
    });
    if (!read) {
        return file_messages::cannotReadStandardInput(errno);
    }
    if (bytes.size() > cap) {
        return file_messages::standardInputTooLarge(cap);
    }
    return bytes;
}

}  // namespace varnel
