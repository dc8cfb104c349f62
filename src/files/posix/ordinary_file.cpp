// The POSIX half of OrdinaryFile: a file descriptor opened without blocking on a pipe
// and looked at through itself.
#include "files/ordinary_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/file_messages.h"
#include "files/posix/unique_fd.h"

namespace varnel {

struct OrdinaryFile::Handle {
    UniqueFd fd;
};

OrdinaryFile::OrdinaryFile(std::string path, std::unique_ptr<Handle> handle)
    : path_(std::move(path)), handle_(std::move(handle)) {}
OrdinaryFile::OrdinaryFile(OrdinaryFile&&) noexcept = default;
OrdinaryFile& OrdinaryFile::operator=(OrdinaryFile&&) noexcept = default;
OrdinaryFile::~OrdinaryFile() = default;

Result<OrdinaryFile> OrdinaryFile::open(const std::string& path) {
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
    return OrdinaryFile(path, std::make_unique<Handle>(Handle{std::move(fd)}));
}

Result<std::size_t> OrdinaryFile::read(char* buffer, std::size_t size) {
    ssize_t got = 0;
    do {
        got = ::read(handle_->fd.get(), buffer, size);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        return file_messages::cannotRead(path_, errno);
    }
    return static_cast<std::size_t>(got);
}

Result<void> OrdinaryFile::rewind() {
    if (::lseek(handle_->fd.get(), 0, SEEK_SET) != 0) {
        return file_messages::cannotRead(path_, errno);
    }
    return {};
}

std::optional<std::uint64_t> OrdinaryFile::size() const {
    struct stat st {};
    if (::fstat(handle_->fd.get(), &st) != 0 || st.st_size < 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(st.st_size);
}

}  // namespace varnel
