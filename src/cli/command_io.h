// Io: where a command prints, and how its messages, usage errors and help end it.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "cli/cli.h"

namespace varnel {

// Where a command prints, and how it ends: every message to stderr begins with the
// program's name, and a usage error adds where the help of the command at hand is.
struct Io {
    std::ostream& out;
    std::ostream& err;
    std::string_view command;  // empty until one is known
    bool outIsTerminal = false;
    bool errIsTerminal = false;

    // A note that does not end the command: a cell written as 0, a comet left out.
    void tell(std::string_view message) const;
    int fail(const std::string& message) const;
    int usage(const std::string& message) const;
    int help() const;
    // Help and version to standard output; a closed or full one is reported like a
    // listing that could not be written.
    int print(std::string_view what, const std::string& text) const;
};

}  // namespace varnel
