// varnel-comets list: the command that prints comets.
#pragma once

#include <string>
#include <vector>

#include "cli/command_io.h"

namespace varnel {

// list, which prints comets; `args` begins with the command's name.
int runList(const std::vector<std::string>& args, const Io& io);

}  // namespace varnel
