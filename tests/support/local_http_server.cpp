#include "support/local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

#include <stdexcept>

#include "support/test_certificate.h"

namespace varnel::test {

LocalHttpServer::LocalHttpServer()
    : scheme_("http"), server_(std::make_unique<httplib::Server>()) {}

LocalHttpServer::LocalHttpServer(const TestCertificate& certificate)
    : scheme_("https"),
      server_(std::make_unique<httplib::SSLServer>(certificate.certificate(),
                                                   certificate.privateKey())) {}

LocalHttpServer::~LocalHttpServer() {
    {
        const std::lock_guard lock(mutex_);
        shuttingDown_ = true;
    }
    shutdown_.notify_all();
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
}

void LocalHttpServer::start() {
    server_->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
        const std::lock_guard lock(mutex_);
        lastUserAgent_ = request.get_header_value("User-Agent");
        return httplib::Server::HandlerResponse::Unhandled;
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        throw std::runtime_error("the test server could not bind to 127.0.0.1");
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // This cpp-httplib has no wait_until_ready().
    while (!server_->is_running()) {
        std::this_thread::yield();
    }
}

std::string LocalHttpServer::url(std::string_view path) const {
    return scheme_ + "://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::string LocalHttpServer::lastUserAgent() const {
    const std::lock_guard lock(mutex_);
    return lastUserAgent_;
}

void LocalHttpServer::hangUntilShutdown() {
    std::unique_lock lock(mutex_);
    shutdown_.wait(lock, [this] { return shuttingDown_; });
}

void bypassProxies() {
    for (const char* name :
         {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"}) {
        ::unsetenv(name);
    }
}

std::string refusingUrl(std::string_view path) {
    // A port the system hands out, kept bound but never listened on for the rest of the
    // process: a connection to it is refused, and no other socket of a busy machine can
    // take the port in the meantime, as it could once it was closed.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("no free port on 127.0.0.1");
    }
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + std::string(path);
}

}  // namespace varnel::test
