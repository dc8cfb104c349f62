// The whole of a named file or of the standard input, read at once under a cap.
#pragma once

#include <cstddef>
#include <limits>
#include <string>

#include "base/failure.h"

namespace varnel {

// No comet list comes anywhere near this. A stream without an end of its own (the
// standard input, a download) is refused beyond it rather than read for ever; a
// local file has an end and is read whatever its size.
inline constexpr std::size_t maxInputBytes = 64 * 1024 * 1024;
inline constexpr std::size_t noSizeLimit = std::numeric_limits<std::size_t>::max();

// The whole content of an ordinary file. Folders, devices and pipes are refused, so
// a wrong choice such as /dev/zero cannot make the program read for ever.
Result<std::string> readFileBytes(const std::string& path, std::size_t cap = noSizeLimit);

// Standard input to its end, under the cap: a pipe from a device that never
// ends, such as /dev/zero, is refused after one byte past the cap.
Result<std::string> readStandardInput(std::size_t cap = maxInputBytes);

}  // namespace varnel
