// NetworkSession: the Qt application object and the HTTP client a command's download needs.
#pragma once

#include <memory>

#include "http/http_client.h"

class QCoreApplication;

namespace varnel {

class SocketHttpClient;

// What a download needs in a program without a window: the application object that
// Qt Network's event loop requires (made only when there is none yet), then the client.
class NetworkSession {
  public:
    NetworkSession();
    ~NetworkSession();
    NetworkSession(const NetworkSession&) = delete;
    NetworkSession& operator=(const NetworkSession&) = delete;

    HttpClient& client();

  private:
    int argc_ = 1;
    char programName_[14] = "varnel-comets";
    char* argv_[2] = {programName_, nullptr};
    std::unique_ptr<QCoreApplication> application_;
    // Declared last, so it goes before the application object.
    std::unique_ptr<SocketHttpClient> client_;
};

}  // namespace varnel
