#include "elements/download_elements.h"

#include "elements/download_messages.h"
#include "elements/element_lines.h"
#include "elements/import_elements.h"

namespace varnel {

namespace {

constexpr int statusOk = 200;

// Every line of the list ends with a line end. So when the server did not say how long
// the body is, one that ends inside a line was cut short, however it ended.
std::optional<TransferFailure> cutInsideLine(const HttpClient& client) {
    const std::string& body = client.ResponseText();
    if (client.LengthAnnounced() || body.empty() || body.back() == '\n' || body.back() == '\r') {
        return std::nullopt;
    }
    TransferFailure f;
    f.problem = TransferProblem::cutShort;
    f.byteLimit = -1;
    f.insideLine = true;
    f.bytesReceived = static_cast<std::int64_t>(body.size());
    return f;
}

}  // namespace

Result<std::string> fetchElementList(HttpClient& client, std::string_view url) {
    client.Open(url);
    if (const auto failure = client.Send()) {
        return download_messages::transferFailed(*failure, url);
    }
    if (client.Status() != statusOk) {
        return download_messages::badStatus(client.Status(), url);
    }
    if (const auto failure = cutInsideLine(client)) {
        return download_messages::transferFailed(*failure, url);
    }
    return client.ResponseText();
}

DownloadedList::DownloadedList(std::string body) {
    std::string converted;
    const std::string_view text = elementTextOf(body, converted);
    if (text.data() == converted.data()) {
        text_ = std::move(converted);
    } else {
        // The body is UTF-8 already: it is kept, less its byte order mark and what
        // follows the end of the text, rather than copied.
        const auto start = static_cast<std::size_t>(text.data() - body.data());
        body.resize(start + text.size());
        body.erase(0, start);
        text_ = std::move(body);
    }
    comets_ = countElementLines(text_);
}

std::int32_t DownloadedList::appendRowsTo(CometTable& table) const {
    return appendElementRows(text_, table, /*trimName=*/true);
}

Result<DownloadedList> downloadElementList(HttpClient& client, std::string_view url) {
    auto body = fetchElementList(client, url);
    if (!body.ok()) {
        return body.failure();
    }
    return DownloadedList(std::move(body.value()));
}

}  // namespace varnel
