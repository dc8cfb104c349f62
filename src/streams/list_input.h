// Whether an input is read as a comet file or as an element list, and why one read as an
// element list gives no comet.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/failure.h"
#include "files/input_chunks.h"

namespace varnel {

// Why the text of an input, read as an element list, gives no comet, in the sentences
// convert refuses a list with: it is a web page, empty, or other text (a comet file among
// it, when told to read one so). Nothing when it is an element list. `subject` names the
// input (input_kind_messages). The chunks are read from the start, as far as telling
// needs.
std::optional<Failure> refuseAsElementListText(std::string_view bytes, std::string_view subject);
std::optional<Failure> refuseAsElementListText(InputChunks& input, std::string_view subject);

// Whether an input begins as a comet file does, told by its first piece, which holds the
// first record. The input is rewound to its first byte.
Result<bool> startsAsCometFile(InputChunks& input);

// Whether an input is read as a comet file: as `kind` says ("comets", "elements") or, when
// it is empty, as its first piece tells. An element list that gives no comet is refused as
// refuseAsElementListText refuses it.
Result<bool> readsAsCometFile(InputChunks& input, const std::string& kind,
                              std::string_view subject);
Result<bool> readsAsCometFile(std::string_view bytes, const std::string& kind,
                              std::string_view subject);

}  // namespace varnel
