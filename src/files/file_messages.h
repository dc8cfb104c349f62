// The sentences about files that could not be opened, read or written, on every system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/failure.h"

namespace varnel {

// Every sentence about a file that could not be opened, read or written is made here.
namespace file_messages {

// What an errno value means for the file being written, as the end of a sentence.
std::string reasonFor(int error);

Failure notFound(std::string_view path);
Failure isFolder(std::string_view path);
Failure notRegularFile(std::string_view path);
Failure tooLarge(std::string_view path, std::size_t cap);
// Those that take `error`, the system's error number, keep it in the failure and say
// what it means (reasonFor).
Failure cannotOpen(std::string_view path, int error, bool permissionDenied);
Failure cannotRead(std::string_view path, int error);
Failure cannotCreate(std::string_view path, int error, bool permissionDenied);
// `reason` is the device's own description; empty when it gave none. `fileExisted`
// says whether there was a file that stays as it was.
Failure cannotWrite(std::string_view path, std::string_view reason, bool fileExisted = true);
// The same for the system's error number `error`, which the failure keeps.
Failure cannotWrite(std::string_view path, int error, bool fileExisted);
// The output named is the very file being read.
Failure outputIsInput(std::string_view path);
// An existing file without write permission for us.
Failure readOnlyFile(std::string_view path);
// `link`, met on the way to `path`, lies in the shared `folder` and belongs to neither
// the caller nor the folder's owner.
Failure plantedLink(std::string_view path, std::string_view link, std::string_view folder);
// The new file could not be given `mode`, the permissions of the one it would replace.
Failure cannotKeepPermissions(std::string_view path, unsigned mode, int error);
// No name at all, and a name that ends in "/".
Failure emptyFileName();
Failure namesFolder(std::string_view path);
// The temporary file beside `path`, in `folder`, could not be made: errno `error`.
// `replacing` when a file of that name exists.
Failure cannotPrepareWrite(std::string_view path, std::string_view folder, int error,
                           bool replacing);
Failure tooManyFiles();
// Another program holds the file open and shares it with no one (Windows), so it
// could not be read, or, when `writing`, replaced.
Failure openInAnotherProgram(std::string_view path, bool writing);
// A name Windows will not take for a file: CON, a colon but the drive's, a forbidden
// character, a part ending in a dot or a space.
Failure forbiddenName(std::string_view path);
// `what` begins the sentence: "The list", "The help".
Failure cannotWriteStandardOutput(std::string_view what, int error);
Failure fileNumberNotFree(std::int32_t number);
Failure standardInputTooLarge(std::size_t cap);
Failure cannotReadStandardInput(int error);

}  // namespace file_messages

}  // namespace varnel
