#pragma once

#include <string>
#include <string_view>

namespace varnel {

// `text` with every character that a terminal or a message box would act on rather
// than show written out: tab, line feed and carriage return as \t, \n and \r, the other
// control characters of ASCII as \x1b and the like, those above it as \u009b, and each
// byte that is not UTF-8 (a file name may hold such bytes) as \xe9. Everything else,
// backslashes included, stands as it is. Every message that quotes a name, a path or a
// cell, and the aligned listing, show outside text through this.
std::string visibleText(std::string_view text);

}  // namespace varnel
