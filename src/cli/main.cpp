// The command-line tool's entry: the process readied, the command run on buffered outputs.
#include <malloc.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "files/fd_output.h"
#include "files/process_start.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args = varnel::startProcess(argc, argv);
#ifdef M_ARENA_MAX
    // The threads that convert and list keep their buffers from one chunk to the next,
    // so a few heaps serve them all; one heap a thread would reserve 64 MiB of address
    // space each, which under a limit on it (ulimit -v) runs out long before memory.
    // (Where the C library has no such setting, its heap needs none.)
    mallopt(M_ARENA_MAX, 4);  // NOLINT(concurrency-mt-unsafe): no other thread runs yet
#endif
    // Both outputs are buffered, and emptied when the command ends.
    varnel::FdOutputBuffer outBuffer(STDOUT_FILENO, 64 * 1024);
    varnel::FdOutputBuffer errBuffer(STDERR_FILENO, 64 * 1024);
    std::ostream out(&outBuffer);
    std::ostream err(&errBuffer);
    const int status =
        varnel::runCli(args, out, err, isatty(STDOUT_FILENO) == 1, isatty(STDERR_FILENO) == 1);
    out.flush();
    err.flush();
    return status;
}
