// StandardOutputSink: what a command writes to "-", kept in memory and sent to standard
// output only at the commit, so a command that gives up prints nothing.
#include "files/standard_output_sink.h"

#include <cerrno>

#include "files/file_messages.h"

namespace varnel {

bool namesStandardOutput(std::string_view output) {
    return output == "-" || output == "/dev/stdout" || output == "/dev/fd/1" ||
           output == "/proc/self/fd/1";
}

Result<void> StandardOutputSink::write(std::string_view bytes) {
    bytes_.append(bytes);
    return {};
}

Result<void> StandardOutputSink::rewriteStart(std::string_view bytes) {
    if (bytes.size() > bytes_.size()) {
        return file_messages::cannotWriteStandardOutput(what_, EINVAL);
    }
    bytes_.replace(0, bytes.size(), bytes);
    return {};
}

Result<void> StandardOutputSink::commit() {
    errno = 0;
    out_.write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
    out_.flush();
    if (!out_) {
        return file_messages::cannotWriteStandardOutput(what_, errno);
    }
    return {};
}

}  // namespace varnel
