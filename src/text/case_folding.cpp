// Case folding of UTF-8 text through the generated table, with a path of its own for ASCII.
#include "text/case_folding.h"

#include <algorithm>
#include <array>

#include "text/case_folding_table.h"
#include "text/utf8.h"

namespace varnel {

namespace {

constexpr std::string_view folded(char32_t c) {
    const auto* end = std::end(case_folding::folds);
    // The binary search needs the folds sorted by from. It stops at the first entry not below c,
    // so equality is still checked afterwards.
    const auto* fold =
        std::lower_bound(std::begin(case_folding::folds), end, c,
                         [](const case_folding::Fold& f, char32_t code) { return f.from < code; });
    return fold != end && fold->from == c ? fold->to : std::string_view();
}

// What each ASCII byte folds to, from the same table: the names of the published list
// are ASCII, and this is their path.
constexpr std::array<char, 128> asciiFolds = [] {
    std::array<char, 128> table{};
    for (std::size_t c = 0; c < table.size(); ++c) {
        const std::string_view to = folded(static_cast<char32_t>(c));
        table[c] = to.size() == 1 ? to[0] : static_cast<char>(c);
    }
    return table;
}();

}  // namespace

std::string foldCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
            out += asciiFolds[byte];
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        const std::string_view to = folded(nextCodePoint(text, pos));
        if (to.empty()) {
            // Copying the source bytes keeps a malformed byte as it is; encoding the decoded
            // U+FFFD would change it.
            out.append(text.substr(start, pos - start));
        } else {
            out += to;
        }
    }
    return out;
}

}  // namespace varnel
