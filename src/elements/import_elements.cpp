#include "elements/import_elements.h"

#include "elements/element_lines.h"
#include "elements/row_from_element_line.h"

namespace varnel {

std::int32_t appendElementRows(std::string_view text, CometTable& table, bool trimName) {
    std::int32_t added = 0;
    for (std::string_view line : splitElementLines(text)) {
        rowFromElementLine(line, table.Add(), trimName);
        ++added;
    }
    return added;
}

std::int32_t importElementText(std::string_view fileBytes, CometTable& table) {
    const std::string text = decodeElementText(fileBytes);
    table.Clear();
    return appendElementRows(text, table, /*trimName=*/false);
}

}  // namespace varnel
