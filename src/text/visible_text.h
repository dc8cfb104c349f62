// Text safe to show on a terminal or in a message box: what would act on the screen
// is written out.
#pragma once

#include <string>
#include <string_view>

namespace varnel {

// Whether a terminal or a message box would act on `c` rather than show it: the control
// characters of ASCII (DEL too) and those above it (U+0080 to U+009F), and the
// bidirectional embeddings, overrides and isolates (U+202A to U+202E, U+2066 to U+2069),
// which turn the text after them round.
bool actsOnText(char32_t c);

// `text` with every such character written out: tab, line feed and carriage return as
// \t, \n and \r, the other control characters of ASCII as \x1b and the like, those above
// it and the bidirectional ones as \u009b or \u202e, and each byte that is not UTF-8 (a
// file name may hold such bytes) as \xe9. Everything else, backslashes included, stands
// as it is. Every message that quotes a name, a path or a cell, and every listing shown
// on a terminal, show outside text through this.
std::string visibleText(std::string_view text);

// visibleText(text) between straight double quotes, as messages name files and comets.
std::string quotedText(std::string_view text);

}  // namespace varnel
