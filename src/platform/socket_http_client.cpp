// SocketHttpClient: the HTTP/1.1 client on Qt's TCP and TLS sockets, its response read by
// the strict parser of src/http.
#include "platform/socket_http_client.h"

#include <QEventLoop>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <variant>
#include <vector>

#include "http/response_parser.h"
#include "platform/address_problem.h"
#include "platform/http_request.h"
#include "platform/transfer_failures.h"

namespace varnel {

namespace {

// What Qt may hold of a connection's bytes that are not read yet, and what is read at once.
constexpr qint64 socketBufferBytes = 1024 * 1024;
constexpr std::size_t readPieceBytes = 64 * 1024;

using http_request::isHttps;
using EndsAtHeader = std::function<bool(const http::ResponseParser&)>;

TransferFailure timedOut(TransferProblem problem, std::chrono::milliseconds limit) {
    TransferFailure f = failureOf(problem);
    f.timeLimit = limit;
    return f;
}

// The body as it is: anything else would need a decoder, and Qt's own did not notice a
// compressed stream that stops early.
bool isEncoded(const http::ResponseParser& response) {
    // A missing or empty header and "identity" in any case count as plain; "gzip" or a list such
    // as "identity, gzip" counts as encoded.
    const auto coding = response.header("Content-Encoding");
    return coding && !coding->empty() && !http::equalsIgnoringCase(*coding, "identity");
}

void setUpTls(QSslSocket& socket, const QUrl& url, const HttpClientOptions& options) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    if (!options.extraCaCertificatesPem.empty()) {
        // Named together with the system's own, so that trusting one more certificate
        // cannot leave the system's out, however Qt loads them.
        tls.setCaCertificates(
            QSslConfiguration::systemCaCertificates() +
            QSslCertificate::fromData(QByteArray::fromStdString(options.extraCaCertificatesPem),
                                      QSsl::Pem));
    }
    // Nothing ignores the errors this check raises, so a certificate that fails it ends the
    // handshake before the request is sent. The configuration must be in place before the
    // connection starts.
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    socket.setSslConfiguration(tls);
    // The certificate has to match the host of the URL, whatever name the connect call is given.
    socket.setPeerVerifyName(url.host());
}

}  // namespace

struct SocketHttpClient::Private {
    HttpClientOptions options;
    DownloadProgressHandler progress;
    std::string url;
    int status = 0;
    std::string body;
    bool lengthAnnounced = false;
    // Nothing resets this, so each later Send() on the same client also returns cancelled.
    bool cancelRequested = false;
    // Of the connection in hand, while Send() runs.
    QEventLoop* loop = nullptr;
    bool ended = false;
    // Empty after an exchange that went well; only Send() resets it, because follow() gives up at
    // the first exchange that sets it.
    std::optional<TransferFailure> stopReason;
    std::vector<char> buffer = std::vector<char>(readPieceBytes);

    // Only the body cap comes from the options; the other limits keep the defaults of
    // ResponseLimits. The parser and the failure texts both take their limits from here, so the
    // figures reported are those applied.
    http::ResponseLimits limits() const {
        http::ResponseLimits limits;
        limits.maxBodyBytes = options.maxBodyBytes;
        return limits;
    }

    // Safe to call repeatedly and before the loop runs: quit() does nothing then, but the flag
    // remains for exchange() to see.
    void end() {
        ended = true;
        if (loop != nullptr) {
            loop->quit();
        }
    }

    void stop(TransferFailure reason) {
        // The first reason wins, so an error that follows a timeout or a cancel cannot replace it.
        if (!stopReason) {
            stopReason = std::move(reason);
        }
        end();
    }

    std::optional<TransferFailure> exchange(const QUrl& url, const std::string& authorization,
                                            http::ResponseParser& response,
                                            const EndsAtHeader& endsAtHeader);
    std::optional<TransferFailure> follow(const QUrl& address);
};

