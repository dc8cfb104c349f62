#include "platform/qt_http_client.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <string_view>

#include "elements/address_parts.h"

namespace varnel {

namespace {

constexpr qint64 readBufferBytes = 1024 * 1024;

bool isRedirect(int status) {
    return status >= 300 && status < 400;
}

TransferFailure failedWith(std::string description) {
    TransferFailure f;
    f.problem = TransferProblem::failed;
    f.description = std::move(description);
    return f;
}

TransferFailure problem(TransferProblem kind) {
    TransferFailure f;
    f.problem = kind;
    return f;
}

// Errors that Qt derives from the HTTP status alone; the status tells those best.
bool isStatusError(QNetworkReply::NetworkError error) {
    return (error >= QNetworkReply::ContentAccessDenied &&
            error <= QNetworkReply::UnknownContentError) ||
           (error >= QNetworkReply::InternalServerError &&
            error <= QNetworkReply::UnknownServerError);
}

// The announced length: absent, a number of bytes, or malformed (-1). Qt joins repeated
// header lines with ", ", so two lengths are malformed too. After a redirect Qt sometimes
// keeps the redirect's own header lines in front of the new response's; `earlier` is the
// length text of the responses that led here, and is skipped where it stands in front.
std::optional<std::int64_t> announcedLength(const QNetworkReply& reply, const QByteArray& earlier) {
    if (!reply.hasRawHeader(QByteArrayLiteral("Content-Length"))) {
        return std::nullopt;
    }
    QByteArray text = reply.rawHeader(QByteArrayLiteral("Content-Length")).trimmed();
    if (!earlier.isEmpty() && text.startsWith(earlier + ", ")) {
        text = text.mid(earlier.size() + 2).trimmed();
    }
    bool ok = !text.isEmpty() && text.size() <= 18;
    for (const char c : text) {
        ok = ok && c >= '0' && c <= '9';
    }
    return ok ? text.toLongLong() : -1;
}

// What is wrong with an address before anything goes out, if anything is. QUrl alone
// would only say "invalid", so the parts people get wrong are looked at first.
std::optional<TransferProblem> addressProblem(const std::string& text) {
    const AddressParts parts = splitAddress(text);
    const QString scheme =
        QString::fromUtf8(parts.scheme.data(), static_cast<qsizetype>(parts.scheme.size()))
            .toLower();
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        !parts.separator.starts_with("://")) {
        return TransferProblem::notHttpAddress;
    }
    // A third slash ends an authority that is empty.
    if (parts.separator.size() > 3) {
        return TransferProblem::noHostInAddress;
    }
    const std::string_view hostPort = parts.hostPort;
    // The port follows the last ':' that is not inside an IPv6 literal's brackets.
    const std::size_t bracket = hostPort.rfind(']');
    const std::size_t colon = hostPort.rfind(':');
    const bool hasPort =
        colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket);
    const std::string_view host = hasPort ? hostPort.substr(0, colon) : hostPort;
    if (host.empty() || host == "[]") {
        return TransferProblem::noHostInAddress;
    }
    if (hasPort) {
        const std::string_view port = hostPort.substr(colon + 1);
        int number = 0;
        bool ok = !port.empty() && port.size() <= 5;
        for (const char c : port) {
            ok = ok && c >= '0' && c <= '9';
            number = number * 10 + (c - '0');
        }
        if (!ok || number < 1 || number > 65535) {
            return TransferProblem::badPortInAddress;
        }
    }
    if (!QUrl(QString::fromStdString(text), QUrl::StrictMode).isValid()) {
        return TransferProblem::malformedAddress;
    }
    return std::nullopt;
}

TransferFailure timedOut(TransferProblem problem, std::chrono::milliseconds limit) {
    TransferFailure f;
    f.problem = problem;
    f.timeLimit = limit;
    return f;
}

TransferFailure tooLarge(std::int64_t cap) {
    TransferFailure f;
    f.problem = TransferProblem::tooLarge;
    f.byteLimit = cap;
    return f;
}

