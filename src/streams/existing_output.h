// What a file about to be replaced by convert or fetch already holds, and the refusals
// that keep a list or a comet file from being lost to the wrong argument.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/failure.h"
#include "files/input_chunks.h"
#include "recognition/input_kind.h"

namespace varnel {

// What the existing file `path` is, told from its first piece; nothing when there is
// none, or none that can be read: then there is nothing to lose.
std::optional<InputKind> existingFileKind(const std::string& path);

// Why a comet file may not replace the file `path` without --force, if it may not: it
// holds an element list, as text or as a web page saved from a browser. One that holds
// an element list where a comet file is written is most likely the wrong one, named
// where the other should have been.
std::optional<std::string> elementListInTheWay(const std::string& path);

// Whether the file `path` is a comet file, which the element list may not replace
// without --force, and the sentence that says so.
bool isCometFileAlready(const std::string& path);
std::string wouldReplaceCometFile(const std::string& path);

// Why convert writes nothing when its output is its own input `subject`: named as what
// the file is, since the message of an element list would call a comet file one where
// the arguments are most likely the wrong way round.
Failure outputIsOwnInput(std::string_view subject, const std::string& output);

// A comet file given where the list belongs, told from its first piece, which holds the
// first record; `subject` names the input (input_kind_messages). Otherwise the input is
// rewound to its start.
std::optional<Failure> refuseCometFileInput(InputChunks& input, std::string_view subject);

}  // namespace varnel
