// What a command reads: a file or the standard input, whole or in pieces, and why an
// input is refused as an element list.
#include "cli/command_input.h"

#include <utility>

#include "cometfile/file_kind.h"
#include "elements/element_lines.h"
#include "files/read_file.h"
#include "recognition/input_kind.h"
#include "recognition/input_kind_messages.h"
#include "streams/comet_streams.h"

namespace varnel {

Result<std::string> readInput(const std::string& path) {
    return path == "-" ? readStandardInput() : readFileBytes(path);
}

Result<std::unique_ptr<InputChunks>> openInput(const std::string& path) {
    if (path != "-") {
        return openFileChunks(path);
    }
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

std::optional<Failure> refuseAsElementListInput(std::string_view bytes, const std::string& path) {
    std::string converted;
    const InputKind kind = recognizeElementText(elementTextOf(bytes, converted));
    if (kind == InputKind::elementList) {
        return std::nullopt;
    }
    return input_kind_messages::noCometElements(subjectOf(path), kind);
}

std::optional<Failure> refuseAsElementListInput(InputChunks& input, const std::string& path) {
    const auto kind = judgeElementText(input);
    if (!kind.ok()) {
        return kind.failure();
    }
    if (kind.value() == InputKind::elementList) {
        return std::nullopt;
    }
    return input_kind_messages::noCometElements(subjectOf(path), kind.value());
}

Result<OpenedList> openList(const std::string& path, const std::string& kind) {
    auto opened = openInput(path);
    if (!opened.ok()) {
        return opened.failure();
    }
    OpenedList list{std::move(opened.value()), kind == "comets"};
    if (kind.empty()) {
        // The first piece holds the first record, by which a comet file is told.
        auto start = list.input->next();
        if (!start.ok()) {
            return start.failure();
        }
        list.asComets = looksLikeCometFile(start.value());
    }
    if (!list.asComets) {
        if (auto refused = refuseAsElementListInput(*list.input, path)) {
            return *refused;
        }
    }
    return list;
}

void tellLoadProblem(const LoadReport& report, const std::string& path, const Io& io) {
    if (!report.ok()) {
        io.tell(path == "-" ? describeStandardInputLoadProblem(report)
                            : describeLoadProblem(report, path));
    }
}

}  // namespace varnel