QNetworkRequest requestFor(const QUrl& url, const HttpClientOptions& options) {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(options.maxRedirects);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QByteArrayLiteral("varnel-comet-editor/" VARNEL_VERSION));
    // The body as it is, so that the announced length covers all of it: Qt does not
    // notice a compressed stream that stops early and hands on what it had.
    request.setRawHeader(QByteArrayLiteral("Accept-Encoding"), QByteArrayLiteral("identity"));
    if (!options.extraCaCertificatesPem.empty()) {
        QSslConfiguration tls = request.sslConfiguration();
        tls.addCaCertificates(QSslCertificate::fromData(
            QByteArray::fromStdString(options.extraCaCertificatesPem), QSsl::Pem));
        request.setSslConfiguration(tls);
    }
    return request;
}

}  // namespace

struct QtHttpClient::Private {
    HttpClientOptions options;
    QNetworkAccessManager network;
    DownloadProgressHandler progress;
    std::string url;
    int status = 0;
    std::string body;
    bool cancelRequested = false;
    QNetworkReply* running = nullptr;
    std::optional<TransferFailure> stopReason;
    // Of the response in hand: whether its header has come, and its announced length.
    bool headerArrived = false;
    std::optional<std::int64_t> length;
    std::string redirectedTo;
    // The Content-Length text of the redirects followed so far, as Qt may repeat it.
    QByteArray redirectLengths;

    void stop(TransferFailure reason) {
        if (!stopReason) {
            stopReason = std::move(reason);
        }
        if (running != nullptr) {
            running->abort();
        }
    }

    // The response's header is in: refuse at once what cannot give a usable body.
    void checkHeader(const QNetworkReply& reply) {
        headerArrived = true;
        length = announcedLength(reply, redirectLengths);
        const int code = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (isRedirect(code)) {
            if (reply.hasRawHeader(QByteArrayLiteral("Content-Length"))) {
                redirectLengths = reply.rawHeader(QByteArrayLiteral("Content-Length")).trimmed();
            }
            return;
        }
        // Qt drops every header line of a response with more than 100 of them.
        if (reply.rawHeaderList().isEmpty()) {
            stop(problem(TransferProblem::unreadableHeaders));
        } else if (length == -1) {
            stop(problem(TransferProblem::malformedLength));
        } else if (length && *length > options.maxBodyBytes) {
            stop(tooLarge(options.maxBodyBytes));
        } else if (const QByteArray coding =
                       reply.rawHeader(QByteArrayLiteral("Content-Encoding")).trimmed();
                   !coding.isEmpty() && coding.compare("identity", Qt::CaseInsensitive) != 0) {
            stop(problem(TransferProblem::encodedBody));
        } else if (length) {
            // Room for the announced body at once: grown by doubling, the body would
            // take half as much again at its peak.
            body.reserve(static_cast<std::size_t>(*length));
        }
    }

    void take(QNetworkReply& reply) {
        if (stopReason) {
            return;
        }
        const qint64 available = reply.bytesAvailable();
        if (static_cast<std::int64_t>(body.size()) + available > options.maxBodyBytes) {
            stop(tooLarge(options.maxBodyBytes));
            return;
        }
        const QByteArray chunk = reply.readAll();
        body.append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
        if (progress && !chunk.isEmpty()) {
            progress(static_cast<std::int64_t>(body.size()), length.value_or(-1));
        }
    }

    void runLoop(QNetworkReply& reply);
    std::optional<TransferFailure> outcome(const QNetworkReply& reply) const;
};

