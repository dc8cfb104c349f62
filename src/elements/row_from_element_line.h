// One element line cut into a row's texts by its columns.
#pragma once

#include <string_view>

#include "table/comet_table.h"

namespace varnel {

// The texts of one element line (UTF-8, without its line end), as views into it: the
// name from columns 1 to 20, trimmed of spaces only when `trimName` is set, then cells
// 1 to 10 from their columns, each trimmed of spaces, and the whole name from columns 1
// to 47, trimmed. A field that reaches past the
// end of a short line takes the characters there are. Nothing is checked.
CometTexts elementTexts(std::string_view line, bool trimName);

// Fills a row with the texts of one element line, as elementTexts cuts them.
void rowFromElementLine(std::string_view line, CometRow& row, bool trimName);

}  // namespace varnel
