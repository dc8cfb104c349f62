// What a command reads: a file or the standard input, whole or in pieces.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/failure.h"
#include "cli/command_io.h"
#include "cometfile/comet_reader.h"
#include "files/input_chunks.h"

namespace varnel {

// The bytes of the file a command reads. "-" stands for standard input, which is read
// under the same cap as a file.
Result<std::string> readInput(const std::string& path);

// The same, piece by piece: a local file is read a mebibyte at a time, whatever its
// size; standard input is read whole under its cap.
Result<std::unique_ptr<InputChunks>> openInput(const std::string& path);

// How messages name the input `path` ("-" for standard input): the subject of
// input_kind_messages.
std::string subjectOf(const std::string& path);

// A list to read as it streams by: a comet file or an element list, as readsAsCometFile
// (streams/list_input.h) tells it.
struct OpenedList {
    std::unique_ptr<InputChunks> input;
    bool asComets = false;
};
Result<OpenedList> openList(const std::string& path, const std::string& kind);

// A comet file that did not hold what it announced, told on stderr; nothing when it
// did.
void tellLoadProblem(const LoadReport& report, const std::string& path, const Io& io);

}  // namespace varnel