void QtHttpClient::Private::runLoop(QNetworkReply& reply) {
    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(options.idleTimeout);
    QTimer total;
    total.setSingleShot(true);
    total.setInterval(options.totalTimeout);
    QObject::connect(&idle, &QTimer::timeout, &idle, [this] {
        stop(timedOut(headerArrived ? TransferProblem::stalled : TransferProblem::noResponse,
                      options.idleTimeout));
    });
    QObject::connect(&total, &QTimer::timeout, &total, [this] {
        stop(timedOut(TransferProblem::tookTooLong, options.totalTimeout));
    });

    QObject::connect(&reply, &QNetworkReply::metaDataChanged, &idle, [this, &reply, &idle] {
        idle.start();
        checkHeader(reply);
    });
    QObject::connect(&reply, &QNetworkReply::redirected, &idle, [this, &idle](const QUrl& to) {
        body.clear();
        headerArrived = false;
        redirectedTo = to.toString().toStdString();
        idle.start();
    });
    // Progress is told from here: Qt's own progress signal is held back for a while.
    QObject::connect(&reply, &QNetworkReply::readyRead, &idle, [this, &reply, &idle] {
        idle.start();
        take(reply);
    });

    QEventLoop loop;
    QObject::connect(&reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    idle.start();
    total.start();
    if (!reply.isFinished()) {
        loop.exec();
    }
    take(reply);
}

std::optional<TransferFailure> QtHttpClient::Private::outcome(const QNetworkReply& reply) const {
    if (stopReason) {
        return stopReason;
    }
    const QNetworkReply::NetworkError error = reply.error();
    if (error == QNetworkReply::NoError || (isStatusError(error) && status != 0)) {
        if (status == 0) {
            return problem(TransferProblem::noStatus);
        }
        return std::nullopt;
    }
    // Qt refuses a redirect it cannot follow as an unknown protocol, Location or not.
    if (error == QNetworkReply::ProtocolUnknownError && isRedirect(status)) {
        TransferFailure f = problem(reply.hasRawHeader(QByteArrayLiteral("Location"))
                                        ? TransferProblem::redirectNotFollowed
                                        : TransferProblem::redirectWithoutAddress);
        f.status = status;
        return f;
    }
    // A close in the middle of the body. Without a length (a chunked body), Qt reports
    // it only at times, and otherwise hands on what it had.
    const auto received = static_cast<std::int64_t>(body.size());
    if (error == QNetworkReply::RemoteHostClosedError && headerArrived && !isRedirect(status) &&
        (!length || *length > received)) {
        TransferFailure f = problem(TransferProblem::cutShort);
        f.byteLimit = length.value_or(-1);
        f.bytesReceived = received;
        return f;
    }
    TransferFailure f = failedWith(reply.errorString().toStdString());
    if (error != QNetworkReply::TooManyRedirectsError) {
        f.redirectedTo = redirectedTo;
    }
    return f;
}

QtHttpClient::QtHttpClient(HttpClientOptions options) : d_(std::make_unique<Private>()) {
    d_->options = std::move(options);
    // As desktop programs do: http_proxy, https_proxy and no_proxy on Linux.
    QNetworkProxyFactory::setUseSystemConfiguration(true);
}

QtHttpClient::~QtHttpClient() = default;

void QtHttpClient::Open(std::string_view url) {
    d_->url = std::string(url);
    d_->status = 0;
    d_->body.clear();
}

std::optional<TransferFailure> QtHttpClient::Send() {
    d_->status = 0;
    d_->body.clear();
    d_->stopReason.reset();
    d_->headerArrived = false;
    d_->length.reset();
    d_->redirectedTo.clear();
    d_->redirectLengths.clear();
    if (d_->cancelRequested) {
        return problem(TransferProblem::cancelled);
    }
    if (const auto wrong = addressProblem(d_->url)) {
        return problem(*wrong);
    }
    const QUrl url(QString::fromStdString(d_->url), QUrl::StrictMode);

    const std::unique_ptr<QNetworkReply> reply(d_->network.get(requestFor(url, d_->options)));
    // Qt would otherwise keep whatever has arrived and not been read yet, on top of the
    // body being gathered.
    reply->setReadBufferSize(readBufferBytes);
    d_->running = reply.get();
    d_->runLoop(*reply);
    d_->running = nullptr;
    d_->status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    auto failure = d_->outcome(*reply);
    if (failure) {
        d_->body.clear();
    }
    return failure;
}

int QtHttpClient::Status() const {
    return d_->status;
}

const std::string& QtHttpClient::ResponseText() const {
    return d_->body;
}

std::string QtHttpClient::TakeResponseText() {
    std::string taken = std::move(d_->body);
    d_->body.clear();
    return taken;
}

bool QtHttpClient::LengthAnnounced() const {
    return d_->length.has_value();
}

void QtHttpClient::setProgressHandler(DownloadProgressHandler handler) {
    d_->progress = std::move(handler);
}

void QtHttpClient::cancel() {
    d_->cancelRequested = true;
    if (d_->running != nullptr) {
        d_->stop(problem(TransferProblem::cancelled));
    }
}

}  // namespace varnel
