// The help: each command's usage and the program's whole --help.
#pragma once

#include <string>
#include <string_view>

namespace varnel {

// The usage of `command`, or of every command when it is empty.
std::string usageOf(std::string_view command);

// What `varnel-comets --help` prints: what the program is for, then every usage.
std::string programHelp();

}  // namespace varnel
