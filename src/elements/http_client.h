#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnel {

// Why a request ended without a response that can be used.
enum class TransferProblem {
    cancelled,               // the person pressed Cancel
    noResponse,              // no complete response header arrived within the idle time-out
    stalled,                 // the body stopped arriving for the idle time-out
    tookTooLong,             // the whole request outlasted its time-out
    tooLarge,                // the body is larger than the client accepts
    cutShort,                // the body ended early; see TransferFailure::byteLimit
    notHttpAddress,          // the address is not http or https
    noHostInAddress,         // the address names no host
    badPortInAddress,        // its port is not a number from 1 to 65535
    malformedAddress,        // it is not a valid address at all
    redirectWithoutAddress,  // a redirect that does not say where to
    redirectNotFollowed,     // a redirect to an address that is not http or https
    malformedLength,         // a Content-Length that is not a number of bytes
    unreadableHeaders,       // no header lines could be read from the response
    encodedBody,             // the body came compressed though it was asked for as it is
    noStatus,                // the response carried no HTTP status
    failed,                  // anything else; the client's own description says what
};

struct TransferFailure {
    TransferProblem problem = TransferProblem::failed;
    std::string description;                 // failed: the client's own words
    std::chrono::milliseconds timeLimit{0};  // noResponse, stalled, tookTooLong
    // tooLarge: the cap. cutShort: the announced length, or -1 when none was announced.
    std::int64_t byteLimit = 0;
    std::int64_t bytesReceived = 0;  // cutShort
    bool insideLine = false;         // cutShort: the body ended inside a line
    int status = 0;                  // redirectWithoutAddress, redirectNotFollowed
    std::string redirectedTo;        // failed: where a redirect had led, if one had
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
