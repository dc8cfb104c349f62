// The window's sentences of failure and of what was received: a cancelled dialog, a name
// that cannot be looked up, the bytes of a download.
#include "app/window_texts.h"

#include "elements/download_messages.h"
#include "table/comet_table.h"
#include "text/plural.h"
#include "text/visible_text.h"

namespace varnel::window_texts {

Failure dialogCancelled() {
    return {FailureKind::cancelled, "The file dialog was cancelled."};
}

Failure noFileChosen() {
    return {FailureKind::badFileName, "The file dialog closed without a file name."};
}

Failure cannotLookUp(std::string_view path, std::string_view reason) {
    return {FailureKind::badFileName, "The name " + quotedText(path) +
                                          " cannot be used for a file: " + std::string(reason) +
                                          "."};
}

std::string describeReceived(std::int64_t bytes) {
    constexpr std::int64_t kibibyte = 1024;
    constexpr std::int64_t mebibyte = 1024 * kibibyte;
    // Each unit starts at exactly one of itself: 1023 stays in bytes, 1024 reads "1 KiB", and
    // 1048575 is still "1023 KiB". Fractions are cut, not rounded.
    if (bytes < kibibyte) {
        return counted(bytes, "byte", "bytes") + " received.";
    }
    if (bytes < mebibyte) {
        return std::to_string(bytes / kibibyte) + " KiB received.";
    }
    // One decimal, made from integers so that no locale can turn the point into a comma.
    const std::int64_t tenths = bytes * 10 / mebibyte;
    // For 1500000 bytes `tenths` is 14, which splits into "1.4".
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MiB received.";
}

std::string downloadProgressLabel(std::string_view url, std::int64_t received) {
    return "Downloading the comet element list from:\n" + download_messages::shownAddress(url) +
           "\n\n" + describeReceived(received);
}

Failure tooManyComets(std::string_view path, std::int64_t comets) {
    return {FailureKind::tooManyComets,
            "The file " + quotedText(path) + " holds " + std::to_string(comets) +
                " comets, more than the " + std::to_string(maxTableRows) +
                " the window can hold, so the list was left as it was. varnel-comets convert "
                "and list take files of any size."};
}

}  // namespace varnel::window_texts
