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

namespace {

using namespace varnel;

// Keeps what it is given; can start over, as the parallel conversion needs.
class KeptBytes final : public ByteSink {
  public:
    Result<void> write(std::string_view bytes) override {
        bytes_.append(bytes);
        return {};
    }
    Result<void> rewriteStart(std::string_view bytes) override {
        FUZZ_CHECK(bytes.size() <= bytes_.size());
        bytes_.replace(0, bytes.size(), bytes);
        return {};
    }
    bool canStartOver() const override { return true; }
    Result<void> startOver() override {
        bytes_.clear();
        return {};
    }
    Result<void> commit() override {
        committed_ = true;
        return {};
    }

    std::string bytes_;
    bool committed_ = false;
};

}  // namespace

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

    KeptBytes one;
    auto oneInput = memoryChunks(list);
    const ConvertReport expected =
        convertElementListOnOneThread(*oneInput, trimNames, {}, strict, one, refusals);
    KeptBytes several;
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
    FUZZ_CHECK(several.committed_ == one.committed_);
    if (one.committed_) {
        FUZZ_CHECK(several.bytes_ == one.bytes_);
    }
    return 0;
}
