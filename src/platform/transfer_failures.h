#pragma once

#include <QAbstractSocket>
#include <QList>
#include <QNetworkProxy>
#include <QSslError>

#include "elements/http_client.h"
#include "http/response_parser.h"

// What the download's failures come to, from the connection and from the response.
namespace varnel::transfer_failures {

TransferFailure of(TransferProblem problem);

// The response's fault; `parser` has one.
TransferFailure fromResponse(const http::ResponseParser& parser,
                             const http::ResponseLimits& limits);

// The connection's error, with the certificate faults the handshake met, if any. The
// connection went through `proxy` (of type NoProxy for none), or, `toProxy`, to it.
TransferFailure fromSocket(QAbstractSocket::SocketError error, const QString& description,
                           const QList<QSslError>& tlsErrors, const QNetworkProxy& proxy,
                           bool toProxy);

}  // namespace varnel::transfer_failures