// One request on a connection of its own, until the response is complete, a fault ends
// it, or its header is all that `endsAtHeader` wants of it.
std::optional<TransferFailure> SocketHttpClient::Private::exchange(
    const QUrl& url, const std::string& authorization, http::ResponseParser& response,
    const EndsAtHeader& endsAtHeader) {
    const bool https = isHttps(url);
    const QNetworkProxy proxy = http_request::proxyFor(url);
    const bool viaHttpProxy = http_request::goesToHttpProxy(url, proxy);
    const std::unique_ptr<QTcpSocket> socket =
        https ? std::make_unique<QSslSocket>() : std::make_unique<QTcpSocket>();
    // An http address through an HTTP proxy is asked of the proxy itself; https goes
    // through its tunnel (CONNECT), which the socket makes, as it speaks SOCKS.
    socket->setProxy(viaHttpProxy ? QNetworkProxy(QNetworkProxy::NoProxy) : proxy);
    socket->setReadBufferSize(socketBufferBytes);
    const std::string request = http_request::getRequest(
        url, viaHttpProxy, authorization,
        viaHttpProxy && !proxy.user().isEmpty()
            ? http_request::basicAuthorizationOf(proxy.user(), proxy.password())
            : std::string());

    QList<QSslError> tlsErrors;
    bool headerJudged = false;
    std::size_t reported = 0;
    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(options.idleTimeout);
    QObject::connect(&idle, &QTimer::timeout, &idle, [this, &response] {
        stop(timedOut(
            response.headerComplete() ? TransferProblem::stalled : TransferProblem::noResponse,
            options.idleTimeout));
    });

    auto judge = [&] {
        if (!headerJudged && response.headerComplete()) {
            headerJudged = true;
            if (endsAtHeader(response)) {
                end();
                return;
            }
            if (isEncoded(response)) {
                stop(failureOf(TransferProblem::encodedBody));
                return;
            }
        }
        if (response.fault()) {
            stop(response.failure());
            return;
        }
        if (progress && headerJudged && response.body().size() > reported) {
            reported = response.body().size();
            progress(static_cast<std::int64_t>(reported), response.contentLength().value_or(-1));
        }
        if (response.complete()) {
            end();
        }
    };
    auto readAvailable = [&] {
        while (!ended && socket->bytesAvailable() > 0) {
            const qint64 n = socket->read(buffer.data(), static_cast<qint64>(buffer.size()));
            if (n <= 0) {
                break;
            }
            response.feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
            judge();
        }
    };
    auto closed = [&] {
        readAvailable();
        if (!ended) {
            response.finish();
            judge();
        }
    };
    auto send = [&] { socket->write(request.data(), static_cast<qint64>(request.size())); };

    QObject::connect(socket.get(), &QTcpSocket::readyRead, &idle, [&] {
        idle.start();
        readAvailable();
    });
    QObject::connect(socket.get(), &QAbstractSocket::disconnected, &idle, closed);
    QObject::connect(socket.get(), &QAbstractSocket::errorOccurred, &idle,
                     [&](QAbstractSocket::SocketError error) {
                         if (error == QAbstractSocket::RemoteHostClosedError) {
                             closed();
                         } else {
                             stop(transfer_failures::fromSocket(error, socket->errorString(),
                                                                tlsErrors, proxy, viaHttpProxy));
                         }
                     });

    QEventLoop local;
    loop = &local;
    ended = false;
    idle.start();
    const QString host = viaHttpProxy ? proxy.hostName() : url.host(QUrl::FullyEncoded);
    const auto port =
        static_cast<quint16>(viaHttpProxy ? proxy.port() : url.port(https ? 443 : 80));
    if (https) {
        auto& tls = static_cast<QSslSocket&>(*socket);
        setUpTls(tls, url, options);
        QObject::connect(&tls, &QSslSocket::encrypted, &idle, send);
        QObject::connect(&tls, qOverload<const QList<QSslError>&>(&QSslSocket::sslErrors), &idle,
                         [&tlsErrors](const QList<QSslError>& errors) { tlsErrors = errors; });
        tls.connectToHostEncrypted(host, port);
    } else {
        QObject::connect(socket.get(), &QAbstractSocket::connected, &idle, send);
        socket->connectToHost(host, port);
    }
    if (!ended) {
        local.exec();
    }
    // The loop also ends when the application quits, which ends every loop of its thread
    // and every later one at once: the download is then cancelled, never a response taken
    // as whole before it was.
    if (!ended) {
        stop(failureOf(TransferProblem::cancelled));
    }
    loop = nullptr;
    // The close that follows is ours, not the server's.
    QObject::disconnect(socket.get(), nullptr, &idle, nullptr);
    socket->abort();
    return stopReason;
}

