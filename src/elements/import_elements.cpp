// Element rows cut share by share on fanOut's threads: lines counted first, rows made in place.
#include "elements/import_elements.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

#include "elements/element_lines.h"
#include "elements/row_from_element_line.h"
#include "parallel/fan_out.h"

namespace varnel {

namespace {

// Below this many bytes of text (some 8000 lines) a thread costs more than it saves.
constexpr std::size_t bytesPerThread = 1024 * 1024;

}  // namespace

ElementRows cutElementRows(std::string_view text, bool trimName, std::int64_t most,
                           unsigned threads) {
    const std::vector<std::string_view> pieces =
        chunksAtLineEnds(text, chunksFor(text.size(), threads, bytesPerThread));
    const auto chunks = static_cast<unsigned>(pieces.size());
    // The lines of each chunk are counted first, all chunks at once, so that the rows
    // are made where they stay: made elsewhere and moved, a million rows took a third
    // longer, and twice their memory for a moment.
    std::vector<std::int64_t> counts(pieces.size(), 0);
    fanOut(chunks, [&](unsigned i) {
        ElementLineCursor lines(pieces[i]);
        while (lines.next()) {
            ++counts[i];
        }
    });
    ElementRows out;
    out.count = std::accumulate(counts.begin(), counts.end(), std::int64_t{0});
    if (out.count > most) {
        return out;
    }
    out.rows.addEmptyRows(static_cast<std::int32_t>(out.count));
    fanOut(chunks, [&](unsigned i) {
        auto number = static_cast<std::int32_t>(
            std::accumulate(counts.begin(), counts.begin() + i, std::int64_t{0}));
        ElementLineCursor lines(pieces[i]);
        while (const auto line = lines.next()) {
            rowFromElementLine(*line, *out.rows.Item(++number), trimName);
        }
    });
    return out;
}

std::int32_t appendElementRows(std::string_view text, CometTable& table, bool trimName) {
    ElementRows cut =
        cutElementRows(text, trimName, std::numeric_limits<std::int64_t>::max(), usableCores());
    const auto added = static_cast<std::int32_t>(cut.rows.Count());
    table.append(std::move(cut.rows));
    return added;
}

std::int32_t importElementText(std::string_view fileBytes, CometTable& table) {
    std::string converted;
    const std::string_view text = elementTextOf(fileBytes, converted);
    table.Clear();
    return appendElementRows(text, table, /*trimName=*/false);
}

}  // namespace varnel
