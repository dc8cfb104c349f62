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

namespace varnel {

namespace {

constexpr int statusOk = 200;

bool isRedirect(int status) {
    return status >= 300 && status < 400;
}

TransferFailure failedWith(std::string description) {
    TransferFailure f;
    f.problem = TransferProblem::failed;
    f.description = std::move(description);
    return f;
}

TransferFailure because(TransferProblem problem) {
    TransferFailure f;
    f.problem = problem;
    return f;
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

    void stop(TransferFailure reason) {
        if (!stopReason) {
            stopReason = std::move(reason);
        }
        if (running != nullptr) {
            running->abort();
        }
    }

    void checkAnnouncedLength(const QNetworkReply& reply) {
        const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
        const int code = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (length.isValid() && !isRedirect(code) && length.toLongLong() > options.maxBodyBytes) {
            stop(tooLarge(options.maxBodyBytes));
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
            const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
            progress(static_cast<std::int64_t>(body.size()),
                     length.isValid() ? length.toLongLong() : -1);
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
    QObject::connect(&idle, &QTimer::timeout, &idle,
                     [this] { stop(timedOut(TransferProblem::stalled, options.idleTimeout)); });
    QObject::connect(&total, &QTimer::timeout, &total, [this] {
        stop(timedOut(TransferProblem::tookTooLong, options.totalTimeout));
    });

    QObject::connect(&reply, &QNetworkReply::metaDataChanged, &idle, [this, &reply, &idle] {
        idle.start();
        checkAnnouncedLength(reply);
    });
    QObject::connect(&reply, &QNetworkReply::redirected, &idle, [this, &idle] {
        body.clear();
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
    const std::string description = reply.errorString().toStdString();
    // The redirect's own status would hide why the chain was not followed.
    if (error == QNetworkReply::TooManyRedirectsError ||
        error == QNetworkReply::InsecureRedirectError) {
        return failedWith(description);
    }
    if (status != 0 && status != statusOk) {
        return std::nullopt;
    }
    if (error == QNetworkReply::RemoteHostClosedError) {
        const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
        const auto received = static_cast<std::int64_t>(body.size());
        if (length.isValid() && length.toLongLong() > received) {
            TransferFailure f;
            f.problem = TransferProblem::cutShort;
            f.byteLimit = length.toLongLong();
            f.bytesReceived = received;
            return f;
        }
    }
    if (error != QNetworkReply::NoError) {
        return failedWith(description);
    }
    if (status == 0) {
        return because(TransferProblem::noStatus);
    }
    return std::nullopt;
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
    if (d_->cancelRequested) {
        return because(TransferProblem::cancelled);
    }
    const QUrl url(QString::fromStdString(d_->url), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        return because(TransferProblem::notHttp);
    }

    const std::unique_ptr<QNetworkReply> reply(d_->network.get(requestFor(url, d_->options)));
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

void QtHttpClient::setProgressHandler(DownloadProgressHandler handler) {
    d_->progress = std::move(handler);
}

void QtHttpClient::cancel() {
    d_->cancelRequested = true;
    if (d_->running != nullptr) {
        d_->stop(because(TransferProblem::cancelled));
    }
}

}  // namespace varnel
