// addressProblem: the scheme, host and port of an address to fetch checked by hand, so
// that the message can say which part is wrong where QUrl would only say "invalid".
#include "platform/address_problem.h"

#include <QString>
#include <QUrl>

#include "elements/address_parts.h"

namespace varnel {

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

}  // namespace varnel
