// What a file about to be replaced already holds, read from its first piece, and the
// sentences convert and fetch refuse to replace it with.
#include "streams/existing_output.h"

#include "files/file_messages.h"
#include "recognition/input_kind_messages.h"
#include "streams/list_input.h"
#include "text/visible_text.h"

namespace varnel {

namespace {

std::string wouldReplaceElementList(const std::string& path) {
    return quotedText(path) +
           " is an element list, so it was not replaced by a comet file; give --force to "
           "replace it all the same.";
}

std::string wouldReplaceSavedPage(const std::string& path) {
    return quotedText(path) +
           " is a web page that holds an element list, so it was not replaced by a comet file; "
           "give --force to replace it all the same.";
}

// The first piece of the existing file `path`, when it can be read.
std::optional<std::string> existingStart(const std::string& path) {
    auto existing = openFileChunks(path);
    if (!existing.ok()) {
        return std::nullopt;  // none there, or none that can be read: nothing to lose
    }
    auto start = existing.value()->next();
    if (!start.ok()) {
        return std::nullopt;
    }
    return std::string(start.value());
}

}  // namespace

std::optional<InputKind> existingFileKind(const std::string& path) {
    const auto start = existingStart(path);
    return start ? std::optional(recognizeInput(*start)) : std::nullopt;
}

std::optional<std::string> elementListInTheWay(const std::string& path) {
    const auto start = existingStart(path);
    if (!start || !holdsElementLines(*start)) {
        return std::nullopt;
    }
    return recognizeInput(*start) == InputKind::htmlPage ? wouldReplaceSavedPage(path)
                                                         : wouldReplaceElementList(path);
}

bool isCometFileAlready(const std::string& path) {
    return existingFileKind(path) == InputKind::cometFile;
}

std::string wouldReplaceCometFile(const std::string& path) {
    return quotedText(path) +
           " is a comet file, so it was not replaced by the element list; give --force to "
           "replace it all the same.";
}

Failure outputIsOwnInput(std::string_view subject, const std::string& output) {
    const std::optional<InputKind> kind = existingFileKind(output);
    if (kind == InputKind::cometFile) {
        return input_kind_messages::cometFileNotList(subject, /*outputComesSecond=*/true);
    }
    if (kind && kind != InputKind::elementList) {
        return input_kind_messages::noCometElements(subject, *kind);
    }
    return file_messages::outputIsInput(output);
}

std::optional<Failure> refuseCometFileInput(InputChunks& input, std::string_view subject) {
    auto starts = startsAsCometFile(input);
    if (!starts.ok()) {
        return starts.failure();
    }
    if (starts.value()) {
        return input_kind_messages::cometFileNotList(subject, /*outputComesSecond=*/true);
    }
    return std::nullopt;
}

}  // namespace varnel
