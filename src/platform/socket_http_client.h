// SocketHttpClient: the real HttpClient, HTTP/1.1 on Qt's TCP and TLS sockets, and its options.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "files/read_file.h"
#include "http/http_client.h"

namespace varnel {

struct HttpClientOptions {
    std::chrono::milliseconds idleTimeout = std::chrono::seconds(30);
    std::chrono::milliseconds totalTimeout = std::chrono::minutes(5);
    std::int64_t maxBodyBytes = static_cast<std::int64_t>(maxInputBytes);
    int maxRedirects = 5;
    // Certificates (PEM) to trust beside the system's; tests trust their own server so.
    std::string extraCaCertificatesPem;
};

// Bytes received so far, and the total size, or -1 while it is not known.
using DownloadProgressHandler = std::function<void(std::int64_t received, std::int64_t total)>;

// The HTTP/1.1 client on Qt's sockets (QTcpSocket, QSslSocket), reading the response with
// a parser of our own, whose framing is strict: Qt's own client takes a chunk size it
// cannot read for the last chunk and hands on a shorter body as complete. Send() runs a
// local event loop until the response is complete, so the caller's thread blocks while
// timers, progress and a Cancel button still work. It uses the system's proxy settings,
// follows a few redirects but never from https to http, and gives up on a stalled or
// endless transfer and on a body over the size cap. A QCoreApplication must exist.
class SocketHttpClient final : public HttpClient {
  public:
    explicit SocketHttpClient(HttpClientOptions options = {});
    ~SocketHttpClient() override;
    SocketHttpClient(const SocketHttpClient&) = delete;
    SocketHttpClient& operator=(const SocketHttpClient&) = delete;

    void Open(std::string_view url) override;
    [[nodiscard]] std::optional<TransferFailure> Send() override;
    int Status() const override;
    const std::string& ResponseText() const override;
    std::string TakeResponseText() override;
    bool LengthAnnounced() const override;

    // Called while Send() runs, whenever data of the final response's body arrives.
    void setProgressHandler(DownloadProgressHandler handler);
    // Ends a running Send() as cancelled; called before Send(), it makes Send() return
    // cancelled at once, so a Cancel that comes early is not lost. On the thread of Send()
    // only, as the progress handler or a Cancel button in its event loop calls it.
    void cancel();

  private:
    struct Private;
    std::unique_ptr<Private> d_;
};

}  // namespace varnel
