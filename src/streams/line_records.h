// LineRecordEncoder: the record of an element line, made where it is written.
#pragma once

#include <cstdint>
#include <string_view>

#include "cometfile/comet_record.h"
#include "cometfile/comet_writer.h"
#include "recognition/input_kind.h"

namespace varnel {

// The record of each element line, made where it is written. A line of ASCII whose ten
// cells are all plain short decimals, as every line of the published list is, is read
// straight from its columns, each field scanned once for its spaces and its digits;
// any other line is cut into its texts (elementTexts). Both go to the one
// CometRecordEncoder, which reports the cells that are no numbers, and write the same
// bytes: the short way takes only what it reads exactly as the long way does, and
// leaves the rest to it.
class LineRecordEncoder {
  public:
    explicit LineRecordEncoder(bool trimNames) : trimNames_(trimNames) {}

    // The record of `line` (an element line of UTF-8 text, without its line end) at
    // out[0] to out[recordSize - 1], its problems added under `lineNumber`, the line
    // taken by `judge`. `ascii`: the text the line comes from is known to be ASCII.
    void encode(std::string_view line, bool ascii, std::int64_t lineNumber, std::uint8_t* out,
                CellProblems& problems, ElementListJudge& judge);

  private:
    bool encodePlainLine(std::string_view line, std::uint8_t* out);

    bool trimNames_;
    CometRecordEncoder encoder_;
};

}  // namespace varnel
