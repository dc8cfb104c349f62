// Reading comet files: CometFileScanner takes records from pieces as they come, LoadReport
// says what the file held against what it announced.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
    std::int32_t loaded = 0;       // complete records read
    std::size_t partialBytes = 0;  // bytes of an incomplete record after the last one read

    bool ok() const { return problem == Problem::none; }
};

// Reads a comet file whose bytes arrive in pieces cut anywhere: each complete record
// that the count announces is handed on as it arrives, so a file of any length is read
// in the memory of one record. Bytes after the announced records are not read.
class CometFileScanner {
  public:
    // `take(const RecordBuffer&)` is called once per record, in file order.
    template <typename Take>
    void feed(std::string_view bytes, Take&& take) {
        size_ += bytes.size();
        takeHeader(bytes);
        while (!bytes.empty() && wanted_ > 0) {
            std::string_view record;
            if (pendingSize_ == 0 && bytes.size() >= recordSize) {
                record = bytes.substr(0, recordSize);
                bytes.remove_prefix(recordSize);
            } else {
                const std::size_t part = std::min(recordSize - pendingSize_, bytes.size());
                std::memcpy(pending_.data() + pendingSize_, bytes.data(), part);
                pendingSize_ += part;
                bytes.remove_prefix(part);
                if (pendingSize_ < recordSize) {
                    return;
                }
                pendingSize_ = 0;
                record = std::string_view(pending_.data(), recordSize);
            }
            --wanted_;
            ++loaded_;
            take(decodeRecord(record));
        }
    }

    // After the last piece: what the file held against what it announced.
    LoadReport finish() const;

    // The count of the file's first four bytes, once they have arrived.
    std::int32_t announced() const { return announced_; }

  private:
    void takeHeader(std::string_view& bytes);

    std::size_t size_ = 0;
    std::array<char, headerSize> header_{};
    std::size_t headerSize_ = 0;
    std::int32_t announced_ = 0;
    std::int32_t wanted_ = 0;
    std::int32_t loaded_ = 0;
    std::array<char, recordSize> pending_{};
    std::size_t pendingSize_ = 0;
};

// The texts of one record as the table shows them: the name with its NUL fill, the
// numbers as the writer reads them back. The views of texts() live as long as this.
class RecordTexts {
  public:
    explicit RecordTexts(const RecordBuffer& record);
    RecordTexts(const RecordTexts&) = delete;
    RecordTexts& operator=(const RecordTexts&) = delete;

    const CometTexts& texts() const { return texts_; }

  private:
    std::array<char, 3 * nameSize> name_{};
    std::array<std::array<char, 32>, CometTexts::cellCount> cells_{};
    CometTexts texts_;
};

// The work of "Open Varnel File" once the file is open: the table's rows are replaced
// by one unticked row per record, in file order. `state` takes the record count and
// the last record read. A file shorter than its count announces loads the complete
// records it holds and says so; nothing is reserved in proportion to the count.
LoadReport loadCometFile(std::string_view fileBytes, CometTable& table);

// How many rows loadCometFile makes of these bytes.
std::int64_t cometFileRowCount(std::string_view fileBytes);

// A sentence for the person who opened `fileName`; empty when nothing was wrong.
std::string describeLoadProblem(const LoadReport& report, std::string_view fileName);
// The same for comets read from the standard input.
std::string describeStandardInputLoadProblem(const LoadReport& report);

}  // namespace varnel
