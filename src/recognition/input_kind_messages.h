// Every sentence about an input of the wrong kind, with the subject that says what was read.
#pragma once

#include <string>
#include <string_view>

#include "base/failure.h"
#include "recognition/input_kind.h"

namespace varnel {

// Every sentence about an input of the wrong kind is made here. A subject begins the
// sentence and says what was read.
namespace input_kind_messages {

std::string fileSubject(std::string_view path);     // The file "x"
std::string downloadSubject(std::string_view url);  // The download from "URL"
std::string standardInputSubject();                 // The standard input

// What should have been an element list has no comet in it; `kind` says what it is.
Failure noCometElements(std::string_view subject, InputKind kind);
// The same for a comet file, where the arguments were perhaps given the wrong way
// round: `outputComesSecond` says so.
Failure cometFileNotList(std::string_view subject, bool outputComesSecond);
// What should have been a comet file is something else; `kind` says what.
Failure notACometFile(std::string_view subject, InputKind kind);
// A comet file whose count is 0.
Failure cometFileWithoutComets(std::string_view subject);

}  // namespace input_kind_messages

}  // namespace varnel
