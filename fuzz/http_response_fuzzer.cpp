// The HTTP/1.1 response parser: any bytes read as a response, whole, in pieces whose
// lengths the input chooses, and byte by byte, with the connection closing after them
// or not. However the bytes arrive, the outcome is the same (complete or not, the fault,
// the status, the header lines, the announced length, the body), and it keeps to its
// limits: a complete response has no fault, the body and the header stay within theirs.
//
// Input: one byte n (0 to 7 is used), n bytes of piece lengths (1 to 64 each, in turn),
// a byte whose low bit says whether the connection closes, then the response.

#include <string>
#include <vector>

#include "fuzz_check.h"
#include "http/response_parser.h"
#include "support/response_outcome.h"

namespace {

using namespace varnel::http;
using varnel::test::feedInPieces;

ResponseLimits limits() {
    ResponseLimits l;
    l.maxHeaderLines = 8;
    l.maxHeaderBytes = 512;
    l.maxChunkLineBytes = 64;
    l.maxBodyBytes = 1024;
    return l;
}

// Where the response is cut into pieces of `lengths`, taken in turn.
std::vector<std::size_t> cutsOf(std::size_t size, const std::vector<std::size_t>& lengths) {
    std::vector<std::size_t> cuts;
    std::size_t at = 0;
    for (std::size_t i = 0; at + lengths[i % lengths.size()] < size; ++i) {
        at += lengths[i % lengths.size()];
        cuts.push_back(at);
    }
    return cuts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input = varnel::fuzz::bytesOf(data, size);
    if (input.empty()) {
        return 0;
    }
    const std::size_t count = static_cast<unsigned char>(input[0]) % 8U;
    input.remove_prefix(1);
    if (input.size() < count + 1) {
        return 0;
    }
    std::vector<std::size_t> pieces;
    for (std::size_t i = 0; i < count; ++i) {
        pieces.push_back(1 + static_cast<unsigned char>(input[i]) % 64U);
    }
    const bool closes = (static_cast<unsigned char>(input[count]) & 1U) != 0;
    const std::string_view response = input.substr(count + 1);

    const ResponseLimits l = limits();
    const auto whole = feedInPieces(response, {}, closes, l);
    if (!pieces.empty()) {
        FUZZ_CHECK(feedInPieces(response, cutsOf(response.size(), pieces), closes, l) == whole);
    }
    FUZZ_CHECK(feedInPieces(response, cutsOf(response.size(), {1}), closes, l) == whole);

    FUZZ_CHECK(!whole.complete || !whole.fault);
    FUZZ_CHECK(whole.body.size() <= static_cast<std::size_t>(l.maxBodyBytes));
    FUZZ_CHECK(whole.headers.size() <= l.maxHeaderLines);
    FUZZ_CHECK(whole.fault || whole.complete || !closes);
    if (whole.complete && whole.length) {
        FUZZ_CHECK(whole.body.size() == static_cast<std::size_t>(*whole.length) ||
                   whole.status == 204 || whole.status == 304);
    }
    return 0;
}
