// FdOutputBuffer: buffered writes to a file descriptor, retried on EINTR, a large block
// written in one call.
#include "files/fd_output.h"

#include <unistd.h>

#include <cerrno>

namespace varnel {

FdOutputBuffer::FdOutputBuffer(int fd, std::size_t size) : fd_(fd), buffer_(size, '\0') {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

FdOutputBuffer::~FdOutputBuffer() {
    drain();
}

bool FdOutputBuffer::writeAll(const char* data, std::size_t size) {
    while (!failed_ && size > 0) {
        const ssize_t done = ::write(fd_, data, size);
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            failed_ = true;
            break;
        }
        data += done;
        size -= static_cast<std::size_t>(done);
    }
    return !failed_;
}

bool FdOutputBuffer::drain() {
    const auto pending = static_cast<std::size_t>(pptr() - pbase());
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return writeAll(buffer_.data(), pending);
}

FdOutputBuffer::int_type FdOutputBuffer::overflow(int_type c) {
    if (!drain()) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize FdOutputBuffer::xsputn(const char* s, std::streamsize n) {
    const auto size = static_cast<std::size_t>(n);
    const auto room = static_cast<std::size_t>(epptr() - pptr());
    if (size <= room) {
        traits_type::copy(pptr(), s, size);
        pbump(static_cast<int>(n));
        return n;
    }
    // A large block goes out in one write of its own after what is buffered.
    if (!drain() || !writeAll(s, size)) {
        return 0;
    }
    return n;
}

int FdOutputBuffer::sync() {
    return drain() ? 0 : -1;
}

}  // namespace varnel
