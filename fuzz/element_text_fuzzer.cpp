// The import of an element list on any bytes: one row per line that is not blank, in
// line order, each filled exactly as a plain reading of the columns says.

#include "element_oracle.h"
#include "elements/element_lines.h"
#include "elements/import_elements.h"
#include "fuzz_check.h"
#include "text/utf8.h"

using namespace varnel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::bytesOf(data, size);
    const std::string text = decodeElementText(bytes);
    FUZZ_CHECK(isValidUtf8(text));
    if (isValidUtf8(bytes)) {
        const bool bom = bytes.substr(0, 3) == "\xEF\xBB\xBF";
        FUZZ_CHECK(text == bytes.substr(bom ? 3 : 0));
    } else {
        FUZZ_CHECK(fuzz::utf8Length(text) == size);  // one character per byte
    }

    CometTable table;
    table.Add().setChecked(true);  // replaced by the import
    const std::int32_t added = importElementText(bytes, table);
    const std::vector<std::string_view> lines = fuzz::nonBlankLines(text);
    FUZZ_CHECK(added == table.Count());
    FUZZ_CHECK(static_cast<std::size_t>(table.Count()) == lines.size());
    std::size_t k = 0;
    for (const CometRow& row : table) {
        FUZZ_CHECK(row == fuzz::expectedRow(lines[k++], /*trimName=*/false));
    }
    return 0;
}
