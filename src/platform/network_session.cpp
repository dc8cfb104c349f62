// NetworkSession: a Qt application object made only if none exists, and the socket client.
#include "platform/network_session.h"

#include <QCoreApplication>

#include "platform/socket_http_client.h"

namespace varnel {

NetworkSession::NetworkSession() {
    if (QCoreApplication::instance() == nullptr) {
        application_ = std::make_unique<QCoreApplication>(argc_, argv_);
    }
    client_ = std::make_unique<SocketHttpClient>();
}

NetworkSession::~NetworkSession() = default;

HttpClient& NetworkSession::client() {
    return *client_;
}

}  // namespace varnel
