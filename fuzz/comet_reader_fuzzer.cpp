// loadCometFile on any bytes: the rows it gives follow from the header and the length
// alone, and a file that loads without a report writes back to a file that loads to
// the same rows.

#include <algorithm>
#include <cmath>

#include "cometfile/comet_reader.h"
#include "cometfile/comet_writer.h"
#include "fuzz_check.h"

namespace {

using namespace varnel;
using varnel::fuzz::utf8Length;

std::int32_t littleEndianCount(std::string_view bytes) {
    std::uint32_t n = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        n |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    }
    return static_cast<std::int32_t>(n);
}

std::int32_t expectedRows(std::string_view bytes) {
    if (bytes.size() < headerSize) {
        return 0;
    }
    const std::int64_t announced = littleEndianCount(bytes);
    const auto complete = static_cast<std::int64_t>((bytes.size() - headerSize) / recordSize);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(announced, 0, complete));
}

// Values whose table text the writer turns back into the same value. The others are
// changed on purpose: a name loses its spaces at both ends, an infinity or NaN shows
// as an empty cell (written back as 0), and a slope is stored as a whole multiple.
bool carriedWithoutLoss(const RecordBuffer& r) {
    const double reals[] = {r.periDay,       r.eccentricity,  r.periDistance, r.inclination,
                            r.ascendingNode, r.argPerihelion, r.magnitude};
    const bool finite =
        std::all_of(std::begin(reals), std::end(reals), [](double v) { return std::isfinite(v); });
    const bool wholeSlope = std::isfinite(r.slopeScaled) &&
                            std::floor(r.slopeScaled) == r.slopeScaled &&
                            std::fabs(r.slopeScaled) < 1e14;
    return finite && wholeSlope && r.name.front() != ' ' && r.name.back() != ' ';
}

bool fileCarriedWithoutLoss(std::string_view bytes, std::int32_t rows) {
    for (std::int32_t k = 0; k < rows; ++k) {
        const auto offset = headerSize + static_cast<std::size_t>(k) * recordSize;
        if (!carriedWithoutLoss(decodeRecord(bytes.substr(offset, recordSize)))) {
            return false;
        }
    }
    return true;
}

void tickAll(CometTable& table) {
    for (std::int32_t i = 1; i <= table.Count(); ++i) {
        table.Item(i)->setChecked(true);
    }
}

// The file "Write Varnel File" makes of every row of `table`, all of them ticked.
std::string writtenBack(CometTable& table) {
    tickAll(table);
    EncodedCometFile file = encodeCometFile(table);
    FUZZ_CHECK(file.recordCount == table.Count());
    FUZZ_CHECK(file.bytes.size() ==
               headerSize + recordSize * static_cast<std::size_t>(table.Count()));
    return std::move(file.bytes);
}

// `loaded` is ticked here: the reader's own checks are done by then.
void checkRoundTrip(std::string_view bytes, CometTable& loaded) {
    const std::string first = writtenBack(loaded);
    CometTable again;
    FUZZ_CHECK(loadCometFile(first, again).ok());
    tickAll(again);
    if (fileCarriedWithoutLoss(bytes, loaded.Count())) {
        // The same rows: writing them again gives `first`, since the bytes the writer
        // makes follow from the rows alone.
        FUZZ_CHECK(again == loaded);
        return;
    }
    // Once written by the program, a file comes back byte for byte.
    FUZZ_CHECK(writtenBack(again) == first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = varnel::fuzz::bytesOf(data, size);
    CometTable table;
    table.Add().setChecked(true);  // replaced whatever the file holds
    const LoadReport report = loadCometFile(bytes, table);

    FUZZ_CHECK(table.Count() == expectedRows(bytes));
    FUZZ_CHECK(report.loaded == table.Count());
    FUZZ_CHECK(report.fileSize == size);
    FUZZ_CHECK(table.checkedCount() == 0);
    const bool complete = size >= headerSize && littleEndianCount(bytes) >= 0 &&
                          littleEndianCount(bytes) == expectedRows(bytes);
    FUZZ_CHECK(report.ok() == complete);
    FUZZ_CHECK(describeLoadProblem(report, "f").empty() == report.ok());
    for (const CometRow& row : table) {
        FUZZ_CHECK(utf8Length(row.Text()) == nameSize);
    }
    if (report.ok()) {
        checkRoundTrip(bytes, table);
    }
    return 0;
}
