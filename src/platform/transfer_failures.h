// fromSocket: a connection's error told in the download's terms.
#pragma once

#include <QAbstractSocket>
#include <QList>
#include <QNetworkProxy>
#include <QSslError>

#include "http/transfer_failure.h"

// What the connection's failures come to in the download's terms; the response's own
// come from its parser.
namespace varnel::transfer_failures {

// The connection's error, with the certificate faults the handshake met, if any. The
// connection went through `proxy` (of type NoProxy for none), or, `toProxy`, to it.
TransferFailure fromSocket(QAbstractSocket::SocketError error, const QString& description,
                           const QList<QSslError>& tlsErrors, const QNetworkProxy& proxy,
                           bool toProxy);

}  // namespace varnel::transfer_failures
