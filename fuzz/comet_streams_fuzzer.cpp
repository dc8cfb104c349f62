// The streamed conversion of an element list against the conversion of its whole text
// through a table: the same bytes, the same cells reported, cut into pieces of any
// size, with or without trimmed names, --strict or a filter, and a sink that may fill
// up. Four control bytes come first:
//   0: the size of the pieces (0 for one piece)
//   1: bit 0 trims names, bit 1 is --strict, bits 2-4 keep all but every Nth comet
//   2, 3: the room of the sink, little-endian, unlimited when it is 0xFFFF
// then the list.

#include <cstring>

#include "cometfile/comet_writer.h"
#include "elements/element_lines.h"
#include "elements/import_elements.h"
#include "files/input_chunks.h"
#include "fuzz_check.h"
#include "streams/comet_streams.h"
#include "support/failing_sink.h"

using namespace varnel;

namespace {

constexpr std::size_t controlBytes = 4;
const std::string sinkFull = "\"comets\" could not be written: the disk is full.";

// Leaves out every `n`th comet met, counting from the first; none when `n` is 0.
CometFilter everyNthLeftOut(unsigned n) {
    if (n == 0) {
        return {};
    }
    return [n, count = 0U](const CometTexts&) mutable { return ++count % n != 0; };
}

struct WholeText {
    EncodedCometFile file;
    std::int64_t comets = 0;
};

WholeText wholeTextFile(std::string_view list, bool trimNames, const CometFilter& filter) {
    CometTable table;
    WholeText whole;
    whole.comets = appendElementRows(decodeElementText(list), table, trimNames);
    for (std::int32_t i = 1; i <= table.Count(); ++i) {
        CometRow& row = *table.Item(i);
        row.setChecked(!filter || filter(row.texts()));
    }
    whole.file = encodeCometFile(table);
    return whole;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < controlBytes) {
        return 0;
    }
    const std::size_t pieceSize = data[0] == 0 ? wholePiece : data[0];
    const bool trimNames = (data[1] & 1U) != 0;
    const bool strict = (data[1] & 2U) != 0;
    const unsigned leftOut = (data[1] >> 2U) & 7U;
    const std::size_t roomField = data[2] | (std::size_t{data[3]} << 8U);
    const std::size_t room = roomField == 0xFFFF ? test::FailingSink::unlimited : roomField;
    const std::string_view list = fuzz::bytesOf(data + controlBytes, size - controlBytes);

    const WholeText whole = wholeTextFile(list, trimNames, everyNthLeftOut(leftOut));
    const std::string& expected = whole.file.bytes;

    test::FailingSink sink(room, sinkFull);
    const auto input = memoryChunks(std::string(list), pieceSize);
    const ConvertReport report =
        convertElementList(*input, trimNames, everyNthLeftOut(leftOut), strict, sink);

    const bool refusedByStrict = strict && !whole.file.cellProblems.empty();
    if (refusedByStrict) {
        // Nothing is handed to the sink before the end of a small list, so --strict is
        // what stops it, with every cell told.
        FUZZ_CHECK(report.strictRefused);
        FUZZ_CHECK(!report.failure);
        FUZZ_CHECK(!sink.committed());
        FUZZ_CHECK(report.cellProblems.listed() == whole.file.cellProblems.listed());
        return 0;
    }
    FUZZ_CHECK(!report.strictRefused);
    if (room > expected.size()) {
        FUZZ_CHECK(!report.failure);
        FUZZ_CHECK(sink.committed());
        FUZZ_CHECK(sink.bytes() == expected);
        FUZZ_CHECK(report.read == whole.comets);
        FUZZ_CHECK(report.written == whole.file.recordCount);
        FUZZ_CHECK(report.cellProblems.listed() == whole.file.cellProblems.listed());
        FUZZ_CHECK(report.cellProblems.unlisted() == whole.file.cellProblems.unlisted());
        return 0;
    }
    // The sink filled up: nothing is committed, the failure is the sink's, and what it
    // took is the start of the file. Its count is still the four zeros kept for it,
    // unless every byte went in and the sync after the count failed.
    FUZZ_CHECK(report.failure == sink.failure());
    FUZZ_CHECK(!sink.committed());
    FUZZ_CHECK(sink.callsAfterFailure() == 0);
    const std::string& taken = sink.bytes();
    FUZZ_CHECK(taken.size() == std::min(room, expected.size()));
    if (taken.size() == expected.size()) {
        FUZZ_CHECK(taken == expected);
        return 0;
    }
    const std::size_t head = std::min(taken.size(), std::size_t{headerSize});
    FUZZ_CHECK(taken.compare(0, head, std::string(head, '\0')) == 0);
    FUZZ_CHECK(taken.compare(head, std::string::npos, expected, head, taken.size() - head) == 0);
    return 0;
}
