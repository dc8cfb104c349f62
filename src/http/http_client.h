// HttpClient: the seam the download is fetched through, one blocking GET per object; the
// real one is the platform's client on Qt's sockets, tests script their own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "http/transfer_failure.h"

namespace varnel {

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
