// What a command reads: a file or the standard input, whole or in pieces, and how
// messages name it.
#include "cli/command_input.h"

#include <utility>

#include "files/read_file.h"
#include "recognition/input_kind_messages.h"
#include "streams/comet_streams.h"
#include "streams/list_input.h"

namespace varnel {

Result<std::string> readInput(const std::string& path) {
    return path == "-" ? readStandardInput() : readFileBytes(path);
}

Result<std::unique_ptr<InputChunks>> openInput(const std::string& path) {
    if (path != "-") {
        return openFileChunks(path);
    }
    // The standard input is read to its end before the first piece is handed out, and the bytes
    // are moved into the chunks, so callers can treat both sources alike.
    auto bytes = readStandardInput();
    if (!bytes.ok()) {
        return bytes.failure();
    }
    return memoryChunks(std::move(bytes.value()));
}

std::string subjectOf(const std::string& path) {
    return path == "-" ? input_kind_messages::standardInputSubject()
                       : input_kind_messages::fileSubject(path);
}

// Opens the input once and judges its kind on that same object, which is then handed on; the
// standard input could not be opened a second time. An input whose kind is refused is closed on
// return.
Result<OpenedList> openList(const std::string& path, const std::string& kind) {
    auto opened = openInput(path);
    if (!opened.ok()) {
        return opened.failure();
    }
    const auto asComets = readsAsCometFile(*opened.value(), kind, subjectOf(path));
    if (!asComets.ok()) {
        return asComets.failure();
    }
    return OpenedList{std::move(opened.value()), asComets.value()};
}

// Can be called after any load, as a report that is ok prints nothing. The standard input has a
// wording of its own because "-" would mean little as a file name.
void tellLoadProblem(const LoadReport& report, const std::string& path, const Io& io) {
    if (!report.ok()) {
        io.tell(path == "-" ? describeStandardInputLoadProblem(report)
                            : describeLoadProblem(report, path));
    }
}

}  // namespace varnel
