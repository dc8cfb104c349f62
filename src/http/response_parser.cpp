// The response parser's stages: status line, header lines, and a body framed by length,
// chunks or the close.
#include "http/response_parser.h"

#include <algorithm>

namespace varnel::http {

namespace {

constexpr std::string_view statusPrefix = "HTTP/1.";

bool hasNoBody(int status) {
    return status == 204 || status == 304;
}

}  // namespace

// Whether the status line so far, with `more` after it, may still begin "HTTP/1.".
bool ResponseParser::fitsStatusPrefix(std::string_view more) const {
    const std::size_t have = std::min(line_.size(), statusPrefix.size());
    const std::size_t added = std::min(more.size(), statusPrefix.size() - have);
    return std::string_view(line_).substr(0, have) == statusPrefix.substr(0, have) &&
           more.substr(0, added) == statusPrefix.substr(have, added);
}

ResponseParser::ResponseParser(ResponseLimits limits) : limits_(limits) {}

std::optional<std::string_view> ResponseParser::header(std::string_view name) const {
    for (const HeaderField& field : headers_) {
        if (equalsIgnoringCase(field.name, name)) {
            return field.value;
        }
    }
    return std::nullopt;
}

std::string ResponseParser::takeBody() {
    std::string taken = std::move(body_);
    body_.clear();
    return taken;
}

TransferFailure ResponseParser::failure() const {
    TransferFailure f = failureOf(fault_.value_or(TransferProblem::malformedStatusLine));
    switch (f.problem) {
        case TransferProblem::tooManyHeaderLines:
            f.countLimit = static_cast<int>(limits_.maxHeaderLines);
            break;
        case TransferProblem::headerTooLarge:
            f.byteLimit = static_cast<std::int64_t>(limits_.maxHeaderBytes);
            break;
        case TransferProblem::bodyTooLarge:
            f.byteLimit = limits_.maxBodyBytes;
            break;
        case TransferProblem::cutShort:
            f.byteLimit = contentLength_.value_or(-1);
            f.bytesReceived = static_cast<std::int64_t>(body_.size());
            break;
        default:
            break;
    }
    return f;
}

void ResponseParser::fail(TransferProblem fault) {
    fault_ = fault;
    stage_ = Stage::failed;
}

void ResponseParser::feed(std::string_view bytes) {
    while (!bytes.empty()) {
        std::size_t used = 0;
        switch (stage_) {
            case Stage::statusLine:
            case Stage::headerLines:
            case Stage::trailerLines: {
                const std::size_t room = limits_.maxHeaderBytes - headerBytes_;
                used = takeLine(bytes, room,
                                stage_ == Stage::trailerLines ? TransferProblem::trailerTooLarge
                                                              : TransferProblem::headerTooLarge);
                headerBytes_ += used;
                break;
            }
            case Stage::chunkSize:
                used = takeLine(bytes, limits_.maxChunkLineBytes - line_.size(),
                                TransferProblem::chunkLineTooLong);
                break;
            case Stage::lengthBody:
            case Stage::chunkData:
                used = appendBody(bytes, static_cast<std::size_t>(left_));
                break;
            case Stage::closeBody:
                used = appendBody(bytes, bytes.size());
                break;
            case Stage::chunkDataEnd:
                used = takeChunkDataEnd(bytes);
                break;
            case Stage::done:
            case Stage::failed:
                return;
        }
        bytes.remove_prefix(used);
    }
}

void ResponseParser::finish() {
    switch (stage_) {
        case Stage::statusLine:
        case Stage::headerLines:
            fail(TransferProblem::closedBeforeHeader);
            break;
        case Stage::closeBody:
            stage_ = Stage::done;
            break;
        case Stage::lengthBody:
        case Stage::chunkSize:
        case Stage::chunkData:
        case Stage::chunkDataEnd:
        case Stage::trailerLines:
            fail(TransferProblem::cutShort);
            break;
        case Stage::done:
        case Stage::failed:
            break;
    }
}

// Takes bytes up to and with the next line feed into the line in hand, at most `room`
// of them, and handles the line once it is whole.
std::size_t ResponseParser::takeLine(std::string_view bytes, std::size_t room,
                                     TransferProblem tooLong) {
    const std::size_t feed = bytes.find('\n');
    const std::size_t used = feed == std::string_view::npos ? bytes.size() : feed + 1;
    // A server that sends no HTTP at all is told at once, not when it closes. Only the
    // bytes within the room are judged, so that the fault does not depend on where the
    // pieces of the response end.
    if (stage_ == Stage::statusLine && !fitsStatusPrefix(bytes.substr(0, std::min(used, room)))) {
        fail(TransferProblem::malformedStatusLine);
        return bytes.size();
    }
    if (used > room) {
        fail(tooLong);
        return bytes.size();
    }
    line_.append(bytes.substr(0, feed == std::string_view::npos ? used : feed));
    if (feed != std::string_view::npos) {
        // A lone line feed ends a line too, as most servers and clients allow.
        if (!line_.empty() && line_.back() == '\r') {
            line_.pop_back();
        }
        lineComplete();
        line_.clear();
    }
    return used;
}

void ResponseParser::lineComplete() {
    switch (stage_) {
        case Stage::statusLine:
            statusLineComplete();
            break;
        case Stage::headerLines:
            headerLineComplete();
            break;
        case Stage::chunkSize:
            chunkSizeComplete();
            break;
        case Stage::trailerLines:
            trailerLineComplete();
            break;
        default:
            break;
    }
}

void ResponseParser::statusLineComplete() {
    const auto code = statusCodeOf(line_);
    if (!code) {
        fail(TransferProblem::malformedStatusLine);
        return;
    }
    status_ = *code;
    stage_ = Stage::headerLines;
}

void ResponseParser::headerLineComplete() {
    if (line_.empty()) {
        headerEnded();
        return;
    }
    if (++headerLines_ > limits_.maxHeaderLines) {
        fail(TransferProblem::tooManyHeaderLines);
        return;
    }
    auto field = headerFieldOf(line_);
    if (!field) {
        fail(TransferProblem::malformedHeaderLine);
        return;
    }
    headers_.push_back(std::move(*field));
}

void ResponseParser::headerEnded() {
    if (status_ < 200) {
        // An interim response ("100 Continue"): the final one follows on the connection.
        headers_.clear();
        stage_ = Stage::statusLine;
        return;
    }
    headerComplete_ = true;
    frameBody();
}

void ResponseParser::frameBody() {
    if (hasNoBody(status_)) {
        stage_ = Stage::done;
        return;
    }
    std::size_t codings = 0;
    bool chunked = false;
    bool lengthSeen = false;
    for (const HeaderField& field : headers_) {
        if (equalsIgnoringCase(field.name, "Transfer-Encoding")) {
            ++codings;
            chunked = equalsIgnoringCase(field.value, "chunked");
        } else if (equalsIgnoringCase(field.name, "Content-Length")) {
            const auto length = lengthOf(field.value);
            if (!length) {
                fail(TransferProblem::malformedLength);
                return;
            }
            if (lengthSeen && length != contentLength_) {
                fail(TransferProblem::conflictingLengths);
                return;
            }
            lengthSeen = true;
            contentLength_ = length;
        }
    }
    if (codings > 0 && lengthSeen) {
        contentLength_.reset();
        fail(TransferProblem::lengthAndChunked);
    } else if (codings > 0) {
        // Anything but a single "chunked" would need a decoder this client does not have.
        if (codings == 1 && chunked) {
            stage_ = Stage::chunkSize;
        } else {
            fail(TransferProblem::unsupportedTransferCoding);
        }
    } else if (contentLength_) {
        if (*contentLength_ > limits_.maxBodyBytes) {
            fail(TransferProblem::bodyTooLarge);
            return;
        }
        // Room for the announced body at once: grown by doubling, the body would take
        // half as much again at its peak.
        body_.reserve(static_cast<std::size_t>(*contentLength_));
        left_ = *contentLength_;
        stage_ = left_ == 0 ? Stage::done : Stage::lengthBody;
    } else {
        stage_ = Stage::closeBody;
    }
}

void ResponseParser::chunkSizeComplete() {
    const ChunkSize size = chunkSizeOf(line_);
    if (size.fault == ChunkSize::Fault::notHex) {
        fail(TransferProblem::chunkSizeNotHex);
    } else if (size.fault == ChunkSize::Fault::overflows) {
        fail(TransferProblem::chunkSizeOverflows);
    } else if (size.bytes == 0) {
        stage_ = Stage::trailerLines;
    } else if (size.bytes > limits_.maxBodyBytes - static_cast<std::int64_t>(body_.size())) {
        fail(TransferProblem::bodyTooLarge);
    } else {
        left_ = size.bytes;
        stage_ = Stage::chunkData;
    }
}

void ResponseParser::trailerLineComplete() {
    // The trailer's fields are of no use to the download; they are only kept in bounds.
    if (line_.empty()) {
        stage_ = Stage::done;
    } else if (++headerLines_ > limits_.maxHeaderLines) {
        fail(TransferProblem::trailerTooLarge);
    }
}

std::size_t ResponseParser::appendBody(std::string_view bytes, std::size_t most) {
    std::size_t used = std::min(bytes.size(), most);
    // Up to the cap, so that the body in hand is the same however the bytes came.
    const auto room = static_cast<std::size_t>(limits_.maxBodyBytes) - body_.size();
    if (stage_ == Stage::closeBody && used > room) {
        body_.append(bytes.substr(0, room));
        fail(TransferProblem::bodyTooLarge);
        return bytes.size();
    }
    body_.append(bytes.substr(0, used));
    if (stage_ != Stage::closeBody) {
        left_ -= static_cast<std::int64_t>(used);
        if (left_ == 0) {
            stage_ = stage_ == Stage::lengthBody ? Stage::done : Stage::chunkDataEnd;
            lineEndSeen_ = 0;
        }
    }
    return used;
}

std::size_t ResponseParser::takeChunkDataEnd(std::string_view bytes) {
    constexpr std::string_view lineEnd = "\r\n";
    std::size_t used = 0;
    while (used < bytes.size() && lineEndSeen_ < lineEnd.size()) {
        if (bytes[used] != lineEnd[lineEndSeen_]) {
            fail(TransferProblem::chunkWithoutLineEnd);
            return bytes.size();
        }
        ++used;
        ++lineEndSeen_;
    }
    if (lineEndSeen_ == lineEnd.size()) {
        stage_ = Stage::chunkSize;
    }
    return used;
}

}  // namespace varnel::http
