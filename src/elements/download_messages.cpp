// The download's sentences: what failed, from which address, and how much arrived.
#include "elements/download_messages.h"

#include <optional>

#include "elements/address_parts.h"
#include "table/comet_table.h"
#include "text/plural.h"
#include "text/visible_text.h"

namespace varnel::download_messages {

namespace {

// An address in a sentence: shownAddress between quotes.
std::string quotedAddress(std::string_view url) {
    return quotedText(withoutPassword(url));
}

// The trailing space lets callers append a verb phrase directly, such as "was cancelled." or
// "failed: ".
std::string opening(std::string_view url) {
    return subject(url) + " ";
}

// The client's description, as the end of our sentence; it may quote what the server
// sent.
std::string asSentenceEnd(std::string_view reason) {
    // Made visible first, so that the tests for emptiness and for the last character below judge
    // the text that is shown.
    std::string description = visibleText(reason);
    if (description.empty()) {
        description = "no reason was given";
    }
    // back() needs a non-empty string, which the filler text above ensures.
    const char last = description.back();
    // Other sentences here end in a full stop, so one is added unless the text already closes
    // itself: "connection reset" becomes "connection reset.", while "timed out!" stays as it is.
    if (last != '.' && last != '!' && last != '?') {
        description += '.';
    }
    return description;
}

// After a redirect, the sentence names where it had led, since the fault is there.
std::string failedBecause(const TransferFailure& f, std::string_view url,
                          const std::string& cause) {
    if (!f.redirectedTo.empty()) {
        return opening(url) + "failed after a redirect to " + quotedAddress(f.redirectedTo) + ": " +
               cause;
    }
    return opening(url) + "failed: " + cause;
}

// The chunks do not frame the body: nothing else of the response can be trusted.
std::optional<std::string> malformedChunks(TransferProblem problem) {
    const std::string text = "the server's chunked body is malformed: ";
    switch (problem) {
        case TransferProblem::chunkSizeNotHex:
            return text + "a chunk size is not a hexadecimal number.";
        case TransferProblem::chunkSizeOverflows:
            return text + "a chunk size is larger than any number of bytes.";
        case TransferProblem::chunkLineTooLong:
            return text + "a chunk size line does not end.";
        case TransferProblem::chunkWithoutLineEnd:
            return text + "a chunk is not followed by its line end.";
        case TransferProblem::trailerTooLarge:
            return text + "the trailer after its last chunk is too large.";
        default:
            return std::nullopt;
    }
}

// Returns the rest of a sentence that opening begins. A negative byteLimit means the server
// announced no length; otherwise it is the announced length, not a limit set by the client. The
// insideLine cases are tested first, since they explain the cut by the unfinished line rather than
// by the connection closing.
std::string cutShort(const TransferFailure& f) {
    // The announced length is named as the place where the body ended, so this case stands for a
    // body that stopped inside a line at that length.
    if (f.insideLine && f.byteLimit >= 0) {
        return "was cut short: it ended in the middle of a line, after the " +
               counted(f.byteLimit, "byte", "bytes") + " the server announced.";
    }
    // With no announced length, the bytes received are the only measure left to report.
    if (f.insideLine) {
        return "was cut short: it ended after " + counted(f.bytesReceived, "byte", "bytes") +
               " in the middle of a line, and the server had not announced its length.";
    }
    if (f.byteLimit < 0) {
        return "was cut short: the connection closed after " +
               counted(f.bytesReceived, "byte", "bytes") + ", before the end of the list.";
    }
    // The first number is bare and only the second carries the unit: 500 received of 1000 gives
    // "after 500 of the 1000 bytes announced."
    return "was cut short: the connection closed after " + std::to_string(f.bytesReceived) +
           " of the " + counted(f.byteLimit, "byte", "bytes") + " announced.";
}

// Sentences for the causes that carry nothing but their kind.
const char* plainCause(TransferProblem problem) {
    switch (problem) {
        case TransferProblem::notHttpAddress:
            return "only http and https addresses can be fetched.";
        case TransferProblem::noHostInAddress:
            return "the address names no host.";
        case TransferProblem::badPortInAddress:
            return "the port in the address is not a number from 1 to 65535.";
        case TransferProblem::malformedAddress:
            return "the address is not a valid http or https address.";
        case TransferProblem::malformedLength:
            return "the server announced a length (Content-Length) that is not a number of "
                   "bytes.";
        case TransferProblem::conflictingLengths:
            return "the server announced two lengths (Content-Length) that disagree, so where "
                   "its answer ends is not known.";
        case TransferProblem::malformedHeaderLine:
            return "a header line of the server's response is not of the form \"Name: "
                   "value\".";
        case TransferProblem::closedBeforeHeader:
            return "the server closed the connection before the header of its response was "
                   "complete.";
        case TransferProblem::unsupportedTransferCoding:
            return "the server sent the body in a transfer coding other than chunked, which is "
                   "not read.";
        case TransferProblem::lengthAndChunked:
            return "the server announced both a length and a chunked body, which contradict "
                   "each other.";
        case TransferProblem::connectionRefused:
            return "the connection was refused: nothing listens at that port.";
        case TransferProblem::hostNotFound:
            return "the server's host name could not be found.";
        case TransferProblem::networkUnreachable:
            return "the server cannot be reached: there is no route to its network.";
        case TransferProblem::encodedBody:
            return "the server sent the list compressed, although it was asked to send it as "
                   "it is.";
        case TransferProblem::malformedStatusLine:
            return "the server sent no HTTP status.";
        default:
            return nullptr;
    }
}

}  // namespace

// Picks the largest unit that divides the duration exactly, so nothing is rounded: 300000 ms is "5
// minutes", 90000 ms is "90 seconds" and 1500 ms is "1500 milliseconds".
std::string describeDuration(std::chrono::milliseconds duration) {
    const std::int64_t ms = duration.count();
    // Zero is divisible by everything, so without the first test it would be given in minutes; it
    // falls through to milliseconds instead.
    if (ms != 0 && ms % 60000 == 0) {
        return counted(ms / 60000, "minute", "minutes");
    }
    if (ms != 0 && ms % 1000 == 0) {
        return counted(ms / 1000, "second", "seconds");
    }
    return counted(ms, "millisecond", "milliseconds");
}

// Exact like describeDuration: 1572864 bytes is one and a half MiB, so it is given as "1536 KiB",
// and 1000 bytes stay bytes. Zero is kept out of the larger units and is given in bytes.
std::string describeSize(std::int64_t bytes) {
    constexpr std::int64_t kibibyte = 1024;
    constexpr std::int64_t mebibyte = 1024 * kibibyte;
    if (bytes != 0 && bytes % mebibyte == 0) {
        return std::to_string(bytes / mebibyte) + " MiB";
    }
    if (bytes != 0 && bytes % kibibyte == 0) {
        return std::to_string(bytes / kibibyte) + " KiB";
    }
    return counted(bytes, "byte", "bytes");
}

std::string subject(std::string_view url) {
    return "The download from " + quotedAddress(url);
}

std::string shownAddress(std::string_view url) {
    // The password is taken out of the address as it was given, before visibleText rewrites
    // characters in it.
    return visibleText(withoutPassword(url));
}

Failure tooManyComets(std::string_view url, std::int64_t comets, std::int32_t alreadyListed) {
    std::string text = "The list from " + quotedAddress(url) + " holds " +
                       counted(comets, "comet", "comets") + ", ";
    text += alreadyListed == 0 ? "more than"
                               : "which with the " + std::to_string(alreadyListed) +
                                     " already listed makes more than";
    return {FailureKind::tooManyComets,
            text + " the " + std::to_string(maxTableRows) +
                " the window can hold, so none was added. varnel-comets convert and list "
                "take lists of any length."};
}

Failure badStatus(int status, std::string_view url) {
    // A line feed, not a lone carriage return: both a message box and a terminal start
    // a new line at it.
    return {FailureKind::network,
            "Error " + std::to_string(status) + " fetching file from:\n" + shownAddress(url)};
}

Failure transferFailed(const TransferFailure& f, std::string_view url) {
    if (const char* cause = plainCause(f.problem)) {
        return {FailureKind::network, failedBecause(f, url, cause)};
    }
    if (const auto chunks = malformedChunks(f.problem)) {
        return {FailureKind::network, failedBecause(f, url, *chunks)};
    }
    switch (f.problem) {
        case TransferProblem::cancelled:
            return {FailureKind::cancelled, opening(url) + "was cancelled."};
        case TransferProblem::noResponse:
            return {FailureKind::network,
                    opening(url) +
                        "was given up: the server sent no complete response header "
                        "within " +
                        describeDuration(f.timeLimit) + "."};
        case TransferProblem::stalled:
            return {FailureKind::network, opening(url) + "was given up: no data arrived for " +
                                              describeDuration(f.timeLimit) + "."};
        case TransferProblem::tookTooLong:
            return {FailureKind::network, opening(url) + "was given up: it did not finish within " +
                                              describeDuration(f.timeLimit) + "."};
        case TransferProblem::bodyTooLarge:
            return {FailureKind::network,
                    opening(url) + "was refused: the element list is larger than " +
                        describeSize(f.byteLimit) + ", far more than any comet list."};
        case TransferProblem::cutShort:
            return {FailureKind::network, opening(url) + cutShort(f)};
        case TransferProblem::redirectWithoutAddress:
            return {FailureKind::network,
                    failedBecause(f, url,
                                  "the server answered " + std::to_string(f.status) +
                                      ", a redirect, without saying where to.")};
        case TransferProblem::redirectNotFollowed:
            return {FailureKind::network,
                    failedBecause(f, url,
                                  "the server redirected it (" + std::to_string(f.status) +
                                      ") to an address that is not http or https, which "
                                      "is not followed.")};
        case TransferProblem::insecureRedirect:
            return {FailureKind::network,
                    failedBecause(f, url,
                                  "the server redirected it (" + std::to_string(f.status) +
                                      ") from https to http, which is not followed.")};
        case TransferProblem::tooManyRedirects:
            return {FailureKind::network,
                    failedBecause(f, url,
                                  "it was redirected more than " +
                                      counted(f.countLimit, "time", "times") + ".")};
        case TransferProblem::tooManyHeaderLines:
            return {FailureKind::network,
                    failedBecause(f, url,
                                  "the server's response has more than " +
                                      counted(f.countLimit, "header line", "header lines") + ".")};
        case TransferProblem::headerTooLarge:
            return {FailureKind::network,
                    failedBecause(f, url,
                                  "the header of the server's response is larger than " +
                                      describeSize(f.byteLimit) + ".")};
        case TransferProblem::proxyRefused:
            return {FailureKind::network,
                    failedBecause(f, url,
                                  "the connection to the proxy " + quotedAddress(f.proxy) +
                                      " was refused: nothing listens at that port.")};
        case TransferProblem::proxyNotFound:
            return {FailureKind::network,
                    failedBecause(f, url,
                                  "the host name of the proxy " + quotedAddress(f.proxy) +
                                      " could not be found.")};
        case TransferProblem::tlsFailed:
            return {FailureKind::network, failedBecause(f, url,
                                                        "no secure connection could be made: " +
                                                            asSentenceEnd(f.description))};
        default:
            break;
    }
    return {FailureKind::network, failedBecause(f, url, asSentenceEnd(f.description))};
}

}  // namespace varnel::download_messages
