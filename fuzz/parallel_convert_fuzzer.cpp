// The conversion of a whole element list in chunks, on one to three threads, against
// the conversion on one thread, line by line through the texts: the same bytes, the
// same cell problems with the same numbers, the same counts and the same refusals, for
// any bytes. The first byte of the input sets the chunks small (from 16 bytes, from one
// line end), so that a short input makes many chunks, cut anywhere between lines.

#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "streams/comet_streams.h"
#include "streams/parallel_convert.h"
#include "support/kept_bytes.h"

using namespace varnel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::uint8_t knobs = data[0];
    const std::string list = std::string(fuzz::bytesOf(data + 1, size - 1));
    ChunkSizes sizes;
    sizes.bytes = 16 + (knobs & 0x3FU) * 8U;
    sizes.lineEnds = 1 + ((knobs >> 6U) & 0x3U) * 5U;
    const bool strict = (knobs & 0x1U) != 0;
    const bool trimNames = (knobs & 0x2U) != 0;
    const bool refusing = (knobs & 0x4U) != 0;
    const ConvertRefusals refusals{.withoutComets = refusing, .nothingChosen = refusing};
    // One thread converts the chunks itself; two and three share them with workers.
    const unsigned threads = 1 + (knobs >> 3U) % 3U;

    test::KeptBytes one;
    auto oneInput = memoryChunks(list);
    const ConvertReport expected =
        convertElementListOnOneThread(*oneInput, trimNames, {}, strict, one, refusals);
    test::KeptBytes several;
    auto severalInput = memoryChunks(list);
    const ConvertReport got = convertWholeListInParallel(*severalInput, trimNames, strict, several,
                                                         refusals, threads, sizes);

    FUZZ_CHECK(got.failure.has_value() == expected.failure.has_value());
    FUZZ_CHECK(got.strictRefused == expected.strictRefused);
    FUZZ_CHECK(got.notAList == expected.notAList);
    FUZZ_CHECK(got.nothingChosen == expected.nothingChosen);
    FUZZ_CHECK(got.read == expected.read);
    FUZZ_CHECK(got.written == expected.written);
    FUZZ_CHECK(got.cellProblems.listed() == expected.cellProblems.listed());
    FUZZ_CHECK(got.cellProblems.unlisted() == expected.cellProblems.unlisted());
    FUZZ_CHECK(!one.overran() && !several.overran());
    FUZZ_CHECK(several.committed() == one.committed());
    if (one.committed()) {
        FUZZ_CHECK(several.bytes() == one.bytes());
    }
    return 0;
}
