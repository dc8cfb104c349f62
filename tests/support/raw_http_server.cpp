/*
 * Answers each complete request on a loopback port with the same fixed bytes, sent just as they
 * were given. One thread takes connections in turn, and its waits also watch a pipe whose closing
 * ends the thread. The latest request is shared with the test's thread under a mutex.
 */
#include "support/raw_http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace varnel::test {

RawHttpServer::RawHttpServer(std::string response, bool holdOpen)
    : response_(std::move(response)), holdOpen_(holdOpen) {
    if (::pipe(wake_) != 0) {
        throw std::runtime_error("the raw test server could not make its pipe");
    }
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port is still zero at the bind, which lets the system choose a free one; getsockname
    // then reads it back.
    if (listener_ < 0 ||
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("the raw test server could not listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    // Started last, because the thread uses the pipe and the listener at once. The socket already
    // listens, so a client may connect before the thread first runs.
    thread_ = std::thread([this] { serve(); });
}

RawHttpServer::~RawHttpServer() {
    // Closing the write end wakes every poll of the thread for good.
    ::close(wake_[1]);
    // The join comes before the other closes, so the thread never polls a descriptor that is
    // already closed.
    thread_.join();
    ::close(wake_[0]);
    ::close(listener_);
}

std::string RawHttpServer::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::string RawHttpServer::lastRequest() const {
    const std::lock_guard lock(mutex_);
    return lastRequest_;
}

// Waits without a time limit and returns false once the pipe's write end is closed, even if `fd`
// is ready too.
bool RawHttpServer::waitFor(int fd, short events) const {
    pollfd fds[2] = {{fd, events, 0}, {wake_[0], POLLIN, 0}};
    while (::poll(fds, 2, -1) < 0) {
    }
    return fds[1].revents == 0;
}

void RawHttpServer::serve() {
    while (waitFor(listener_, POLLIN)) {
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) {
            answer(connection);
            ::close(connection);
        }
    }
}

void RawHttpServer::answer(int connection) {
    std::string request;
    char buffer[4096];
    // Headers may arrive in pieces, so the whole text is searched after each one. The blank line
    // ends the wait; a body is not waited for.
    while (request.find("\r\n\r\n") == std::string::npos) {
        if (!waitFor(connection, POLLIN)) {
            return;
        }
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return;
        }
        request.append(buffer, static_cast<std::size_t>(n));
    }
    {
        const std::lock_guard lock(mutex_);
        // The 2 keeps the line end of the last header and leaves out the blank line.
        lastRequest_ = request.substr(0, request.find("\r\n\r\n") + 2);
    }
    // A client that stops reading must not keep the server from shutting down.
    ::fcntl(connection, F_SETFL, ::fcntl(connection, F_GETFL) | O_NONBLOCK);
    std::size_t sent = 0;
    while (sent < response_.size()) {
        if (!waitFor(connection, POLLOUT)) {
            return;
        }
        // MSG_NOSIGNAL turns a closed connection into an error instead of a signal that would end
        // the test process. A full buffer or an interruption adds nothing to `sent`, and the loop
        // waits again.
        const ssize_t n =
            ::send(connection, response_.data() + sent, response_.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return;
        }
        sent += n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    // While a connection is held open, the thread serves no other client.
    if (holdOpen_) {
        while (waitFor(connection, POLLIN)) {
            // Whatever the client still sends is read and dropped; a close ends it.
            if (::recv(connection, buffer, sizeof buffer, 0) <= 0) {
                return;
            }
        }
    }
}

}  // namespace varnel::test
