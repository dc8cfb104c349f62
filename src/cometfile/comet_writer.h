#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "cometfile/byte_sink.h"
#include "cometfile/comet_record.h"
#include "cometfile/number_text.h"
#include "table/comet_table.h"

namespace varnel {

// A ticked row's cell that did not convert to a number; 0 was written in its place.
struct CellProblem {
    std::int32_t row = 0;  // table row number, from 1
    std::string name;      // the row's name text
    int cell = 0;          // 1 to 10
    std::string text;      // the cell text as it stood
    NumberProblem problem = NumberProblem::notANumber;

    friend bool operator==(const CellProblem&, const CellProblem&) = default;
};

// The bytes of a comet file holding the ticked rows in table order.
struct [[nodiscard]] EncodedCometFile {
    std::string bytes;
    std::int32_t recordCount = 0;
    std::vector<CellProblem> cellProblems;
};

// Counts the ticked rows into state.recordCount, sets the fixed fields of
// state.recordBuffer and each row's name there, and builds the file.
EncodedCometFile encodeCometFile(const CometTable& table, CometFileState& state);

// Writes the bytes and commits them; on failure the sink's description.
[[nodiscard]] std::optional<Failure> writeEncoded(const EncodedCometFile& file, ByteSink& sink);

struct [[nodiscard]] WriteReport {
    std::int32_t recordCount = 0;
    std::vector<CellProblem> cellProblems;
    std::optional<Failure> failure;
};

// The work of "Write Varnel File" once the target is open.
WriteReport writeCometFile(const CometTable& table, ByteSink& sink, CometFileState& state);

// "Row 3, "C/2023 A3": Year "20x7" is not a number; 0 was written in its place."
std::string describeCellProblem(const CellProblem& problem);

// One message for all problems of a write: how many, the first `listed` of them,
// and how many more there were.
std::string summarizeCellProblems(const std::vector<CellProblem>& problems, std::size_t listed);

}  // namespace varnel