// The request to `address` and the redirects and the one answer to a 401 it leads to.
std::optional<TransferFailure> SocketHttpClient::Private::follow(const QUrl& address) {
    QUrl current = address;
    const std::string credentials = http_request::basicAuthorizationFrom(address);
    std::string authorization;
    bool credentialsSent = false;
    int redirects = 0;
    auto after = [&](TransferFailure f) {
        if (redirects > 0 && f.redirectedTo.empty()) {
            f.redirectedTo = current.toString().toStdString();
        }
        return f;
    };
    for (;;) {
        // The address's own user and password go once, to its own server, and only when
        // that server asks for them.
        const bool mayAuthenticate =
            !credentials.empty() && !credentialsSent && http_request::sameOrigin(current, address);
        auto authenticates = [mayAuthenticate](const http::ResponseParser& r) {
            return r.status() == 401 && mayAuthenticate && http_request::offersBasic(r);
        };
        http::ResponseParser response(limits());
        if (auto failure = exchange(
                current, authorization, response, [&authenticates](const http::ResponseParser& r) {
                    return http_request::isFollowedRedirect(r.status()) || authenticates(r);
                })) {
            return after(*failure);
        }
        if (http_request::isFollowedRedirect(response.status())) {
            auto next = http_request::redirectTarget(current, response);
            if (auto* failure = std::get_if<TransferFailure>(&next)) {
                return after(*failure);
            }
            if (++redirects > options.maxRedirects) {
                TransferFailure f = failureOf(TransferProblem::tooManyRedirects);
                f.countLimit = options.maxRedirects;
                return f;
            }
            current = std::get<QUrl>(next);
            if (!http_request::sameOrigin(current, address)) {
                authorization.clear();
            }
            continue;
        }
        if (authenticates(response)) {
            credentialsSent = true;
            authorization = credentials;
            continue;
        }
        status = response.status();
        lengthAnnounced = response.contentLength().has_value();
        body = response.takeBody();
        return std::nullopt;
    }
}

SocketHttpClient::SocketHttpClient(HttpClientOptions options) : d_(std::make_unique<Private>()) {
    d_->options = std::move(options);
}

SocketHttpClient::~SocketHttpClient() = default;

void SocketHttpClient::Open(std::string_view url) {
    d_->url = std::string(url);
    d_->status = 0;
    d_->body.clear();
}

std::optional<TransferFailure> SocketHttpClient::Send() {
    d_->status = 0;
    d_->body.clear();
    d_->lengthAnnounced = false;
    d_->stopReason.reset();
    if (d_->cancelRequested) {
        return failureOf(TransferProblem::cancelled);
    }
    if (const auto wrong = addressProblem(d_->url)) {
        return failureOf(*wrong);
    }
    QTimer total;
    total.setSingleShot(true);
    total.setInterval(d_->options.totalTimeout);
    QObject::connect(&total, &QTimer::timeout, &total, [this] {
        d_->stop(timedOut(TransferProblem::tookTooLong, d_->options.totalTimeout));
    });
    total.start();
    auto failure = d_->follow(QUrl(QString::fromStdString(d_->url), QUrl::StrictMode));
    if (failure) {
        d_->status = 0;
        d_->body.clear();
    }
    return failure;
}

int SocketHttpClient::Status() const {
    return d_->status;
}

const std::string& SocketHttpClient::ResponseText() const {
    return d_->body;
}

std::string SocketHttpClient::TakeResponseText() {
    std::string taken = std::move(d_->body);
    // A moved-from string has no specified content, so it is emptied explicitly.
    d_->body.clear();
    return taken;
}

bool SocketHttpClient::LengthAnnounced() const {
    return d_->lengthAnnounced;
}

void SocketHttpClient::setProgressHandler(DownloadProgressHandler handler) {
    d_->progress = std::move(handler);
}

void SocketHttpClient::cancel() {
    d_->cancelRequested = true;
    if (d_->loop != nullptr) {
        d_->stop(failureOf(TransferProblem::cancelled));
    }
}

}  // namespace varnel
