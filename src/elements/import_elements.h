#pragma once

#include <cstdint>
#include <string_view>

#include "table/comet_table.h"

namespace varnel {

// Appends one row per element line of `text` (UTF-8) after the rows of `table`, in
// line order, none ticked. Returns the number of rows added.
std::int32_t appendElementRows(std::string_view text, CometTable& table, bool trimName);

// The work of "Open Soft01Cmt file" once the file is open: the table's rows are
// replaced by the comets of the file's bytes, names as they stand in their columns.
std::int32_t importElementText(std::string_view fileBytes, CometTable& table);

}  // namespace varnel
