/*
 * Translates faults of the response parser and errors of the socket into the one failure type that
 * a download returns. Both translations start from of(), which sets the problem alone, and then
 * add the details that problem needs: a limit, byte counts, the proxy or a description. Fields
 * that are not filled keep their defaults, so a reader of a failure has to go by its problem
 * first.
 */
#include "platform/transfer_failures.h"

#include <QStringList>
#include <string>

namespace varnel::transfer_failures {

namespace {

using http::ResponseFault;

TransferFailure ofProxy(TransferProblem problem, const QNetworkProxy& proxy) {
    TransferFailure f = of(problem);
    const QString host = proxy.hostName();
    // An IPv6 address gets brackets to keep its colons apart from the port: "::1" with port 3128
    // becomes "[::1]:3128", while "proxy.local" becomes "proxy.local:3128".
    f.proxy = (host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host)
                  .toStdString() +
              ":" + std::to_string(proxy.port());
    return f;
}

// The framing faults of a chunked body share one problem and differ only in this detail.
TransferFailure malformedBody(BodyFault fault) {
    TransferFailure f = of(TransferProblem::malformedBody);
    f.bodyFault = fault;
    return f;
}

}  // namespace

TransferFailure of(TransferProblem problem) {
    TransferFailure f;
    f.problem = problem;
    return f;
}

// Pass the limits the parser was made with, or the failure would name a figure that was not
// applied. The switch has no default, so a compiler can warn when a new fault is not handled.
TransferFailure fromResponse(const http::ResponseParser& parser,
                             const http::ResponseLimits& limits) {
    TransferFailure f;
    switch (parser.fault()) {
        // Not expected, as the caller passes a parser with a fault; it shares a result so that
        // every enumerator has one.
        case ResponseFault::none:
        case ResponseFault::malformedStatusLine:
            return of(TransferProblem::noStatus);
        case ResponseFault::closedBeforeHeader:
            return of(TransferProblem::closedBeforeHeader);
        case ResponseFault::malformedHeaderLine:
            return of(TransferProblem::malformedHeader);
        case ResponseFault::tooManyHeaderLines:
            f = of(TransferProblem::tooManyHeaderLines);
            f.countLimit = static_cast<int>(limits.maxHeaderLines);
            return f;
        case ResponseFault::headerTooLarge:
            f = of(TransferProblem::headerTooLarge);
            f.byteLimit = static_cast<std::int64_t>(limits.maxHeaderBytes);
            return f;
        case ResponseFault::malformedLength:
            return of(TransferProblem::malformedLength);
        case ResponseFault::unsupportedTransferCoding:
            return of(TransferProblem::unsupportedTransferCoding);
        case ResponseFault::lengthAndChunked:
            return of(TransferProblem::lengthAndChunked);
        case ResponseFault::bodyTooLarge:
            f = of(TransferProblem::tooLarge);
            f.byteLimit = limits.maxBodyBytes;
            return f;
        case ResponseFault::chunkSizeNotHex:
            return malformedBody(BodyFault::chunkSizeNotHex);
        case ResponseFault::chunkSizeOverflows:
            return malformedBody(BodyFault::chunkSizeOverflows);
        case ResponseFault::chunkLineTooLong:
            return malformedBody(BodyFault::chunkLineTooLong);
        case ResponseFault::chunkWithoutLineEnd:
            return malformedBody(BodyFault::chunkWithoutLineEnd);
        case ResponseFault::trailerTooLarge:
            return malformedBody(BodyFault::trailerTooLarge);
        case ResponseFault::cutShort:
            f = of(TransferProblem::cutShort);
            // Here the limit field holds the announced length, or -1 without one. A body announced
            // as 1000 bytes that stops after 400 gives 1000 and 400.
            f.byteLimit = parser.contentLength().value_or(-1);
            f.bytesReceived = static_cast<std::int64_t>(parser.body().size());
            return f;
    }
    return f;
}

TransferFailure fromSocket(QAbstractSocket::SocketError error, const QString& description,
                           const QList<QSslError>& tlsErrors, const QNetworkProxy& proxy,
                           bool toProxy) {
    // Told of the server, a proxy that cannot be reached would send the person looking
    // for a fault at the server's end.
    switch (error) {
        // When the socket connects straight to the proxy, Qt reports an ordinary refusal or lookup
        // error, and only toProxy tells whose it is.
        case QAbstractSocket::ConnectionRefusedError:
            return toProxy ? ofProxy(TransferProblem::proxyRefused, proxy)
                           : of(TransferProblem::connectionRefused);
        case QAbstractSocket::HostNotFoundError:
            return toProxy ? ofProxy(TransferProblem::proxyNotFound, proxy)
                           : of(TransferProblem::hostNotFound);
        // These arise when the socket itself uses the proxy, as for an https tunnel, so toProxy
        // need not be asked.
        case QAbstractSocket::ProxyConnectionRefusedError:
            return ofProxy(TransferProblem::proxyRefused, proxy);
        case QAbstractSocket::ProxyNotFoundError:
            return ofProxy(TransferProblem::proxyNotFound, proxy);
        case QAbstractSocket::NetworkError:
            return of(TransferProblem::networkUnreachable);
        case QAbstractSocket::SslHandshakeFailedError:
        case QAbstractSocket::SslInternalError:
        case QAbstractSocket::SslInvalidUserDataError: {
            TransferFailure f = of(TransferProblem::tlsFailed);
            // The certificate's faults say more than "handshake failed".
            QStringList reasons;
            for (const QSslError& tlsError : tlsErrors) {
                reasons << tlsError.errorString();
            }
            // Two certificate faults are joined as "first; second". A handshake that failed
            // without any falls back to the socket's own description.
            f.description =
                (reasons.isEmpty() ? description : reasons.join(QLatin1String("; "))).toStdString();
            return f;
        }
        // Errors without a problem of their own keep Qt's text, the only detail there is to show.
        default: {
            TransferFailure f = of(TransferProblem::failed);
            f.description = description.toStdString();
            return f;
        }
    }
}

}  // namespace varnel::transfer_failures
