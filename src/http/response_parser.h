// ResponseParser: an HTTP/1.1 response read strictly from a connection's bytes as they come.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "http/response_fields.h"
#include "http/transfer_failure.h"

namespace varnel::http {

struct ResponseLimits {
    std::size_t maxHeaderLines = 100;
    // The status line and every header line with their line ends, interim responses too.
    std::size_t maxHeaderBytes = 100 * 1024;
    std::size_t maxChunkLineBytes = 4096;
    std::int64_t maxBodyBytes = std::int64_t{64} * 1024 * 1024;
};

// One HTTP/1.1 response read from the bytes of a connection as they arrive, split
// anywhere; the bytes after a complete response are ignored, as each connection carries
// one request. The body is framed strictly: a body whose framing is wrong in any way is
// a fault, never a shorter body, so that a broken answer cannot pass for a short list.
class ResponseParser {
  public:
    explicit ResponseParser(ResponseLimits limits = {});

    void feed(std::string_view bytes);
    // The connection closed: the end of a body without a length, a fault otherwise.
    void finish();

    // The final response's status line and header are in (1xx responses are skipped).
    bool headerComplete() const { return headerComplete_; }
    bool complete() const { return stage_ == Stage::done; }
    // What makes the response unusable, once something has: one of the parser's problems
    // (closedBeforeHeader to cutShort in TransferProblem).
    std::optional<TransferProblem> fault() const { return fault_; }
    // The same as a download's failure, with the bound it broke or the bytes that came; a
    // response that never had a fault of its own counts as one without a status line.
    TransferFailure failure() const;

    int status() const { return status_; }
    const std::vector<HeaderField>& headers() const { return headers_; }
    // The value of the first header line of that name, compared without case.
    std::optional<std::string_view> header(std::string_view name) const;
    std::optional<std::int64_t> contentLength() const { return contentLength_; }

    const std::string& body() const { return body_; }
    std::string takeBody();

  private:
    enum class Stage {
        statusLine,
        headerLines,
        lengthBody,
        closeBody,
        chunkSize,
        chunkData,
        chunkDataEnd,
        trailerLines,
        done,
        failed,
    };

    std::size_t takeLine(std::string_view bytes, std::size_t room, TransferProblem tooLong);
    bool fitsStatusPrefix(std::string_view more) const;
    void lineComplete();
    void statusLineComplete();
    void headerLineComplete();
    void headerEnded();
    void frameBody();
    void chunkSizeComplete();
    void trailerLineComplete();
    std::size_t appendBody(std::string_view bytes, std::size_t most);
    std::size_t takeChunkDataEnd(std::string_view bytes);
    void fail(TransferProblem fault);

    ResponseLimits limits_;
    Stage stage_ = Stage::statusLine;
    std::optional<TransferProblem> fault_;
    std::string line_;
    std::size_t headerBytes_ = 0;
    std::size_t headerLines_ = 0;
    bool headerComplete_ = false;
    int status_ = 0;
    std::vector<HeaderField> headers_;
    std::optional<std::int64_t> contentLength_;
    std::int64_t left_ = 0;        // of the announced length, or of the chunk in hand
    std::size_t lineEndSeen_ = 0;  // of the CRLF after a chunk's data
    std::string body_;
};

}  // namespace varnel::http
