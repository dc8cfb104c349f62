// The download's requests and what it makes of the answers that send it on.
#include "platform/http_request.h"

#include <QNetworkProxyFactory>
#include <QNetworkProxyQuery>

#include "platform/address_problem.h"

namespace varnel::http_request {

// Writes the text of a GET request, picks the proxy and credentials that go with it, and judges
// the answers that ask for a login or point elsewhere. The proxy chosen for an address settles,
// through goesToHttpProxy, whether the request line carries the whole address or just path and
// query. A redirect's target is resolved against the address it came from and checked before it is
// handed back, so the caller gets either an address to fetch or a failure to report.
bool isHttps(const QUrl& url) {
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

namespace {

int portOf(const QUrl& url) {
    return url.port(isHttps(url) ? 443 : 80);
}

// The host as the Host line and an absolute target write it: an IPv6 literal in brackets.
std::string authorityOf(const QUrl& url) {
    // QUrl gives an IPv6 host without its brackets, and a colon appears in no other kind of host:
    // "::1" becomes "[::1]".
    std::string host = url.host(QUrl::FullyEncoded).toStdString();
    if (host.find(':') != std::string::npos) {
        host = "[" + host + "]";
    }
    // The port is written only when it differs from the scheme's default: http on port 80 gives
    // the bare host, https on port 80 gives host:80.
    if (url.port() != -1 && url.port() != (isHttps(url) ? 443 : 80)) {
        host += ":" + std::to_string(url.port());
    }
    return host;
}

// The fragment and any user name stay out of the target. An empty path becomes "/", since a
// request line needs one.
std::string originFormOf(const QUrl& url) {
    std::string target = url.path(QUrl::FullyEncoded).toStdString();
    if (target.empty()) {
        target = "/";
    }
    if (url.hasQuery()) {
        target += "?" + url.query(QUrl::FullyEncoded).toStdString();
    }
    return target;
}

TransferFailure redirectFailure(TransferProblem problem, int status) {
    TransferFailure f;
    f.problem = problem;
    f.status = status;
    return f;
}

}  // namespace

// Takes the first entry, in the system's order, of a type handled here; other types are passed
// over, and with none left the connection is direct.
QNetworkProxy proxyFor(const QUrl& url) {
    // As desktop programs do: http_proxy, https_proxy and no_proxy on Linux.
    for (const QNetworkProxy& proxy :
         QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url))) {
        const QNetworkProxy::ProxyType type = proxy.type();
        if (type == QNetworkProxy::NoProxy || type == QNetworkProxy::HttpProxy ||
            type == QNetworkProxy::Socks5Proxy) {
            return proxy;
        }
    }
    return QNetworkProxy(QNetworkProxy::NoProxy);
}

// An https request travels through an HTTP proxy inside a tunnel, so the proxy never reads its
// request line and the short form is right there.
bool goesToHttpProxy(const QUrl& url, const QNetworkProxy& proxy) {
    return proxy.type() == QNetworkProxy::HttpProxy && !isHttps(url);
}

std::string getRequest(const QUrl& url, bool absoluteForm, const std::string& authorization,
                       const std::string& proxyAuthorization) {
    const std::string authority = authorityOf(url);
    const std::string target =
        absoluteForm ? url.scheme().toLower().toStdString() + "://" + authority + originFormOf(url)
                     : originFormOf(url);
    std::string request = "GET " + target + " HTTP/1.1\r\nHost: " + authority +
                          "\r\nUser-Agent: varnel-comet-editor/" VARNEL_VERSION
                          "\r\n"
                          // The body as it is, so that the announced length covers all of it.
                          "Accept-Encoding: identity\r\n"
                          "Connection: close\r\n";
    if (!authorization.empty()) {
        request += "Authorization: " + authorization + "\r\n";
    }
    if (!proxyAuthorization.empty()) {
        request += "Proxy-Authorization: " + proxyAuthorization + "\r\n";
    }
    // The blank line ends the headers; a GET sends no body after it.
    return request + "\r\n";
}

// The pair is encoded as UTF-8 before base64: user "a" with password "b" gives "Basic YTpi".
std::string basicAuthorizationOf(const QString& user, const QString& password) {
    return "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64().toStdString();
}

// Percent escapes are undone first, so "p%40ss" is sent as "p@ss". Without a user name the result
// is empty, which getRequest takes as no header.
std::string basicAuthorizationFrom(const QUrl& url) {
    if (url.userName().isEmpty()) {
        return {};
    }
    return basicAuthorizationOf(url.userName(QUrl::FullyDecoded), url.password(QUrl::FullyDecoded));
}

bool offersBasic(const http::ResponseParser& response) {
    for (const http::HeaderField& field : response.headers()) {
        if (!http::equalsIgnoringCase(field.name, "WWW-Authenticate")) {
            continue;
        }
        // Challenges may share a line: "Digest realm=x, Basic realm=y".
        const QString value = QString::fromStdString(field.value).toLower();
        if (value.startsWith(QLatin1String("basic")) || value.contains(QLatin1String(", basic")) ||
            value.contains(QLatin1String(",basic"))) {
            return true;
        }
    }
    return false;
}

bool sameOrigin(const QUrl& a, const QUrl& b) {
    return a.scheme().toLower() == b.scheme().toLower() &&
           a.host(QUrl::FullyEncoded).toLower() == b.host(QUrl::FullyEncoded).toLower() &&
           portOf(a) == portOf(b);
}

bool isFollowedRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::variant<QUrl, TransferFailure> redirectTarget(const QUrl& from,
                                                   const http::ResponseParser& response) {
    const int status = response.status();
    const auto location = response.header("Location");
    if (!location || location->empty()) {
        return redirectFailure(TransferProblem::redirectWithoutAddress, status);
    }
    const QUrl relative(
        QString::fromUtf8(location->data(), static_cast<qsizetype>(location->size())));
    const QUrl to = from.resolved(relative);
    // The header's own text must parse before the resolved address is worth checking.
    const std::optional<TransferProblem> wrong =
        relative.isValid() ? addressProblem(to.toString(QUrl::FullyEncoded).toStdString())
                           : TransferProblem::malformedAddress;
    if (wrong == TransferProblem::notHttpAddress) {
        return redirectFailure(TransferProblem::redirectNotFollowed, status);
    }
    if (wrong) {
        // An http address that cannot be fetched is told as the address itself would be,
        // after the redirect to it.
        TransferFailure f = redirectFailure(*wrong, status);
        // Text that did not parse is reported just as the server sent it.
        f.redirectedTo = relative.isValid() ? to.toString().toStdString() : std::string(*location);
        return f;
    }
    // Going from https down to http is refused; the other way round is allowed.
    if (isHttps(from) && !isHttps(to)) {
        return redirectFailure(TransferProblem::insecureRedirect, status);
    }
    return to;
}

}  // namespace varnel::http_request
