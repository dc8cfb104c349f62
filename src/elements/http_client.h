#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnel {

// Why a request ended without a response that can be used.
enum class TransferProblem {
    cancelled,    // the person pressed Cancel
    stalled,      // no data arrived for the idle time-out
    tookTooLong,  // the whole request outlasted its time-out
    tooLarge,     // the body is larger than the client accepts
    cutShort,     // the connection closed before the announced length had arrived
    notHttp,      // the address is not an http or https address
    noStatus,     // the response carried no HTTP status
    failed,       // anything else; the client's own description says what
};

struct TransferFailure {
    TransferProblem problem = TransferProblem::failed;
    std::string description;                 // failed: the client's own words
    std::chrono::milliseconds timeLimit{0};  // stalled, tookTooLong
    std::int64_t byteLimit = 0;              // tooLarge: the cap; cutShort: the announced length
    std::int64_t bytesReceived = 0;          // cutShort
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
};

}  // namespace varnel
