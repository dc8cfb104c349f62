// The element list fetched and checked (status 200, not cut inside a line), and a downloaded
// list kept as UTF-8 text with its count of comets.
#include "elements/download_elements.h"

#include <algorithm>

#include "elements/download_messages.h"
#include "elements/element_lines.h"
#include "elements/import_elements.h"

namespace varnel {

namespace {

constexpr int statusOk = 200;

// Every line of the list ends with a line end, so a body that ends inside a line was cut
// short, however it ended: by a closed connection where no length was announced, or by
// an announced length that stops short of the list (the server sent more, or less).
std::optional<TransferFailure> cutInsideLine(const HttpClient& client) {
    const std::string& body = client.ResponseText();
    // Judged on the text, so that a UTF-16 line end counts and an end-of-file mark or
    // blanks after the last line do not.
    std::string converted;
    const std::string_view text = elementTextOf(body, converted);
    const std::size_t lastLineEnd = text.find_last_of("\r\n");
    const std::string_view tail =
        lastLineEnd == std::string_view::npos ? text : text.substr(lastLineEnd + 1);
    // A last piece with bytes that no text holds is no cut line but another kind of
    // file, which the caller names.
    const bool binary = std::any_of(tail.begin(), tail.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 && b != '\t' && b != '\f';
    });
    if (binary || countElementLines(tail) == 0) {
        return std::nullopt;
    }
    TransferFailure f;
    f.problem = TransferProblem::cutShort;
    f.bytesReceived = static_cast<std::int64_t>(body.size());
    f.byteLimit = client.LengthAnnounced() ? f.bytesReceived : -1;
    f.insideLine = true;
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
    return client.TakeResponseText();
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

}  // namespace varnel
