#include "elements/download_elements.h"

#include "elements/download_messages.h"
#include "elements/element_lines.h"
#include "elements/import_elements.h"

namespace varnel {

namespace {

constexpr int statusOk = 200;

}  // namespace

Result<std::string> fetchElementList(HttpClient& client, std::string_view url) {
    client.Open(url);
    if (const auto failure = client.Send()) {
        return download_messages::transferFailed(*failure, url);
    }
    if (client.Status() != statusOk) {
        return download_messages::badStatus(client.Status(), url);
    }
    return client.ResponseText();
}

Result<std::int32_t> downloadElementList(HttpClient& client, std::string_view url,
                                         CometTable& table) {
    auto body = fetchElementList(client, url);
    if (!body.ok()) {
        return body.failure();
    }
    return appendElementRows(decodeElementText(body.value()), table, /*trimName=*/true);
}

}  // namespace varnel
