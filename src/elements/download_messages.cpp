#include "elements/download_messages.h"

#include "text/visible_text.h"

namespace varnel::download_messages {

namespace {

std::string counted(std::int64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string opening(std::string_view url) {
    return "The download from \"" + visibleText(url) + "\" ";
}

// The client's description, as the end of our sentence; it may quote what the server
// sent.
std::string asSentenceEnd(std::string_view reason) {
    std::string description = visibleText(reason);
    if (description.empty()) {
        description = "no reason was given";
    }
    const char last = description.back();
    if (last != '.' && last != '!' && last != '?') {
        description += '.';
    }
    return description;
}

}  // namespace

std::string describeDuration(std::chrono::milliseconds duration) {
    const std::int64_t ms = duration.count();
    if (ms != 0 && ms % 60000 == 0) {
        return counted(ms / 60000, "minute", "minutes");
    }
    if (ms != 0 && ms % 1000 == 0) {
        return counted(ms / 1000, "second", "seconds");
    }
    return counted(ms, "millisecond", "milliseconds");
}

std::string describeSize(std::int64_t bytes) {
    constexpr std::int64_t mebibyte = 1024 * 1024;
    if (bytes != 0 && bytes % mebibyte == 0) {
        return std::to_string(bytes / mebibyte) + " MiB";
    }
    return counted(bytes, "byte", "bytes");
}

Failure badStatus(int status, std::string_view url) {
    // A line feed, not a lone carriage return: both a message box and a terminal start
    // a new line at it.
    return {failure_number::network,
            "Error " + std::to_string(status) + " fetching file from:\n" + visibleText(url)};
}

Failure transferFailed(const TransferFailure& f, std::string_view url) {
    switch (f.problem) {
        case TransferProblem::cancelled:
            return {failure_number::cancelled, opening(url) + "was cancelled."};
        case TransferProblem::stalled:
            return {failure_number::network, opening(url) + "was given up: no data arrived for " +
                                                 describeDuration(f.timeLimit) + "."};
        case TransferProblem::tookTooLong:
            return {failure_number::network, opening(url) +
                                                 "was given up: it did not finish within " +
                                                 describeDuration(f.timeLimit) + "."};
        case TransferProblem::tooLarge:
            return {failure_number::network,
                    opening(url) + "was refused: the element list is larger than " +
                        describeSize(f.byteLimit) + ", far more than any comet list."};
        case TransferProblem::cutShort:
            return {failure_number::network,
                    opening(url) + "was cut short: the connection closed after " +
                        std::to_string(f.bytesReceived) + " of the " +
                        counted(f.byteLimit, "byte", "bytes") + " announced."};
        case TransferProblem::notHttp:
            return {failure_number::network,
                    opening(url) + "failed: Only http and https addresses can be fetched."};
        case TransferProblem::noStatus:
            return {failure_number::network,
                    opening(url) + "failed: The server sent no HTTP status."};
        case TransferProblem::failed:
            break;
    }
    return {failure_number::network, opening(url) + "failed: " + asSentenceEnd(f.description)};
}

}  // namespace varnel::download_messages
