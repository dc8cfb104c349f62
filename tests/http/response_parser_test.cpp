// Tests of the response parser: the framings, their faults and bounds, wherever the bytes split.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "http/response_parser.h"
#include "support/response_outcome.h"

using namespace varnel::http;
using varnel::TransferProblem;

// Found by gtest through the type's namespace.
namespace varnel::test {
// Feeds raw responses to the parser and compares the whole outcome: completion, fault, status,
// header lines, length and body. One table, cases(), serves two tests: the first feeds each
// response in one piece, the second splits it at each position and then into single bytes, and
// expects the same outcome. The small limits let short strings run over the bounds, while the last
// test uses a parser with its default ones. This printer words an outcome for failed comparisons;
// it gives just the number of header lines, so two outcomes that differ only in a field's name or
// value print alike.
std::ostream& operator<<(std::ostream& out, const ResponseOutcome& o) {
    out << "complete " << o.complete << ", fault "
        << (o.fault ? std::to_string(static_cast<int>(*o.fault)) : "none") << ", status "
        << o.status << ", " << o.headers.size() << " header lines, length "
        << (o.length ? std::to_string(*o.length) : "none") << ", body \"" << o.body << "\"";
    return out;
}
}  // namespace varnel::test

namespace {

using Outcome = varnel::test::ResponseOutcome;

// One row of the table. The close decides the outcome where nothing else marks the end: a body
// without length or chunks is complete at the close, while a framed one that is still unfinished
// then is cut short.
struct Case {
    std::string response;
    bool closes;  // the connection closes after the bytes
    Outcome expected;
};

// The rows are built around these numbers: a fourth header line, a 21-byte body, a chunk line with
// 40 characters of extension and a header value of 200 bytes each go over. Changing a limit means
// going through the table again.
ResponseLimits smallLimits() {
    ResponseLimits limits;
    limits.maxHeaderLines = 3;
    limits.maxHeaderBytes = 200;
    limits.maxChunkLineBytes = 32;
    limits.maxBodyBytes = 20;
    return limits;
}

// The cuts are the positions in the response where one piece ends and the next begins; an empty
// list feeds it whole.
Outcome feedInPieces(const Case& c, const std::vector<std::size_t>& cuts) {
    return varnel::test::feedInPieces(c.response, cuts, c.closes, smallLimits());
}

// Ends after the status line, so a row adds its own fields and the blank line. The string below
// already closes its header, so a row appends chunks to it directly. It is built from this one,
// which must therefore stay above it.
const std::string ok = "HTTP/1.1 200 OK\r\n";
const std::string chunked = ok + "Transfer-Encoding: chunked\r\n\r\n";

HeaderField field(const char* name, const char* value) {
    return {name, value};
}

// The length is the announced one, not the size of the body, so chunked bodies and those that end
// with the close leave it at none.
Outcome done(std::string body, std::vector<HeaderField> headers = {},
             std::optional<std::int64_t> length = std::nullopt, int status = 200) {
    return {true, std::nullopt, status, std::move(headers), length, std::move(body)};
}

const std::vector<HeaderField> chunkedField = {field("Transfer-Encoding", "chunked")};

// Status, headers, body and length are what had been read before the fault. A status of 0 means
// that no status line was accepted.
Outcome failed(TransferProblem fault, int status = 200, std::vector<HeaderField> headers = {},
               std::string body = {}, std::optional<std::int64_t> length = std::nullopt) {
    return {false, fault, status, std::move(headers), length, std::move(body)};
}

Outcome badChunks(TransferProblem fault, std::string body = {}) {
    return failed(fault, 200, chunkedField, std::move(body));
}

// Chunk sizes are hexadecimal, with a body limit of 20. "15" is 21, refused with no data taken;
// "a" and then "b" are 10 and 11, again 21, so the second chunk is refused at its size line and
// the first ten bytes remain. "10000000000000000" has 17 digits and is 2 to the power of 64, one
// more than 64 bits hold, while sixteen digits that are mostly zeros are simply 1.
const std::vector<Case>& cases() {
    using F = TransferProblem;
    // Fields are expected as they were sent, repeats and the case of their names included, with
    // the spaces around the value removed. Two equal lengths are accepted as one length of 5; 5
    // and 6 conflict, and the first one stays in the outcome.
    const std::vector<HeaderField> length5 = {field("Content-Length", "5")};
    // Line ends are judged by place: a bare line feed is accepted after status and header lines,
    // but not after a chunk's data. Bytes past the end of a complete response are left out of the
    // body. In the trailer row, three trailer lines come on top of one header line, four in all
    // against a limit of three.
    static const std::vector<Case> all = {
        // Bodies framed by a length, by chunks and by the close.
        {ok + "Content-Length: 5\r\n\r\nhello and more", false, done("hello", length5, 5)},
        {ok + "Content-Length: 5\r\n\r\nhel", true, failed(F::cutShort, 200, length5, "hel", 5)},
        {ok + "Content-Length: 0\r\n\r\n", false, done("", {field("Content-Length", "0")}, 0)},
        {ok + "Content-Length: 5\r\ncontent-length:5 \r\n\r\nhello", false,
         done("hello", {field("Content-Length", "5"), field("content-length", "5")}, 5)},
        {ok + "Server: x\r\n\r\nuntil the close", true,
         done("until the close", {field("Server", "x")})},
        {"HTTP/1.0 200 OK\nServer:  x \n\nbare line feeds", true,
         done("bare line feeds", {field("Server", "x")})},
        {chunked + "5\r\nhello\r\n6;name=value\r\n world\r\n0\r\n\r\nignored", false,
         done("hello world", chunkedField)},
        {ok + "Transfer-Encoding: Chunked\r\n\r\n00A \r\n0123456789\r\n000\r\nT: 1\r\n\r\n", false,
         done("0123456789", {field("Transfer-Encoding", "Chunked")})},
        // Interim responses come before the final one; 204 and 304 have no body.
        {"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early Hints\r\nLink: x\r\n\r\n" + ok +
             "Content-Length: 2\r\n\r\nok",
         false, done("ok", {field("Content-Length", "2")}, 2)},
        {"HTTP/1.1 204 No Content\r\nContent-Length: 9\r\n\r\nignored", false,
         done("", {field("Content-Length", "9")}, std::nullopt, 204)},
        {"HTTP/1.1 304 Not Modified\r\n\r\n", false, done("", {}, std::nullopt, 304)},
        {"HTTP/1.1 404\r\nContent-Length: 0\r\n\r\n", false,
         done("", {field("Content-Length", "0")}, 0, 404)},
        // Chunked bodies with their framing wrong.
        {chunked + "5\r\nhello\r\nzz\r\nworld\r\n0\r\n\r\n", false,
         badChunks(F::chunkSizeNotHex, "hello")},
        {chunked + "zz\r\nhello\r\n0\r\n\r\n", false, badChunks(F::chunkSizeNotHex)},
        {chunked + "\r\n", false, badChunks(F::chunkSizeNotHex)},
        {chunked + "5 x\r\nhello\r\n", false, badChunks(F::chunkSizeNotHex)},
        {chunked + "-5\r\nhello\r\n", false, badChunks(F::chunkSizeNotHex)},
        {chunked + "10000000000000000\r\n", false, badChunks(F::chunkSizeOverflows)},
        {chunked + "0000000000000001\r\nx\r\n0\r\n\r\n", false, done("x", chunkedField)},
        {chunked + "5;" + std::string(40, 'e') + "\r\nhello\r\n", false,
         badChunks(F::chunkLineTooLong)},
        {chunked + "5\r\nhelloX\r\n0\r\n\r\n", false, badChunks(F::chunkWithoutLineEnd, "hello")},
        {chunked + "5\r\nhello\n0\r\n\r\n", false, badChunks(F::chunkWithoutLineEnd, "hello")},
        {chunked + "5\r\nhello\r\n", true, badChunks(F::cutShort, "hello")},
        {chunked + "5\r\nhel", true, badChunks(F::cutShort, "hel")},
        {chunked + "0\r\nT: 1\r\n", true, badChunks(F::cutShort)},
        {chunked + "0\r\nA: 1\r\nB: 2\r\nC: 3\r\n\r\n", false, badChunks(F::trailerTooLarge)},
        {chunked + "15\r\n", false, badChunks(F::bodyTooLarge)},
        {chunked + "a\r\n0123456789\r\nb\r\n", false, badChunks(F::bodyTooLarge, "0123456789")},
        // Lengths that are no number of bytes, or framings that contradict each other.
        {ok + "Content-Length: many\r\n\r\n", false,
         failed(F::malformedLength, 200, {field("Content-Length", "many")})},
        {ok + "Content-Length: +5\r\n\r\n", false,
         failed(F::malformedLength, 200, {field("Content-Length", "+5")})},
        {ok + "Content-Length: 5, 5\r\n\r\n", false,
         failed(F::malformedLength, 200, {field("Content-Length", "5, 5")})},
        {ok + "Content-Length: 5\r\nContent-Length: 6\r\n\r\n", false,
         failed(F::conflictingLengths, 200,
                {field("Content-Length", "5"), field("Content-Length", "6")}, "", 5)},
        {ok + "Content-Length: 21\r\n\r\n", false,
         failed(F::bodyTooLarge, 200, {field("Content-Length", "21")}, "", 21)},
        {ok + "\r\n" + std::string(21, 'x'), true,
         failed(F::bodyTooLarge, 200, {}, std::string(20, 'x'))},
        {ok + "Transfer-Encoding: chunked\r\nContent-Length: 5\r\n\r\n", false,
         failed(F::lengthAndChunked, 200,
                {field("Transfer-Encoding", "chunked"), field("Content-Length", "5")})},
        {ok + "Transfer-Encoding: gzip, chunked\r\n\r\n", false,
         failed(F::unsupportedTransferCoding, 200, {field("Transfer-Encoding", "gzip, chunked")})},
        {ok + "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n", false,
         failed(F::unsupportedTransferCoding, 200,
                {field("Transfer-Encoding", "chunked"), field("Transfer-Encoding", "chunked")})},
        // Status lines and header lines that cannot be read, and headers out of bounds.
        {"", true, failed(F::closedBeforeHeader, 0)},
        {ok + "Server: x\r\n", true, failed(F::closedBeforeHeader, 200, {field("Server", "x")})},
        {"<html>", false, failed(F::malformedStatusLine, 0)},
        {"HTTP/2 200 OK\r\n\r\n", false, failed(F::malformedStatusLine, 0)},
        {"HTTP/1.1 200OK\r\n\r\n", false, failed(F::malformedStatusLine, 0)},
        {"HTTP/1.1 20 OK\r\n\r\n", false, failed(F::malformedStatusLine, 0)},
        {"HTTP/1.1 600 OK\r\n\r\n", false, failed(F::malformedStatusLine, 0)},
        {"\r\n" + ok + "\r\n", false, failed(F::malformedStatusLine, 0)},
        {ok + "No colon\r\n\r\n", false, failed(F::malformedHeaderLine)},
        {ok + "Name : value\r\n\r\n", false, failed(F::malformedHeaderLine)},
        {ok + "A: 1\r\n folded\r\n\r\n", false,
         failed(F::malformedHeaderLine, 200, {field("A", "1")})},
        {ok + "A: 1\r2\r\n\r\n", false, failed(F::malformedHeaderLine)},
        {ok + "A: 1\r\nB: 2\r\nC: 3\r\nD: 4\r\n\r\n", false,
         failed(F::tooManyHeaderLines, 200, {field("A", "1"), field("B", "2"), field("C", "3")})},
        {ok + "A: " + std::string(200, 'a') + "\r\n\r\n", false, failed(F::headerTooLarge)},
        // Three bytes of room are left for the final status line, which is no HTTP.
        {"HTTP/1.1 100 Continue\r\nA: " + std::string(167, 'a') + "\r\n\r\n<html>", false,
         failed(F::malformedStatusLine, 100)},
        {"HTTP/1.1 100 Continue\r\nA: 1\r\nB: 2\r\n\r\n" + ok + "C: 3\r\nD: 4\r\n\r\n", false,
         failed(F::tooManyHeaderLines, 200, {field("C", "3")})},
    };
    // The last two rows show that interim responses use up the final one's limits. The first
    // interim header takes 23 bytes for its status line, 172 for its field and 2 for the blank
    // line, 197 of 200. In the other row A, B and C make three lines, so D is one too many, yet
    // the outcome lists C alone, since interim fields are not kept.
    return all;
}

}  // namespace

