// TransferProblem and TransferFailure: the one vocabulary of a download's faults, from the
// address and the connection through the response parser to the sentence a person reads.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace varnel {

// Why a request ended without a response that can be used.
enum class TransferProblem : std::uint8_t {
    cancelled,               // the person pressed Cancel
    noResponse,              // no complete response header arrived within the idle time-out
    stalled,                 // the body stopped arriving for the idle time-out
    tookTooLong,             // the whole request outlasted its time-out
    notHttpAddress,          // the address is not http or https
    noHostInAddress,         // the address names no host
    badPortInAddress,        // its port is not a number from 1 to 65535
    malformedAddress,        // it is not a valid address at all
    redirectWithoutAddress,  // a redirect that does not say where to
    redirectNotFollowed,     // a redirect to an address that is not http or https
    insecureRedirect,        // a redirect from https to http
    tooManyRedirects,        // more redirects than TransferFailure::countLimit
    encodedBody,             // the body came compressed though it was asked for as it is
    connectionRefused,       // nothing listens at the server's port
    hostNotFound,            // the host's name is not known
    proxyRefused,            // nothing listens at the proxy's port; see TransferFailure::proxy
    proxyNotFound,           // the proxy's host name is not known
    networkUnreachable,      // no route to the server
    tlsFailed,               // no secure connection; the description gives the reason
    failed,                  // anything else; the client's own description says what

    // What the response parser finds wrong with the bytes of a response (ResponseLimits
    // holds its bounds).
    closedBeforeHeader,         // the connection closed before the header was complete
    malformedStatusLine,        // not "HTTP/1.0" or "HTTP/1.1", a three-digit code, a reason
    malformedHeaderLine,        // not "name: value", or a folded line
    tooManyHeaderLines,         // more than TransferFailure::countLimit
    headerTooLarge,             // larger than TransferFailure::byteLimit
    malformedLength,            // Content-Length not digits alone
    conflictingLengths,         // two Content-Length lines that disagree
    unsupportedTransferCoding,  // a Transfer-Encoding other than chunked
    lengthAndChunked,           // both Transfer-Encoding and Content-Length
    bodyTooLarge,               // larger than TransferFailure::byteLimit, announced or sent
    chunkSizeNotHex,            // a chunk size line that does not begin with hex digits
    chunkSizeOverflows,         // a chunk size beyond any number of bytes
    chunkLineTooLong,           // a chunk size line that does not end within its bound
    chunkWithoutLineEnd,        // a chunk's data not followed by CRLF
    trailerTooLarge,            // trailer lines beyond the header's bounds
    cutShort,                   // the body ended early; see TransferFailure::byteLimit
};

struct TransferFailure {
    TransferProblem problem = TransferProblem::failed;
    std::string description;                 // failed, tlsFailed: the client's own words
    std::chrono::milliseconds timeLimit{0};  // noResponse, stalled, tookTooLong
    // bodyTooLarge, headerTooLarge: the cap. cutShort: the announced length, or -1 when
    // none was announced.
    std::int64_t byteLimit = 0;
    std::int64_t bytesReceived = 0;  // cutShort
    bool insideLine = false;         // cutShort: the body ended inside a line
    int status = 0;      // redirectWithoutAddress, redirectNotFollowed, insecureRedirect
    int countLimit = 0;  // tooManyRedirects, tooManyHeaderLines
    // Where a redirect had led, if one had, for the failures that came after it.
    std::string redirectedTo;
    std::string proxy;  // proxyRefused, proxyNotFound: the proxy's host and port
};

inline TransferFailure failureOf(TransferProblem problem) {
    TransferFailure f;
    f.problem = problem;
    return f;
}

}  // namespace varnel
