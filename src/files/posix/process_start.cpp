// The POSIX half of a program's start: the arguments are bytes already, and so are the
// standard streams.
#include "files/process_start.h"

#include <csignal>

namespace varnel {

std::vector<std::string> startProcess(int argc, char** argv) {
    std::signal(SIGXFSZ, SIG_IGN);
    return {argv + 1, argv + argc};
}

}  // namespace varnel
