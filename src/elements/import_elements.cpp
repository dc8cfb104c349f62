#include "elements/import_elements.h"

#include "elements/element_lines.h"
#include "elements/row_from_element_line.h"

namespace varnel {

std::int32_t appendElementRows(std::string_view text, CometTable& table, bool trimName) {
    std::int32_t added = 0;
    ElementLineCursor lines(text);
    while (const auto line = lines.next()) {
        rowFromElementLine(*line, table.Add(), trimName);
        ++added;
    }
    return added;
}

std::int32_t importElementText(std::string_view fileBytes, CometTable& table) {
    std::string converted;
    const std::string_view text = elementTextOf(fileBytes, converted);
    table.Clear();
    return appendElementRows(text, table, /*trimName=*/false);
}

}  // namespace varnel
