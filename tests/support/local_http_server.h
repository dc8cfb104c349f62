#pragma once

#include <httplib.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace varnel::test {

class TestCertificate;

// An HTTP server on 127.0.0.1 for the download tests. Add routes, then start(); it
// listens on a free port until it is destroyed. Destroy the clients first: the server
// waits for their open connections when it stops.
class LocalHttpServer {
  public:
    LocalHttpServer();
    // Serves https with a certificate made for 127.0.0.1.
    explicit LocalHttpServer(const TestCertificate& certificate);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& routes() { return *server_; }
    void start();

    std::string url(std::string_view path) const;
    // The User-Agent of the latest request.
    std::string lastUserAgent() const;
    // For a handler that must hang: returns once the server is being destroyed.
    void hangUntilShutdown();

  private:
    std::string scheme_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable shutdown_;
    bool shuttingDown_ = false;
    std::string lastUserAgent_;
};

// The tests talk to 127.0.0.1 only; proxy variables in the environment must not send
// their requests anywhere else. Call it before any client or child process starts.
void bypassProxies();

// An address on 127.0.0.1 where nothing listens, so a connection is refused.
std::string refusingUrl(std::string_view path);

}  // namespace varnel::test
