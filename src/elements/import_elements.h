// Element lines made into table rows, on several threads for a long text, and the window's
// "Open Soft01Cmt file" import.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

#include "table/comet_table.h"

namespace varnel {

// The rows of the element lines of a text, and how many lines there were.
struct ElementRows {
    CometTable rows;         // in line order, none ticked; empty when there were too many
    std::int64_t count = 0;  // every element line, kept or not
};

// Cuts the element lines of `text` (UTF-8) into rows, a share of the text on each of up
// to `threads` threads (a short text stays on one). When there are more than `most`
// lines they are only counted, so a list too long to keep costs no rows.
ElementRows cutElementRows(std::string_view text, bool trimName,
                           std::int64_t most = std::numeric_limits<std::int64_t>::max(),
                           unsigned threads = 1);

// Appends one row per element line of `text` (UTF-8) after the rows of `table`, in
// line order, none ticked. Returns the number of rows added.
std::int32_t appendElementRows(std::string_view text, CometTable& table, bool trimName);

// The work of "Open Soft01Cmt file" once the file is open: the table's rows are
// replaced by the comets of the file's bytes, names as they stand in their columns.
std::int32_t importElementText(std::string_view fileBytes, CometTable& table);

}  // namespace varnel
