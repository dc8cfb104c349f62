// The refusals of an input of the wrong kind, told by what the input was recognised to be.
#include "recognition/input_checks.h"

#include "cometfile/comet_reader.h"
#include "cometfile/file_kind.h"
#include "recognition/input_kind.h"
#include "recognition/input_kind_messages.h"

namespace varnel {

Result<void> refuseAsCometFile(std::string_view bytes, std::string_view path) {
    const std::string subject = input_kind_messages::fileSubject(path);
    if (!looksLikeCometFile(bytes)) {
        return input_kind_messages::notACometFile(subject, recognizeInput(bytes));
    }
    // A positive count settles it; the full load below runs only to explain a file without rows.
    if (cometFileRowCount(bytes) > 0) {
        return {};
    }
    // No row to show: the reader says what is wrong with the file, if anything is.
    CometTable none;
    const LoadReport report = loadCometFile(bytes, none);
    if (!report.ok()) {
        return Failure{FailureKind::wrongKindOfInput, describeLoadProblem(report, path)};
    }
    return input_kind_messages::cometFileWithoutComets(subject);
}

Result<void> refuseAsElementList(std::string_view bytes, std::string_view subject,
                                 bool outputComesSecond) {
    return refuseAsElementList(recognizeInput(bytes), subject, outputComesSecond);
}

Result<void> refuseAsElementList(InputKind kind, std::string_view subject, bool outputComesSecond) {
    if (kind == InputKind::elementList) {
        return {};
    }
    if (kind == InputKind::cometFile) {
        return input_kind_messages::cometFileNotList(subject, outputComesSecond);
    }
    return input_kind_messages::noCometElements(subject, kind);
}

}  // namespace varnel
