// The one record encoder (names, whole years and months, the scaled slope), the cell
// problems it reports, and the writing of a table's ticked rows as a comet file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/byte_sink.h"
#include "base/failure.h"
#include "cometfile/comet_record.h"
#include "numbers/number_text.h"
#include "table/comet_table.h"

namespace varnel {

// A cell that did not convert to a number; 0 was written in its place.
struct CellProblem {
    std::int64_t row = 0;  // row (or line) number, from 1
    std::string name;      // the row's name text
    int cell = 0;          // 1 to 10
    std::string text;      // the cell text as it stood
    NumberProblem problem = NumberProblem::notANumber;

    friend bool operator==(const CellProblem&, const CellProblem&) = default;
};

// The cells of a write that did not convert: the first ones in full, in the order they
// were met, and after them only a count, so that a list of millions of empty cells
// costs no memory.
class CellProblems {
  public:
    static constexpr std::size_t listedLimit = 1000;

    void add(std::int64_t row, std::string_view name, int cell, std::string_view text,
             NumberProblem problem);
    // The problems of a later part of the same write, met after these: that part numbers
    // its rows from 1, and `rowsBefore` rows came before it.
    void append(const CellProblems& later, std::int64_t rowsBefore);

    const std::vector<CellProblem>& listed() const { return listed_; }
    std::int64_t unlisted() const { return unlisted_; }
    std::int64_t total() const { return static_cast<std::int64_t>(listed_.size()) + unlisted_; }
    bool empty() const { return listed_.empty(); }

    auto begin() const { return listed_.begin(); }
    auto end() const { return listed_.end(); }

  private:
    std::vector<CellProblem> listed_;
    std::int64_t unlisted_ = 0;
};

// A comet's ten cells once read as numbers, in cell order.
struct ReadCells {
    double year = 0;
    double month = 0;
    double day = 0;
    double eccentricity = 0;
    double perihelion = 0;
    double inclination = 0;
    double longitude = 0;
    double argPeri = 0;
    double magnitude = 0;
    double slope = 0;
};

// The one conversion of a comet into its record, for the window's table and for the
// command-line tool's lines alike, so both write the same bytes: the name, the rounding
// of year and month, the scaling of the slope.
class CometRecordEncoder {
  public:
    // Sets the fixed fields of its record buffer, which then takes each record's name.
    CometRecordEncoder();

    // The record of `texts`, written to out[0] to out[recordSize - 1]. Each cell that
    // is not a number is written as 0 and added to `problems` under `rowNumber`.
    void encode(const CometTexts& texts, std::int64_t rowNumber, std::uint8_t* out,
                CellProblems& problems);

    // The record of a comet whose cells were all read as numbers, the bytes encode()
    // writes for the texts they were read from. False, with nothing written, when one of
    // them does not go into its field (a year beyond an int32, say): encode() tells it.
    bool encodeNumbers(std::string_view nameText, const ReadCells& cells, std::uint8_t* out);

  private:
    // Writes the record of a comet named `nameText`: its Year and Month, rounded, and
    // its scaled slope as given, the other numbers from `cells`.
    void putNumbers(std::string_view nameText, std::int32_t year, std::int32_t month,
                    const ReadCells& cells, double slopeScaled, std::uint8_t* out);

    RecordBuffer buffer_;
};

// The four bytes of the record count.
std::array<std::uint8_t, headerSize> headerBytes(std::int32_t recordCount);

// Hands bytes to a sink in slices of about a mebibyte: a long file takes few write
// calls and no more memory than one slice. After a failed write nothing more is
// written.
class SlicedWriter {
  public:
    static constexpr std::size_t sliceSize = 1024 * 1024;

    explicit SlicedWriter(ByteSink& sink) : sink_(sink) {}

    // Room for `size` bytes (at most sliceSize) at the end of the slice, to be filled
    // at once; nullptr once a write has failed.
    std::uint8_t* room(std::size_t size);
    // Writes what the slice holds; the failure of the write that failed, then and on
    // every later call.
    Result<void> flush();
    bool failed() const { return !status_.ok(); }
    // Bytes handed to the sink so far, and those still in the slice.
    std::uint64_t total() const { return handed_ + slice_.size(); }

  private:
    ByteSink& sink_;
    std::string slice_;
    std::uint64_t handed_ = 0;
    Result<void> status_;
};

// The bytes of a comet file holding the ticked rows in table order.
struct [[nodiscard]] EncodedCometFile {
    std::string bytes;
    std::int32_t recordCount = 0;
    CellProblems cellProblems;
};

// Counts the ticked rows and builds their file in memory.
EncodedCometFile encodeCometFile(const CometTable& table);

struct [[nodiscard]] WriteReport {
    std::int32_t recordCount = 0;
    CellProblems cellProblems;
    std::optional<Failure> failure;
};

// The work of "Write Varnel File" once the target is open: the ticked rows are encoded
// and written slice by slice, then committed. On failure the sink's description.
WriteReport writeCometFile(const CometTable& table, ByteSink& sink);

// "Row 3, "C/2023 A3": Year "20x7" is not a number; 0 was written in its place."
std::string describeCellProblem(const CellProblem& problem);

// A list that holds more comets than a comet file can count.
Failure tooManyRecords();

// "... and 5 more cells that are not numbers; 0 was written in their place."
std::string describeUnlistedCellProblems(std::int64_t count);

// One message for all problems of a write: how many, the first `listed` of them,
// and how many more there were.
std::string summarizeCellProblems(const CellProblems& problems, std::size_t listed);

}  // namespace varnel