TEST(ResponseParser, FramesEachResponseAsItsHeaderSays) {
    for (const Case& c : cases()) {
        // The response is printed with a mismatch because the rows have no names.
        EXPECT_EQ(feedInPieces(c, {}), c.expected) << c.response;
    }
}

TEST(ResponseParser, GivesTheSameOutcomeHoweverTheBytesArrive) {
    for (const Case& c : cases()) {
        // The split feeds are compared with this result and not with the table, so a failure here
        // points to state lost between two feeds, and a wrong row shows up in the test above.
        const Outcome whole = feedInPieces(c, {});
        // Cuts run from 1 to one less than the size, so neither piece is empty. They fall between
        // a carriage return and its line feed too, and inside chunk sizes and field names. A
        // response of no bytes or one has no cut.
        for (std::size_t cut = 1; cut < c.response.size(); ++cut) {
            EXPECT_EQ(feedInPieces(c, {cut}), whole) << "split at " << cut << ": " << c.response;
        }
        std::vector<std::size_t> everyByte;
        // A response of n bytes gets n - 1 cuts and so arrives in n pieces of one byte.
        for (std::size_t at = 1; at < c.response.size(); ++at) {
            everyByte.push_back(at);
        }
        EXPECT_EQ(feedInPieces(c, everyByte), whole) << "byte by byte: " << c.response;
    }
}

TEST(ResponseParser, ReservesRoomForTheAnnouncedBodyAndHandsItOver) {
    // Default limits, since the 20 bytes of smallLimits would refuse a body of 100000.
    ResponseParser parser;
    parser.feed(ok + "Content-Length: 100000\r\n\r\nabc");
    EXPECT_TRUE(parser.headerComplete());
    // Just three bytes of the body have arrived, so the room must come from the announced length.
    // The capacity may be larger than what was asked for, hence no exact comparison. This has to
    // be checked before takeBody moves the body out.
    EXPECT_GE(parser.body().capacity(), 100000u);
    // Field names are looked up without regard to case, and a field that was not sent gives no
    // value, which differs from an empty one.
    EXPECT_EQ(parser.header("content-LENGTH"), "100000");
    EXPECT_EQ(parser.header("Server"), std::nullopt);
    // The body can be taken before it is complete, and gives what has arrived so far.
    EXPECT_EQ(parser.takeBody(), "abc");
    EXPECT_EQ(parser.body(), "");
}
