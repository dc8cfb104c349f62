#include "files/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "files/file_messages.h"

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

Result<UniqueFd> openOrdinaryFile(const std::string& path) {
    // Opened first and looked at afterwards, through what was opened: a pipe put in
    // the file's place after a look would block the open for ever, and the look
    // would speak of another file. The open does not wait for a pipe's writer.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) {
        const int error = errno;
        if (error == ENOENT) {
            return file_messages::notFound(path);
        }
        return file_messages::cannotOpen(path, error, error == EACCES || error == EPERM);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        return file_messages::cannotOpen(path, errno, false);
    }
    if (S_ISDIR(st.st_mode)) {
        return file_messages::isFolder(path);
    }
    if (!S_ISREG(st.st_mode)) {
        return file_messages::notRegularFile(path);
    }
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags == -1 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) == -1) {
        return file_messages::cannotOpen(path, errno, false);
    }
    return fd;
}

Result<std::string> readFileBytes(const std::string& path, std::size_t cap) {
    auto file = openOrdinaryFile(path);
    if (!file.ok()) {
        return file.failure();
    }
    const int fd = file.value().get();
    std::string bytes;
    // The size it has now, and a byte more to meet the end: the buffer is made once,
    // not grown by doubling. A file that grows meanwhile is read on, chunk by chunk.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0 && static_cast<std::uint64_t>(st.st_size) < cap) {
        bytes.reserve(static_cast<std::size_t>(st.st_size) + 1);
    }
    const std::size_t limit = cap == noSizeLimit ? noSizeLimit - 1 : cap;
    int error = 0;
    const bool read = readUpTo(limit, bytes, [fd, &error](char* buffer, std::size_t size) {
        ssize_t got = 0;
        do {
            got = ::read(fd, buffer, size);
        } while (got < 0 && errno == EINTR);
        error = got < 0 ? errno : 0;
        return static_cast<long long>(got);
    });
    if (!read) {
        return file_messages::cannotRead(path, error);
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
