// ResponseOutcome: what a response comes to, fed to the parser in pieces.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "http/response_parser.h"

namespace varnel::test {

// Everything a response read from a connection comes to.
struct ResponseOutcome {
    bool complete = false;
    std::optional<TransferProblem> fault;
    int status = 0;
    std::vector<http::HeaderField> headers;
    std::optional<std::int64_t> length;
    std::string body;
    bool operator==(const ResponseOutcome&) const = default;
};

// What `response` comes to, fed in pieces that end at the offsets `cuts` (ascending),
// and then closed if `closes`.
inline ResponseOutcome feedInPieces(std::string_view response, const std::vector<std::size_t>& cuts,
                                    bool closes, const http::ResponseLimits& limits) {
    http::ResponseParser parser(limits);
    std::size_t from = 0;
    for (const std::size_t cut : cuts) {
        parser.feed(response.substr(from, cut - from));
        from = cut;
    }
    parser.feed(response.substr(from));
    if (closes) {
        parser.finish();
    }
    return {parser.complete(), parser.fault(),         parser.status(),
            parser.headers(),  parser.contentLength(), parser.body()};
}

}  // namespace varnel::test
