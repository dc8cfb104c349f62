// The connection's errors, a proxy's and the certificate faults of TLS, as TransferFailures.
#include "platform/transfer_failures.h"

#include <QStringList>
#include <string>

namespace varnel::transfer_failures {

namespace {

TransferFailure ofProxy(TransferProblem problem, const QNetworkProxy& proxy) {
    TransferFailure f = failureOf(problem);
    const QString host = proxy.hostName();
    f.proxy = (host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host)
                  .toStdString() +
              ":" + std::to_string(proxy.port());
    return f;
}

}  // namespace

TransferFailure fromSocket(QAbstractSocket::SocketError error, const QString& description,
                           const QList<QSslError>& tlsErrors, const QNetworkProxy& proxy,
                           bool toProxy) {
    // Told of the server, a proxy that cannot be reached would send the person looking
    // for a fault at the server's end.
    switch (error) {
        case QAbstractSocket::ConnectionRefusedError:
            return toProxy ? ofProxy(TransferProblem::proxyRefused, proxy)
                           : failureOf(TransferProblem::connectionRefused);
        case QAbstractSocket::HostNotFoundError:
            return toProxy ? ofProxy(TransferProblem::proxyNotFound, proxy)
                           : failureOf(TransferProblem::hostNotFound);
        case QAbstractSocket::ProxyConnectionRefusedError:
            return ofProxy(TransferProblem::proxyRefused, proxy);
        case QAbstractSocket::ProxyNotFoundError:
            return ofProxy(TransferProblem::proxyNotFound, proxy);
        case QAbstractSocket::NetworkError:
            return failureOf(TransferProblem::networkUnreachable);
        case QAbstractSocket::SslHandshakeFailedError:
        case QAbstractSocket::SslInternalError:
        case QAbstractSocket::SslInvalidUserDataError: {
            TransferFailure f = failureOf(TransferProblem::tlsFailed);
            // The certificate's faults say more than "handshake failed".
            QStringList reasons;
            for (const QSslError& tlsError : tlsErrors) {
                reasons << tlsError.errorString();
            }
            f.description =
                (reasons.isEmpty() ? description : reasons.join(QLatin1String("; "))).toStdString();
            return f;
        }
        default: {
            TransferFailure f = failureOf(TransferProblem::failed);
            f.description = description.toStdString();
            return f;
        }
    }
}

}  // namespace varnel::transfer_failures
