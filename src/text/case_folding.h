// Names compared whatever their case: Unicode case folding of the Windows-1252 letters.
#pragma once

#include <string>
#include <string_view>

namespace varnel {

// A text (UTF-8) with every letter of the Windows-1252 repertoire case-folded as
// Unicode folds it: "Š" and "š" both become "š", "ß" becomes "ss". Other characters stay
// as they are. For comparing names whatever their case.
std::string foldCase(std::string_view text);

}  // namespace varnel
