/*
 * Opens a command's input, whole or in pieces, with "-" as standard input, and words load problems
 * to suit that source.
 */
#include "cli/command_input.h"

#include <utility>

#include "files/read_file.h"

namespace varnel {

Result<std::string> readInput(const std::string& path) {
    return path == "-" ? readStandardInput() : readFileBytes(path);
}

Result<std::unique_ptr<InputChunks>> openInput(const std::string& path) {
    if (path != "-") {
        return openFileChunks(path);
    }
    // Held in memory because a caller may rewind the pieces, which a pipe cannot do.
    auto bytes = readStandardInput();
    if (!bytes.ok()) {
        return bytes.failure();
    }
    return memoryChunks(std::move(bytes.value()));
}

void tellLoadProblem(const LoadReport& report, const std::string& path, const Io& io) {
    if (!report.ok()) {
        io.tell(path == "-" ? describeStandardInputLoadProblem(report)
                            : describeLoadProblem(report, path));
    }
}

}  // namespace varnel
