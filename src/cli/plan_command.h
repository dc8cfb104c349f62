// varnel-comets plan: the comets one can really see from a place in the coming nights, and
// when, as a listing or a calendar.
#pragma once

#include <string>
#include <vector>

#include "cli/command_io.h"

namespace varnel {

// `args` begins with the command's name.
int runPlan(const std::vector<std::string>& args, const Io& io);

}  // namespace varnel
