#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace varnel::test {

// A server on 127.0.0.1 that answers every request with bytes given verbatim, for the
// responses a real HTTP server library will not send: a body cut short without a
// length, a malformed Content-Length, thousands of header lines. After the response it
// closes the connection, or, with `holdOpen`, keeps it open and silent until it is
// destroyed. One connection at a time.
class RawHttpServer {
  public:
    explicit RawHttpServer(std::string response, bool holdOpen = false);
    ~RawHttpServer();
    RawHttpServer(const RawHttpServer&) = delete;
    RawHttpServer& operator=(const RawHttpServer&) = delete;

    std::string url(std::string_view path) const;
    // The head of the latest request, as it came (request line and header lines).
    std::string lastRequest() const;

  private:
    void serve();
    void answer(int connection);
    // Waits until `fd` is ready for `events` or the server is being destroyed.
    bool waitFor(int fd, short events) const;

    std::string response_;
    bool holdOpen_;
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = 0;
    mutable std::mutex mutex_;
    std::string lastRequest_;
    std::thread thread_;
};

}  // namespace varnel::test
