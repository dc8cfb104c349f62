#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cometfile/comet_record.h"
#include "table/comet_table.h"

namespace varnel {

// What the reader found, beyond the rows: whether the file held what it announced.
struct [[nodiscard]] LoadReport {
    enum class Problem { none, tooShortForCount, negativeCount, missingRecords };

    Problem problem = Problem::none;
    std::size_t fileSize = 0;
    std::int32_t announced = 0;    // the record count in the file's first four bytes
    std::int32_t loaded = 0;       // complete records read into the table
    std::size_t partialBytes = 0;  // bytes of an incomplete record after the last one read

    bool ok() const { return problem == Problem::none; }
};

// The work of "Open Varnel File" once the file is open: the table's rows are replaced
// by one unticked row per record, in file order. `state` takes the record count and
// the last record read. A file shorter than its count announces loads the complete
// records it holds and says so; nothing is reserved in proportion to the count.
LoadReport loadCometFile(std::string_view fileBytes, CometTable& table, CometFileState& state);

// A sentence for the person who opened `fileName`; empty when nothing was wrong.
std::string describeLoadProblem(const LoadReport& report, std::string_view fileName);
// The same for comets read from the standard input.
std::string describeStandardInputLoadProblem(const LoadReport& report);

}  // namespace varnel
