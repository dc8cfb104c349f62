// FdOutputBuffer: a stream buffer straight over a file descriptor, so the tool's output
// leaves in large writes rather than a system call per piece.
#pragma once

#include <streambuf>
#include <string>

namespace varnel {

// An output stream buffer over a file descriptor (standard output or standard error),
// so that what the tool prints leaves in large writes instead of one system call per
// piece. A write that fails sets the stream's badbit, and nothing more is written.
class FdOutputBuffer final : public std::streambuf {
  public:
    FdOutputBuffer(int fd, std::size_t size);
    ~FdOutputBuffer() override;
    FdOutputBuffer(const FdOutputBuffer&) = delete;
    FdOutputBuffer& operator=(const FdOutputBuffer&) = delete;

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

  private:
    bool writeAll(const char* data, std::size_t size);
    bool drain();

    int fd_;
    std::string buffer_;
    bool failed_ = false;
};

}  // namespace varnel
