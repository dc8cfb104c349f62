/*
 * Builds the Failure values for files and the standard streams, each pairing a failure number with
 * a finished English sentence. A reason is passed in as a fragment without a full stop, because
 * the sentence around it is closed here. The two save failures that carry byte counts word their
 * own reason and pass it through cannotWrite, so they share its number and its closing promise.
 */
#include "platform/file_messages.h"

#include <cctype>
#include <cerrno>
#include <cstring>

#include "text/visible_text.h"

namespace varnel::file_messages {

namespace {

std::string quoted(std::string_view path) {
    return "\"" + visibleText(path) + "\"";
}

// The device's reason, or the likeliest one when it gave none.
std::string writeReason(std::string_view reason) {
    // SaveFileSink passes an empty reason when its device reports no error, which can happen on a
    // short write.
    return reason.empty() ? std::string("the disk may be full") : std::string(reason);
}

// The division rounds down: 1572864 bytes read "1 MiB", and anything under 1048576 bytes reads "0
// MiB".
std::string mebibytes(std::size_t bytes) {
    return std::to_string(bytes / (1024 * 1024)) + " MiB";
}

}  // namespace

// Gives a fragment that starts in lower case and has no full stop, to stand after a colon.
std::string reasonFor(int error) {
    switch (error) {
        case ENOSPC:
            return "the disk is full";
        case EDQUOT:
            return "the disk quota is used up";
        case EFBIG:
            return "the size limit for files was reached";
        case EROFS:
            return "the file system is read-only";
        // strerror(0) may say "Success", which would make nonsense of a failure message.
        case 0:
            return "no reason was given";
        default: {
            // strerror's wording as the end of our sentence: "Input/output error".
            std::string text = std::strerror(error);
            if (!text.empty()) {
                // tolower is undefined for negative values, which a plain char can hold, hence the
                // cast to unsigned char first.
                text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
            }
            return text;
        }
    }
}

Failure notFound(std::string_view path) {
    return {failure_number::fileNotFound, "The file " + quoted(path) + " does not exist."};
}

Failure isFolder(std::string_view path) {
    return {failure_number::pathAccess, quoted(path) + " is a folder, not a file."};
}

Failure notRegularFile(std::string_view path) {
    return {failure_number::pathAccess,
            quoted(path) +
                " is not an ordinary file (it may be a device or a pipe), so it was "
                "not opened."};
}

// Names the cap and not the file's size, since the reader stops one byte past the cap and never
// learns the rest.
Failure tooLarge(std::string_view path, std::size_t cap) {
    return {failure_number::fileTooLarge,
            "The file " + quoted(path) + " is larger than " + mebibytes(cap) +
                ", far more than any comet list, so it was not read."};
}

// `permissionDenied` only picks the failure number; the wording comes from `reason` alone.
Failure cannotOpen(std::string_view path, std::string_view reason, bool permissionDenied) {
    return {permissionDenied ? failure_number::permissionDenied : failure_number::pathAccess,
            "The file " + quoted(path) + " could not be opened: " + std::string(reason) + "."};
}

Failure cannotRead(std::string_view path, std::string_view reason) {
    return {failure_number::pathAccess,
            "The file " + quoted(path) + " could not be read: " + std::string(reason) + "."};
}

// Fits only a failure before the first byte is written, as the last sentence promises that nothing
// changed.
Failure cannotCreate(std::string_view path, std::string_view reason, bool permissionDenied) {
    return {permissionDenied ? failure_number::permissionDenied : failure_number::pathAccess,
            "The file " + quoted(path) + " could not be written: " + std::string(reason) +
                ". Nothing was changed."};
}

// The promise about the file on disk holds only for a writer that leaves the target alone until it
// commits.
Failure cannotWrite(std::string_view path, std::string_view reason) {
    return {failure_number::writeFailed, "The file " + quoted(path) +
                                             " could not be written: " + writeReason(reason) +
                                             ". The file on disk was left as it was."};
}

// With 4096 of 10000 bytes and no reason, the middle reads "only 4096 of 10000 bytes could be
// written, the disk may be full". The fallback has to be applied here, because cannotWrite then
// gets a reason that is not empty.
Failure writeCutShort(std::string_view path, std::int64_t written, std::int64_t wanted,
                      std::string_view reason) {
    return cannotWrite(path, "only " + std::to_string(written) + " of " + std::to_string(wanted) +
                                 " bytes could be written, " + writeReason(reason));
}

Failure sizeOnDiskDiffers(std::string_view path, std::int64_t onDisk, std::int64_t written,
                          std::string_view reason) {
    return cannotWrite(path, "the file on disk has " + std::to_string(onDisk) + " of " +
                                 std::to_string(written) + " bytes, " + writeReason(reason));
}

Failure tooManyFiles() {
    return {failure_number::tooManyFiles, "Too many files are open; close one and try again."};
}

Failure cannotWriteStandardOutput(int error) {
    return {failure_number::writeFailed,
            "The list could not be written to the standard output: " + reasonFor(error) + "."};
}

// Shares its number with tooManyFiles, so only the text tells the two apart.
Failure fileNumberNotFree(std::int32_t number) {
    return {failure_number::tooManyFiles,
            "File number " + std::to_string(number) + " is not free."};
}

Failure standardInputTooLarge(std::size_t cap) {
    return {failure_number::fileTooLarge,
            "The standard input holds more than " + mebibytes(cap) +
                ", far more than any comet list, so it was not read."};
}

Failure cannotReadStandardInput(std::string_view reason) {
    return {failure_number::pathAccess,
            "The standard input could not be read: " + std::string(reason) + "."};
}

}  // namespace varnel::file_messages
