// The requests the download sends (GET, authorization, proxies) and the redirects it follows.
#pragma once

#include <QNetworkProxy>
#include <QUrl>
#include <string>
#include <variant>

#include "http/response_parser.h"
#include "http/transfer_failure.h"

// The requests the download sends and what it makes of the answers that send it on.
namespace varnel::http_request {

// Whether `url` is fetched over TLS, whatever the case of its scheme.
bool isHttps(const QUrl& url);

// Where the connection for `url` goes: the system's proxy for it, or none.
QNetworkProxy proxyFor(const QUrl& url);

// Whether the request for `url` goes in absolute form to an HTTP proxy that `proxy`
// names, rather than through a tunnel or straight to the server.
bool goesToHttpProxy(const QUrl& url, const QNetworkProxy& proxy);

// The GET of `url`: one request, the connection closed after it. `authorization` and
// `proxyAuthorization` are whole header values, or empty for none.
std::string getRequest(const QUrl& url, bool absoluteForm, const std::string& authorization,
                       const std::string& proxyAuthorization);

// "Basic ..." of the user name and password in `url`, or empty when it has no user name.
std::string basicAuthorizationFrom(const QUrl& url);
std::string basicAuthorizationOf(const QString& user, const QString& password);

// Whether the 401 in `response` offers Basic authentication.
bool offersBasic(const http::ResponseParser& response);

bool sameOrigin(const QUrl& a, const QUrl& b);

// 301, 302, 303, 307 and 308: the redirects that are followed.
bool isFollowedRedirect(int status);

// Where the redirect in `response`, received from `from`, leads, or why it is not followed.
std::variant<QUrl, TransferFailure> redirectTarget(const QUrl& from,
                                                   const http::ResponseParser& response);

}  // namespace varnel::http_request
