#pragma once

#include <string>
#include <string_view>

#include "base/failure.h"

namespace varnel {

// The window's own names, shown as they stand.
inline constexpr const char* applicationTitle = "Varnel Comet Editor";
inline constexpr const char* windowCaption = "The Varnel Comet Editor";

// Every sentence the window itself makes; the files' own sentences come from the
// layers below.
namespace window_texts {

Failure dialogCancelled();
Failure noFileChosen();
Failure cannotLookUp(std::string_view path, std::string_view reason);

}  // namespace window_texts

}  // namespace varnel
