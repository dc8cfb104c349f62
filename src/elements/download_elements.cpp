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

Result<std::int32_t> downloadElementList(HttpClient& client, std::string_view url,
                                         CometTable& table) {
    auto body = fetchElementList(client, url);
    if (!body.ok()) {
        return body.failure();
    }
    std::string converted;
    const std::string_view text = elementTextOf(body.value(), converted);
    const std::int64_t comets = countElementLines(text);
    if (comets > maxTableRows - table.Count()) {
        return download_messages::tooManyComets(url, comets, table.Count());
    }
    return appendElementRows(text, table, /*trimName=*/true);
}

}  // namespace varnel
