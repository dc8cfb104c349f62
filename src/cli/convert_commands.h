// varnel-comets convert and fetch: the two commands that write comet files.
#pragma once

#include <string>
#include <vector>

#include "cli/command_io.h"

namespace varnel {

// convert and fetch, which write comet files; `args` begins with the command's name.
int runConvert(const std::vector<std::string>& args, const Io& io);
int runFetch(const std::vector<std::string>& args, const Io& io);

}  // namespace varnel
