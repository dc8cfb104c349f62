// rowFromElementLine on one line of any bytes. Well-formed UTF-8 fills the row exactly
// as a plain reading of the columns says; anything else still gives cells that are
// pieces of the line, and the trimmed name is always the untrimmed one less its spaces.

#include "element_oracle.h"
#include "elements/row_from_element_line.h"
#include "fuzz_check.h"
#include "text/utf8.h"

using namespace varnel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line = fuzz::bytesOf(data, size);
    CometRow kept;
    CometRow trimmed;
    rowFromElementLine(line, kept, /*trimName=*/false);
    rowFromElementLine(line, trimmed, /*trimName=*/true);

    FUZZ_CHECK(trimmed.Text() == fuzz::withoutEdgeSpaces(std::string(kept.Text())));
    FUZZ_CHECK(line.substr(0, kept.Text().size()) == kept.Text());
    for (int k = 1; k <= CometRow::cellCount; ++k) {
        FUZZ_CHECK(trimmed.SubItems(k) == kept.SubItems(k));
        FUZZ_CHECK(line.find(kept.SubItems(k)) != std::string_view::npos);
    }
    if (isValidUtf8(line)) {
        FUZZ_CHECK(kept == fuzz::expectedRow(line, false));
        FUZZ_CHECK(trimmed == fuzz::expectedRow(line, true));
    }
    return 0;
}
