// The import of an element list on any bytes: one row per line that is not blank, in
// line order, each filled exactly as a plain reading of the columns says.

#include "element_oracle.h"
#include "elements/element_lines.h"
#include "elements/import_elements.h"
#include "fuzz_check.h"
#include "text/utf8.h"
#include "text/windows1252.h"

using namespace varnel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::bytesOf(data, size);
    const std::string text = decodeElementText(bytes);
    FUZZ_CHECK(isValidUtf8(text));
    const bool utf16 = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
    if (!utf16) {
        // The text as read, less a DOS end-of-file mark that only blanks follow.
        const bool bom = bytes.starts_with("\xEF\xBB\xBF");
        const bool utf8 = isValidUtf8(bytes);
        std::string decoded;
        if (!utf8) {
            decoded = windows1252ToUtf8(bytes);
        }
        const std::string_view whole = utf8 ? bytes.substr(bom ? 3 : 0) : decoded;
        FUZZ_CHECK(whole.starts_with(text));
        const std::string_view cut = whole.substr(text.size());
        FUZZ_CHECK(cut.empty() || (cut.front() == '\x1A' &&
                                   cut.find_first_not_of("\x1A \t\r\n") == std::string_view::npos));
        if (!utf8 && cut.empty()) {
            FUZZ_CHECK(fuzz::utf8Length(text) == size);  // one character per byte
        }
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
