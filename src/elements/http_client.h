#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnel {

// Why a request ended without a response that can be used.
enum class TransferProblem {
    cancelled,                  // the person pressed Cancel
    noResponse,                 // no complete response header arrived within the idle time-out
    stalled,                    // the body stopped arriving for the idle time-out
    tookTooLong,                // the whole request outlasted its time-out
    tooLarge,                   // the body is larger than the client accepts
    cutShort,                   // the body ended early; see TransferFailure::byteLimit
    notHttpAddress,             // the address is not http or https
    noHostInAddress,            // the address names no host
    badPortInAddress,           // its port is not a number from 1 to 65535
    malformedAddress,           // it is not a valid address at all
    redirectWithoutAddress,     // a redirect that does not say where to
    redirectNotFollowed,        // a redirect to an address that is not http or https
    insecureRedirect,           // a redirect from https to http
    tooManyRedirects,           // more redirects than TransferFailure::countLimit
    malformedLength,            // a Content-Length that is not a number of bytes
    malformedHeader,            // a header line that is not "Name: value"
    tooManyHeaderLines,         // more header lines than TransferFailure::countLimit
    headerTooLarge,             // a header larger than TransferFailure::byteLimit
    closedBeforeHeader,         // the connection closed before the header was complete
    unsupportedTransferCoding,  // a Transfer-Encoding other than chunked
    lengthAndChunked,           // both a Content-Length and a chunked body
    malformedBody,              // the chunks do not frame the body; see TransferFailure::bodyFault
    encodedBody,                // the body came compressed though it was asked for as it is
    noStatus,                   // the response carried no HTTP status
    connectionRefused,          // nothing listens at the server's port
    hostNotFound,               // the host's name is not known
    proxyRefused,               // nothing listens at the proxy's port; see TransferFailure::proxy
    proxyNotFound,              // the proxy's host name is not known
    networkUnreachable,         // no route to the server
    tlsFailed,                  // no secure connection; the description gives the reason
    failed,                     // anything else; the client's own description says what
};

// What is wrong with a chunked body.
enum class BodyFault {
    chunkSizeNotHex,      // a chunk size that is not a hexadecimal number
    chunkSizeOverflows,   // one too large for any number of bytes
    chunkLineTooLong,     // a chunk size line that does not end
    chunkWithoutLineEnd,  // a chunk's data not followed by its line end
    trailerTooLarge,      // the trailer after the last chunk is out of bounds
};

struct TransferFailure {
    TransferProblem problem = TransferProblem::failed;
    std::string description;                 // failed, tlsFailed: the client's own words
    std::chrono::milliseconds timeLimit{0};  // noResponse, stalled, tookTooLong
    // tooLarge, headerTooLarge: the cap. cutShort: the announced length, or -1 when none
    // was announced.
    std::int64_t byteLimit = 0;
    std::int64_t bytesReceived = 0;  // cutShort
    bool insideLine = false;         // cutShort: the body ended inside a line
    int status = 0;      // redirectWithoutAddress, redirectNotFollowed, insecureRedirect
    int countLimit = 0;  // tooManyRedirects, tooManyHeaderLines
    BodyFault bodyFault = BodyFault::chunkSizeNotHex;  // malformedBody
    // Where a redirect had led, if one had, for the failures that came after it.
    std::string redirectedTo;
    std::string proxy;  // proxyRefused, proxyNotFound: the proxy's host and port
};

// The HTTP client as the download uses it: one blocking GET per object.
class HttpClient {
  public:
    virtual ~HttpClient() = default;

    // Prepares a GET of `url`; nothing goes out before Send().
    virtual void Open(std::string_view url) = 0;
    // Sends the request, without a body, and returns once the whole response is in,
    // or with the reason there is none.
    [[nodiscard]] virtual std::optional<TransferFailure> Send() = 0;
    // After a Send() without failure: the HTTP status code of the final response.
    virtual int Status() const = 0;
    // After a Send() without failure: the body as the server sent it. Turning the bytes
    // into text is the caller's business, since the element list has its own rule.
    virtual const std::string& ResponseText() const = 0;
    // The same body handed over, the client keeping none of it: a list of many
    // megabytes is then held once, not twice.
    virtual std::string TakeResponseText() = 0;
    // After a Send() without failure: whether the server announced the body's length.
    // Without a length, a body cut short by a closed connection looks complete.
    virtual bool LengthAnnounced() const = 0;
};

}  // namespace varnel
