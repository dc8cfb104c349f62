// varnel-comets' entry point below main: runCli and the tool's exit statuses.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace varnel {

namespace exit_status {
inline constexpr int ok = 0;
inline constexpr int failed = 1;
inline constexpr int usage = 2;
}  // namespace exit_status

// varnel-comets: the command-line tool. `args` leaves out the program name.
// `outIsTerminal` when a person reads `out` on a terminal, which no text listed may act on.
// `errIsTerminal` when a person reads `err` there, who is then told what was assumed.
[[nodiscard]] int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                         bool outIsTerminal = false, bool errIsTerminal = false);

}  // namespace varnel
