// Why an input read as a comet file or as an element list would give no comet to show:
// the refusals the window, the commands and a download share.
#pragma once

#include <string_view>

#include "base/failure.h"
#include "recognition/input_kind.h"

namespace varnel {

// Why the bytes of the file `path`, read as a comet file, would give no comet to show
// (they are another kind of file, or a comet file with none), if they would not; a
// result without failure when they would.
Result<void> refuseAsCometFile(std::string_view bytes, std::string_view path);

// Why `bytes`, read as an element list, would give no comet (they are a comet file, a
// web page, empty, or text without a usable element line), if they would not. `subject`
// begins the sentence (input_kind_messages); `outputComesSecond` adds, for a comet
// file, that the arguments may have been given the wrong way round.
Result<void> refuseAsElementList(std::string_view bytes, std::string_view subject,
                                 bool outputComesSecond = false);
// The same for what recognizeInput or recognizeElementText found the input to be.
Result<void> refuseAsElementList(InputKind kind, std::string_view subject,
                                 bool outputComesSecond = false);

}  // namespace varnel
