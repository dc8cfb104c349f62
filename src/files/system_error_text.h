// What a system error number means, in the system's own words: the part of the file
// messages that differs between POSIX and Windows (posix/ and windows/ halves).
#pragma once

#include <string>

namespace varnel::file_messages {

// The reason for `error`, an errno value, as the end of a sentence ("input/output
// error"), for the numbers the shared messages do not word themselves.
std::string systemReason(int error);

}  // namespace varnel::file_messages
