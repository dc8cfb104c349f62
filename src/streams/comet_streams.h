// The streamed conversion: an element list read in pieces, comet by comet, and written
// as a comet file without holding the whole list.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "base/byte_sink.h"
#include "base/failure.h"
#include "cometfile/comet_reader.h"
#include "cometfile/comet_writer.h"
#include "files/input_chunks.h"
#include "parallel/fan_out.h"
#include "recognition/input_kind.h"
#include "table/comet_table.h"

namespace varnel {

// Handed each comet as it is read, with its line (or record) number from 1; returns
// false to stop reading.
using CometVisitor = std::function<bool(std::int64_t number, const CometTexts& comet)>;

// The text of an element list, decoded, in pieces of whole lines in order (a last line
// may lack its line end); `visit` returns false to stop reading. A list of ASCII is
// read once, decoded as it is read; from the first byte beyond ASCII on, the list is
// judged to its end to decide how it is decoded, and that part read again. A view
// lives for the call only.
using TextVisitor = std::function<bool(std::string_view wholeLines)>;
Result<void> forEachElementText(InputChunks& input, const TextVisitor& visit);

// The comets of an element list, in line order, without keeping more than a piece of
// the list and the line at hand, its text read as forEachElementText reads it. The
// texts live for the call only.
Result<void> forEachElementComet(InputChunks& input, bool trimNames, const CometVisitor& visit);

// The comets of a comet file, in file order, in the memory of one record. The report
// says what the file held against what it announced; a failure is one of reading.
Result<LoadReport> forEachCometRecord(InputChunks& input, const CometVisitor& visit);

// What the text of `input` is, read from its first byte as forEachElementText reads it, as far as
// it must be read to tell: an element list is told by its first usable line, a web page by its
// first, the rest only at the end. The input is left wherever the reading stopped.
Result<InputKind> judgeElementText(InputChunks& input);

// Which comets a conversion writes: every one when it is not set.
using CometFilter = std::function<bool(const CometTexts& comet)>;

// What a conversion refuses to commit besides a failed write; nothing, unless asked.
struct ConvertRefusals {
    bool withoutComets = false;  // a list without one usable element line (ElementListJudge)
    bool nothingChosen = false;  // a file of no comet, when the filter keeps none
};

struct ConvertReport {
    std::int64_t read = 0;  // comets of the list, chosen or not
    std::int32_t written = 0;
    CellProblems cellProblems;
    std::optional<Failure> failure;  // nothing was written then
    bool strictRefused = false;      // cells were not numbers under --strict; nothing written
    // Refused as ConvertRefusals asked, nothing written: what the input is, when it was
    // no element list, or that no comet was chosen.
    std::optional<InputKind> notAList;
    bool nothingChosen = false;
};

// The comets of the element list of `input` that `filter` keeps, written as a comet
// file through `sink` and committed, record by record in slices: the count goes in
// last, over the first four bytes. Under `strict` nothing is committed once a cell is
// not a number, though every such cell is still reported; nor is anything committed
// that `refusals` refuses. A whole list (no filter) is converted on up to `threads`
// threads when the sink can start over; what is written and reported does not depend
// on the number of threads.
ConvertReport convertElementList(InputChunks& input, bool trimNames, const CometFilter& filter,
                                 bool strict, ByteSink& sink, ConvertRefusals refusals = {},
                                 unsigned threads = usableCores());

// The same on the calling thread alone, the list read as forEachElementText reads it.
ConvertReport convertElementListOnOneThread(InputChunks& input, bool trimNames,
                                            const CometFilter& filter, bool strict, ByteSink& sink,
                                            ConvertRefusals refusals = {});

}  // namespace varnel
